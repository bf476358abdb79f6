/*
 * Runs the settings, firmware, CAN firmware and log transfers of a connection as blocking calls,
 * turning the way a FileTransfer stopped into a TWorkerOutcome and reporting through the hooks. A
 * settings upload has the longest path: key, payload, a kept copy of the tracker's present
 * settings, the send, then the read-back. The copy comes from m_trackerBase, which downloads and
 * matching read-backs fill and a settings send empties, so it has to be forgotten when the
 * connection changes. A failed settings or log transfer ends the link, while a cancelled one
 * leaves it open.
 */
#include "worker/TrackerTransfers.h"

#include "link/LinkTimeouts.h"
#include "model/Configuration.h"
#include "model/DeviceProfileStore.h"
#include "model/SettingChanges.h"
#include "model/SettingRecords.h"
#include "model/SettingsHistory.h"
#include "model/SettingsPayload.h"
#include "worker/EWorkerResult.h"
#include "worker/FileTransfer.h"
#include "worker/FirmwareFile.h"
#include "worker/TrackerExchange.h"
#include "worker/WorkerLog.h"

#include <QCoreApplication>

TrackerTransfers::TrackerTransfers(CConfiguratorHandlerPort *port, Hooks hooks)
    : m_port(port), m_hooks(std::move(hooks))
{
}

// Builds a new FileTransfer for a job, so the stop read from it afterwards belongs to that job.
// The chunk lambda captures this, so the returned object must not outlive this one.
FileTransfer TrackerTransfers::transfer()
{
    FileTransfer::Hooks hooks;
    hooks.disconnectRequested = m_hooks.disconnectRequested;
    hooks.takeInterrupt = m_hooks.takeInterrupt;
    hooks.progress = m_hooks.progress;
    hooks.chunkStatus = [this](int n, int count) {
        m_hooks.progressText(QCoreApplication::translate("usb_handler", "Передача фрагмента ") + QString::number(n) +
                     QCoreApplication::translate("usb_handler", " из ") + QString::number(count));
    };
    hooks.block = m_hooks.block;
    return FileTransfer(m_port, hooks, TrackerExchange::answerTimeout(),
                        LinkTimeouts::ms(LinkTimeouts::kFileBlock));
}

// Only downloads take their block size from here; the sends are given none.
int TrackerTransfers::blockLength(bool viaServer)
{
    return viaServer ? FileTransfer::kRelayBlock : FileTransfer::kSerialBlock;
}

// Picks one of three texts: ok() gives done, Cancelled gives cancelled, and everything else gives
// failed, refusals such as NotConfigured or FileTooLarge included. The text is still a source text
// here.
void TrackerTransfers::tellEnd(const TWorkerOutcome &outcome, const TEndTexts &texts)
{
    const char *text = outcome.ok()                              ? texts.done
                       : outcome.outcome == EOutcome::Cancelled ? texts.cancelled
                                                                : texts.failed;
    m_hooks.tell(QString::fromUtf8(text));
}

// On failure *key is left untouched and the caller must not go on; on success the outcome stays as
// it was.
bool TrackerTransfers::configuredMacKey(TMacKey *key, TWorkerOutcome *outcome)
{
    const auto value = Configuration().macKey();
    if (!value.ok()) {
        outcome->outcome = EOutcome::NotConfigured;
        outcome->detail = value.error;
        m_hooks.tell(value.error);
        return false;
    }
    *key = *value.value;
    return true;
}

namespace {
// The outcome of a job whose bytes went through a file transfer.
TWorkerOutcome transferOutcome(EWorkerJob job, const FileTransfer &transfer)
{
    TWorkerOutcome o;
    o.job = job;
    // Only these values are carried over from the stop; the other fields keep their defaults, so a
    // caller has to copy whatever it gathered earlier.
    o.outcome = transfer.stop().outcome;
    o.position = transfer.stop().position;
    o.trackerCode = transfer.stop().trackerCode;
    return o;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Settings

TWorkerOutcome TrackerTransfers::uploadSettings(bool viaServer)
{
    m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Передача настроек"));
    // Carries the result of the steps before the send; a step that refuses replaces Done with its
    // own reason.
    TWorkerOutcome refused{EWorkerJob::SettingsUpload, EOutcome::Done};
    TMacKey key;
    if (!configuredMacKey(&key, &refused))
        return refused; // nothing was sent: the connection stays
    QString error;
    const QByteArray payload = SettingsPayload::build(key, &error);
    // An empty payload is the sign that there is nothing to send, and error then holds the reason
    // for the user.
    if (payload.isEmpty()) {
        m_hooks.tell(error);
        refused.outcome = EOutcome::NothingToSend;
        refused.detail = error;
        return refused;
    }
    // Nothing is written without a record of what was there.
    if (!keepTrackerSettings(viaServer, key, &refused))
        return refused;
    FileTransfer t = transfer();
    const uint8_t r = t.send("SETTINGS", payload);
    TWorkerOutcome outcome = transferOutcome(EWorkerJob::SettingsUpload, t);
    // transferOutcome started a new outcome, so the kept settings file recorded by
    // keepTrackerSettings is copied across.
    outcome.file = refused.file;
    m_trackerBase.reset(); // whatever the tracker holds now, it is not what was downloaded
    // With the check turned off m_trackerBase stays empty, so the next upload downloads the
    // settings again before it sends.
    if (r == ResultDone && m_verify)
        verifyUpload(viaServer, payload, &outcome);
    if (outcome.outcome == EOutcome::Mismatch || outcome.outcome == EOutcome::NotVerified)
        return outcome; // told by the check
    tellEnd(outcome, {QT_TRANSLATE_NOOP("usb_handler", "Настройки переданы"),
                      QT_TRANSLATE_NOOP("usb_handler", "Передача настроек отменена"),
                      QT_TRANSLATE_NOOP("usb_handler", "Ошибка передачи настроек")});
    // A cancelled send keeps the link. A failed read-back has already returned above, as
    // verifyUpload closes the link itself where that is needed.
    if (r == ResultFailed)
        m_hooks.closeLink(true);
    return outcome;
}

// Copies only the stop's values into the outcome, so its job and anything recorded in it before
// stay in place.
uint8_t TrackerTransfers::downloadBase(bool viaServer, QByteArray *base, TWorkerOutcome *outcome)
{
    FileTransfer t = transfer();
    const uint8_t r = t.download("BASE", blockLength(viaServer), kMaxSettingsBase, base);
    const TWorkerOutcome got = transferOutcome(outcome->job, t);
    outcome->outcome = got.outcome;
    outcome->position = got.position;
    outcome->trackerCode = got.trackerCode;
    return r;
}

bool TrackerTransfers::keepTrackerSettings(bool viaServer, const TMacKey &key, TWorkerOutcome *outcome)
{
    // A base from an earlier download or matching read-back on this connection is reused: after a
    // verified upload, the next one needs no download before it sends.
    if (!m_trackerBase) {
        m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Загрузка настроек"));
        QByteArray base;
        const uint8_t r = downloadBase(viaServer, &base, outcome);
        // downloadBase has already put the cancellation or failure into the outcome, so these
        // branches only tell the user; just the failure closes the link.
        if (r == ResultCancelled) {
            m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Передача настроек отменена"));
            return false;
        }
        if (r != ResultDone) {
            m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Ошибка загрузк настроек"));
            m_hooks.closeLink(true);
            return false;
        }
        m_trackerBase = base;
    }
    // Preset reason for the case where fromRecords gives an empty file and keep() is not called;
    // keep() gets the same variable for a reason of its own.
    QString error = QStringLiteral("the tracker's settings are too long for a settings file");
    const QByteArray file = SettingsPayload::fromRecords(key, *m_trackerBase);
    if (!file.isEmpty())
        outcome->file = SettingsHistory().keep(m_hooks.imei(), file, &error);
    // One test covers both cases, no file built and none kept. It relies on the file field being
    // empty on entry.
    if (outcome->file.isEmpty()) {
        qCDebug(lcWorker) << "Previous settings not kept:" << error;
        outcome->outcome = EOutcome::NotSaved;
        outcome->detail = error;
        m_hooks.tell(QCoreApplication::translate("usb_handler",
                                                 "Настройки устройства не сохранены, передача отменена: ")
                     + error);
        return false;
    }
    return true;
}

// Runs only after a send that ended in ResultDone and touches its outcome only when something is
// wrong: NotVerified when the read-back does not complete, Mismatch when a value differs. On a
// match the outcome is left alone and uploadSettings tells the success.
void TrackerTransfers::verifyUpload(bool viaServer, const QByteArray &payload, TWorkerOutcome *outcome)
{
    m_hooks.progressText(QCoreApplication::translate("usb_handler", "Проверка настроек"));
    QByteArray base;
    // A separate outcome, so that a failed read-back does not overwrite the position and tracker
    // code of the send.
    TWorkerOutcome read{EWorkerJob::SettingsUpload, EOutcome::Done};
    if (downloadBase(viaServer, &base, &read) != ResultDone) {
        outcome->outcome = EOutcome::NotVerified;
        outcome->detail = QStringLiteral("the settings could not be read back");
        m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Настройки переданы, но не проверены: ошибка загрузки"));
        if (read.outcome != EOutcome::Cancelled)
            m_hooks.closeLink(true);
        return;
    }
    // The bytes ahead of the records in the payload are skipped, so that records are compared with
    // records.
    const QList<TSettingChange> changes = SettingChanges::between(
        base, payload.mid(SettingsPayload::RecordsOffset), current_device_profile(), m_hooks.english());
    if (!changes.isEmpty()) {
        outcome->outcome = EOutcome::Mismatch;
        // The subject is the first difference only, while the detail is built from the whole list.
        outcome->subject = changes.first().id;
        outcome->detail = SettingChanges::names(changes);
        m_hooks.tell(QCoreApplication::translate("usb_handler", "Настройки устройства отличаются от переданных: ")
                     + outcome->detail);
        return;
    }
    // What was read back matches the upload, so it becomes the copy that the next upload keeps.
    m_trackerBase = base;
}

TWorkerOutcome TrackerTransfers::downloadSettings(bool viaServer)
{
    m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Загрузка настроек"));
    QByteArray base;
    TWorkerOutcome outcome{EWorkerJob::SettingsDownload, EOutcome::Done};
    const uint8_t r = downloadBase(viaServer, &base, &outcome);
    // A download cut short is not applied: this return and the one for a cancellation both leave
    // the settings image as it was.
    if (r == ResultFailed) {
        qCDebug(lcWorker) << "Error downloading settings";
        m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Ошибка загрузк настроек"));
        m_hooks.closeLink(true);
        return outcome;
    }
    if (r == ResultCancelled) {
        m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Загрузка настроек отменена"));
        return outcome;
    }
    m_trackerBase = base;
    // The whole base is there: apply it in one step, so the window never sees half of it.
    SettingRecords::apply(base, current_device_profile(), ERecordSource::SettingsBase);
    m_hooks.progress(0);
    m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Настройки загружены"));
    m_hooks.settingsUpdated();
    return outcome;
}

// ---------------------------------------------------------------------------------------------
// Firmware

TWorkerOutcome TrackerTransfers::uploadFirmware(const QString &fileName)
{
    const TEndTexts texts{QT_TRANSLATE_NOOP("usb_handler", "Прошивка успешно загружена - устройство отключено"),
                          QT_TRANSLATE_NOOP("usb_handler", "Передача прошивки отменена"),
                          QT_TRANSLATE_NOOP("usb_handler", "Ошибка загрузки прошивки")};
    QByteArray contents;
    const EOutcome check = FirmwareFile::read(fileName, &contents);
    if (check != EOutcome::Done) {
        const TWorkerOutcome refused{EWorkerJob::Firmware, check};
        // A file that cannot be read is named first; one of the wrong size after the failure.
        const bool unreadable = check == EOutcome::FileMissing || check == EOutcome::FileUnreadable;
        if (unreadable)
            m_hooks.tell(QString::fromUtf8(FirmwareFile::refusalText(check)));
        tellEnd(refused, texts);
        if (!unreadable)
            m_hooks.tell(QString::fromUtf8(FirmwareFile::refusalText(check)));
        return refused;
    }
    FileTransfer t = transfer();
    // The contents go out as read from the file, with no key or MAC added here, unlike the CAN
    // firmware below.
    const uint8_t r = t.send("FIRMWARE", contents);
    const TWorkerOutcome outcome = transferOutcome(EWorkerJob::Firmware, t);
    tellEnd(outcome, texts);
    // A failed or cancelled send leaves the link open. The hook gets false because this end is
    // expected, not a loss.
    if (r == ResultDone)
        m_hooks.closeLink(false); // the tracker restarts with its new firmware
    return outcome;
}

TWorkerOutcome TrackerTransfers::uploadCanFirmware(const QByteArray &firmware)
{
    // Refusals and the transfer share one exit: a missing key, a size that cannot be sent and a
    // failed send all reach tellEnd and the failure hook. A missing key is therefore told twice,
    // first the reason, then the general failure.
    TWorkerOutcome outcome{EWorkerJob::CanFirmware, EOutcome::Done};
    TMacKey key;
    if (configuredMacKey(&key, &outcome)) {
        // The header counts towards the limit: firmware of exactly kMaxUpload - kCanPayloadHeader
        // bytes is still sent, and one byte more gives FileTooLarge.
        if (firmware.isEmpty() || firmware.size() + kCanPayloadHeader > FileTransfer::kMaxUpload) {
            qCDebug(lcWorker) << "CAN firmware of" << firmware.size() << "bytes cannot be sent";
            outcome.outcome = firmware.isEmpty() ? EOutcome::FileEmpty : EOutcome::FileTooLarge;
        } else {
            FileTransfer t = transfer();
            t.send("CANPRO", PayloadMac::canFirmwarePayload(firmware, key));
            outcome = transferOutcome(EWorkerJob::CanFirmware, t);
        }
    }
    tellEnd(outcome, {QT_TRANSLATE_NOOP("usb_handler", "ПО CAN-процессора передано на устройство"),
                      QT_TRANSLATE_NOOP("usb_handler", "Передача ПО отменена"),
                      QT_TRANSLATE_NOOP("usb_handler", "Ошибка передачи ПО на устройство")});
    // A cancelled update skips the hook, so a pending CAN information request survives it.
    if (!outcome.ok() && outcome.outcome != EOutcome::Cancelled)
        m_hooks.canUpdateFailed();
    return outcome;
}

// ---------------------------------------------------------------------------------------------
// Log

TWorkerOutcome TrackerTransfers::downloadLog(bool viaServer)
{
    m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Загрузка LOG-файла"));
    // The blocks go to the window as they arrive; the file itself is not kept here.
    FileTransfer t = transfer();
    const uint8_t r = t.download("LOG", blockLength(viaServer), kMaxLog, nullptr);
    const TWorkerOutcome outcome = transferOutcome(EWorkerJob::Log, t);
    tellEnd(outcome, {QT_TRANSLATE_NOOP("usb_handler", "LOG файл успешно загружен"),
                      QT_TRANSLATE_NOOP("usb_handler", "Загрузка LOG-файла отменена"),
                      QT_TRANSLATE_NOOP("usb_handler", "Ошибка загрузки LOG-файла")});
    // A log stopped on request ends as cancelled and keeps the link for further work.
    if (r == ResultFailed)
        m_hooks.closeLink(true);
    return outcome;
}
