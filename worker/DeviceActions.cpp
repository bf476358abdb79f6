/*
 * Carries out the window's pending requests on the connected tracker. Each serve step walks a
 * fixed table, takes a request only while the link is up and clears it before the exchange, so one
 * made again meanwhile waits for the next pass. Counters and outputs go through setAndWrite() and
 * learning modes through learningMode(), and both end in writeValue(), while commands use
 * sendCommand(). The results come back as worker codes and reach the window as outcomes through
 * the `finished` hook.
 */
#include "worker/DeviceActions.h"

#include "link/Frame.h"
#include "model/DeviceCommandTable.h"
#include "model/DeviceProfileStore.h"
#include "model/SettingFieldTable.h"
#include "model/SettingMap.h"
#include "worker/EWorkerResult.h"
#include "worker/TrackerExchange.h"
#include "worker/WorkerLog.h"
#include "worker/WorkerRequests.h"

#include <QCoreApplication>

using ERequest = WorkerRequests::ERequest;
using EOutput = WorkerRequests::EOutput;

DeviceActions::DeviceActions(CConfiguratorHandlerPort *port, WorkerRequests *requests, Hooks hooks)
    : m_port(port), m_requests(requests), m_hooks(std::move(hooks))
{
}

// ---------------------------------------------------------------------------------------------
// The loop's steps

void DeviceActions::serveLearningModes()
{
    struct Mode {
        ERequest request;
        uint16_t modeSetting;
        bool on;
        const char *slotKey;
    };
    // Each start stands before its stop, so when both are pending in one pass the mode ends up
    // off. Only the stop rows name slots, since there is nothing new to read back when learning
    // begins.
    static constexpr Mode modes[] = {
        {ERequest::AddKeysStart, kKeyLearningSetting, true, nullptr},
        {ERequest::AddKeysStop, kKeyLearningSetting, false, kKeySlots},
        {ERequest::AddTempStart, kSensorLearningSetting, true, nullptr},
        {ERequest::AddTempStop, kSensorLearningSetting, false, kSensorSlots},
    };
    for (const Mode &m : modes) {
        // Without a link the request is left pending, not cleared.
        if (!m_requests->pending(m.request) || !m_hooks.connected())
            continue;
        m_requests->clear(m.request);
        learningMode(m.modeSetting, m.on, m.slotKey);
    }
}

void DeviceActions::serveCounters()
{
    // An id of 0 marks an unused second place. A traffic counter has two settings: ResetTraffic1
    // writes 0 to 2008 and then to 2012, the second even if the first failed, and each reports its
    // own outcome.
    struct Counter {
        ERequest request;
        uint16_t ids[2];
    };
    static constexpr Counter counters[] = {
        {ERequest::ResetOdo, {113, 0}},          {ERequest::ResetTrip, {115, 0}},
        {ERequest::ResetMotohours, {1258, 0}},   {ERequest::ResetTraffic1, {2008, 2012}},
        {ERequest::ResetTraffic2, {2009, 2013}}, {ERequest::ResetTraffic3, {2010, 2014}},
        {ERequest::ResetTraffic4, {2011, 2015}},
    };
    for (const Counter &c : counters) {
        if (!m_requests->pending(c.request) || !m_hooks.connected())
            continue;
        m_requests->clear(c.request);
        for (uint16_t id : c.ids) {
            if (id != 0)
                setAndWrite(id, 0);
        }
    }
}

void DeviceActions::serveCommands()
{
    for (const TDeviceCommandRow &c : device_commands) {
        if (!m_requests->commandPending(c.code) || !m_hooks.connected())
            continue;
        m_requests->clearCommand(c.code);
        const uint8_t r = sendCommand(c.code);
        if (c.kind == ECommandKind::Restart) {
            // The tracker restarts: the connection ends, not lost. A refusal has no text.
            if (r == ResultDone) {
                m_hooks.tell(QString::fromUtf8(c.sentText));
                m_hooks.closeAfterCommand();
            }
        } else {
            m_hooks.tell(QString::fromUtf8(r == ResultDone ? c.sentText : c.failedText));
        }
        // Reported for a refused command too, and for a restart only after the hook that closes
        // the link has run.
        m_hooks.finished(TWorkerOutcome{EWorkerJob::Command, outcomeOfResult(r), c.code});
    }
}

void DeviceActions::serveOutputs()
{
    struct Output {
        EOutput request;
        uint16_t firstId;
        int max;
        uint8_t value;
    };
    // For the same output, a set and a reset pending in one pass are sent in this order, so the
    // output ends at 0.
    static constexpr Output outputs[] = {
        {EOutput::Set, kFirstOutputId, kMaxOutput, 1},
        {EOutput::Reset, kFirstOutputId, kMaxOutput, 0},
        {EOutput::ExtSet, kFirstExtOutputId, kMaxExtOutput, 1},
        {EOutput::ExtReset, kFirstExtOutputId, kMaxExtOutput, 0},
    };
    for (const Output &o : outputs) {
        if (!m_hooks.connected())
            return; // the requests stay for the end of the connection to drop
        // Every output asked for in this pass, lowest number first.
        const uint32_t pending = m_requests->takeOutputs(o.request);
        // Bit n stands for output n, and bit 0 is not used. A mask of 36 (bits 2 and 5) in the
        // first row writes 1 to settings 1062 and 1065. The link is checked before each number, as
        // a write may have lost it.
        for (int n = 1; n <= o.max && m_hooks.connected(); ++n) {
            if (pending >> n & 1u)
                setAndWrite(uint16_t(o.firstId + n), o.value);
        }
    }
}

void DeviceActions::learningMode(uint16_t modeSetting, bool on, const char *slotKey)
{
    // The flag is sent to the tracker, never kept in the image: the image goes into every upload and
    // settings file, and a 1 left there would turn learning on in the next tracker written.
    TWorkerOutcome outcome{EWorkerJob::LearningMode, EOutcome::Done, modeSetting};
    const TSettingPlace place = resolve_setting(modeSetting, 0);
    if (!place.exists()) {
        qCDebug(lcWorker) << "No setting" << modeSetting << "on this device type: nothing sent";
        outcome.outcome = EOutcome::NotOnDevice;
        m_hooks.finished(outcome);
        return;
    }
    ::write_setting(place, QByteArray(place.size, '\0'));
    // The value fills the whole size of the setting: the flag first, then zeros, so a four-byte
    // setting is sent as 1, 0, 0, 0 to turn the mode on.
    const QByteArray value = QByteArray(1, char(on ? 1 : 0)) + QByteArray(place.size - 1, '\0');
    // writeValue() is called directly because writeSetting() would send the image's bytes, which
    // were just zeroed.
    const uint8_t written = writeValue(modeSetting, 0, 0, value);
    outcome.outcome = outcomeOfResult(written);
    if (!on) {
        if (written != ResultDone)
            m_hooks.tell(QString::fromUtf8(modeSetting == kKeyLearningSetting ? kKeyLearningNotEnded
                                                                              : kSensorLearningNotEnded));
        // The slots (as many as the profile current now has) are read back whatever the mode's write
        // did; the first slot not read is the outcome's when the write itself went through.
        const TSettingFieldRow *slot = setting_field_row(slotKey);
        // A field without a count has no slots to read. The count comes from the current device
        // profile, so a tracker type with fewer slots is not asked for the others.
        const int slotCount = slot->countField ? current_device_profile().*slot->countField : 0;
        for (int i = 0; i < slotCount && m_hooks.connected(); ++i) {
            const uint16_t subid = uint16_t(slot->subid + i);
            const uint8_t read = readSetting(slot->id, subid, uint16_t(i));
            if (read != ResultDone && outcome.ok())
                outcome = TWorkerOutcome{EWorkerJob::LearningMode, outcomeOfResult(read), slot->id, i};
        }
        // The loop also stops, with no failed read to show for it, when the link goes down between
        // two slots. Without this check such a partial read would be reported as done.
        if (outcome.ok() && !m_hooks.connected())
            outcome.outcome = EOutcome::NoAnswer;
        // Called even after a failure, because the slots read before it are already in the
        // storage.
        m_hooks.settingsUpdated();
    }
    m_hooks.finished(outcome);
}

// Unlike a learning mode, the value stays in the image, since writeSetting() takes the bytes from
// there. A setting the device type lacks is neither stored nor sent; writeSetting() returns
// ResultFailed for it, and the outcome says NotOnDevice instead.
void DeviceActions::setAndWrite(uint16_t id, uint8_t firstByte)
{
    const TSettingPlace place = resolve_setting(id, 0);
    if (place.exists())
        ::write_setting(place, QByteArray(1, char(firstByte)) + QByteArray(place.size - 1, '\0'));
    const uint8_t r = writeSetting(id, 0, 0);
    m_hooks.finished(TWorkerOutcome{EWorkerJob::SettingWrite,
                                    place.exists() ? outcomeOfResult(r) : EOutcome::NotOnDevice, id});
}

// ---------------------------------------------------------------------------------------------
// Single exchanges

uint8_t DeviceActions::writeSetting(uint16_t id, uint16_t subid, uint32_t requestId)
{
    const TSettingPlace place = resolve_setting(id, subid);
    if (!place.exists()) {
        // Nothing to send for a setting this device type does not have.
        qCDebug(lcWorker) << "No setting" << id << subid << "on this device type: nothing sent";
        return ResultFailed;
    }
    // What is sent is whatever the image holds at this moment, so a new value must be stored
    // before the call.
    return writeValue(id, subid, requestId, ::read_setting(place));
}

// The one path by which settings are written to the tracker here. It neither reads nor changes the
// image and does not look the setting up, so the caller must pass a value of the right size.
uint8_t DeviceActions::writeValue(uint16_t id, uint16_t subid, uint32_t requestId, const QByteArray &value)
{
    qCDebug(lcWorker) << "Send parameter" << id;
    m_hooks.progressText(QCoreApplication::translate("usb_handler", "Передача параметра ") +
                         QString::number(id));
    const QByteArray frame = TrackerExchange::writeRequest(requestId, id, subid, value);
    const uint8_t r = TrackerExchange(m_port).request(frame, requestId);
    if (r == ResultDone)
        qCDebug(lcWorker) << "Setting sucessfuly sended" << id;
    return r;
}

uint8_t DeviceActions::readSetting(uint16_t id, uint16_t subid, uint16_t requestId)
{
    const TSettingPlace place = resolve_setting(id, subid);
    qCDebug(lcWorker) << "Read parameter" << id;
    // The progress line appears before the lookup, so it shows even for a setting this device type
    // lacks, for which nothing is sent.
    m_hooks.progressText(QCoreApplication::translate("usb_handler", "Чтение параметра ") +
                         QString::number(id));
    if (!place.exists()) {
        qCDebug(lcWorker) << "No setting" << id << subid << "on this device type";
        return ResultFailed;
    }
    // The answer goes into a local first and reaches the image only on ResultDone, so a failed
    // read leaves the stored bytes as they were.
    QByteArray value;
    const uint8_t r = TrackerExchange(m_port).read(TrackerExchange::ERead::Setting, requestId, id, subid,
                                                   place.size, &value);
    if (r != ResultDone)
        return r;
    ::write_setting(place, value);
    qCDebug(lcWorker) << "Setting sucessfuly received" << id;
    return ResultDone;
}

// Announces the command and sends it, but leaves the text about its result to serveCommands(),
// which has the texts of each command at hand. A restart command needs different handling there
// from the others.
uint8_t DeviceActions::sendCommand(uint8_t code)
{
    qCDebug(lcWorker) << "Send command";
    m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Отправка команды"));
    const uint8_t r =
        TrackerExchange(m_port).request(Frame::request(kCommandRequestId, code), kCommandRequestId);
    if (r == ResultDone)
        qCDebug(lcWorker) << "Setting sucessfuly sended";
    return r;
}
