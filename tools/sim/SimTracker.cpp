/*
 * Answers protocol frames from stored state and applies the faults that have been set. handle()
 * records the frame, lets the PIN, request or file code build an answer, and passes a non-empty
 * one to deliver(), which numbers it and turns it into a SimReply, altered or marked by the faults
 * due for that number. Requests and file frames get no answer until a PIN frame has been accepted.
 * m_mutex guards the values, records and session state; it is not recursive, so private helpers
 * such as readValue() rely on their caller holding it.
 */
#include "tools/sim/SimTracker.h"

#include "link/Frame.h"
#include "model/DeviceProfileTable.h"
#include "model/StateTable.h"

#include <cstring>

namespace {
constexpr uint8_t kCommandWrite = 2;
constexpr uint8_t kCommandRead = 3;
constexpr uint8_t kResultDone = 1;
constexpr uint8_t kResultUnknownParameter = 2;

// Packs both numbers into one hash key: id 3251 with subid 2 gives 0x0CB30002.
uint32_t valueKey(uint16_t id, uint16_t subid)
{
    return (uint32_t(id) << 16) | subid;
}

// A profile with every count at its largest and every unit present: what some device type may have.
TDeviceProfile everything()
{
    TDeviceProfile p;
    // Filling by bytes requires TDeviceProfile to stay plain data, without members that manage
    // memory or virtual functions.
    std::memset(static_cast<void *>(&p), 0xFF, sizeof p);
    return p;
}
} // namespace

SimTracker::SimTracker(const QString &imei, uint8_t deviceType, const QString &typeName, const QString &pin)
    : m_imei(imei)
    , m_deviceType(deviceType)
    , m_entry(TDeviceToConfigInfo::fromTexts(imei, typeName))
    , m_profile(find_device_profile(deviceType))
    , m_pin(pin)
    , m_pinAnswerType(Frame::Answer)
{
    setValue(1, 0, QByteArray(1, char(deviceType))); // the device type
}

void SimTracker::setPin(const QString &pin)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pin = pin;
}

void SimTracker::setPinAnswer(uint8_t type, const QByteArray &tail)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pinAnswerType = type;
    m_pinAnswerTail = tail;
}

bool SimTracker::authorized() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_authorized;
}

void SimTracker::setValue(uint16_t id, uint16_t subid, const QByteArray &value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values.insert(valueKey(id, subid), value);
}

QByteArray SimTracker::value(uint16_t id, uint16_t subid) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    bool found = false;
    return readValue(id, subid, &found);
}

void SimTracker::setDynamicValue(uint16_t id, std::function<QByteArray()> fn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dynamic.insert(id, std::move(fn));
}

QList<SimTracker::Read> SimTracker::reads() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reads;
}

QList<SimTracker::Command> SimTracker::commands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

QList<SimTracker::Write> SimTracker::writes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writes;
}

// The all-present profile filters out identifiers that no profile would make available, so that
// only a real difference between device types counts as lacking. It is built once, on the first
// call.
bool SimTracker::lacksStateParameter(uint16_t id) const
{
    static const TDeviceProfile all = everything();
    return m_profile && state_param_row(id) >= 0 && state_param_available(id, all)
           && !state_param_available(id, *m_profile);
}

// Looks in three places in turn: the functions (subid 0 only), the stored values, then the
// settings store. `found` tells a missing value from an empty one. The caller holds m_mutex and a
// function runs under it, so such a function must not call a locking method of this tracker, or it
// would deadlock.
QByteArray SimTracker::readValue(uint16_t id, uint16_t subid, bool *found) const
{
    if (subid == 0) {
        const auto dyn = m_dynamic.constFind(id);
        if (dyn != m_dynamic.constEnd()) {
            *found = true;
            return (*dyn)();
        }
    }
    const auto it = m_values.constFind(valueKey(id, subid));
    if (it != m_values.constEnd()) {
        *found = true;
        return *it;
    }
    *found = m_files.hasSetting(id, subid);
    return m_files.setting(id, subid);
}

void SimTracker::setMacKey(const TMacKey &key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files.setMacKey(key);
}

void SimTracker::setSetting(uint16_t id, uint16_t subid, const QByteArray &value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files.setSetting(id, subid, value);
}

QByteArray SimTracker::setting(uint16_t id, uint16_t subid) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_files.setting(id, subid);
}

QByteArray SimTracker::settingsBase() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_files.settingsBase();
}

void SimTracker::clearSettings()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files.clearSettings();
}

void SimTracker::setLog(const QByteArray &log)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files.setLog(log);
}

QByteArray SimTracker::uploaded(const QByteArray &name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_files.uploaded(name);
}

int SimTracker::chunksReceived() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_files.chunksReceived();
}

void SimTracker::clearUploads()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files.clearUploads();
}

// The frame is recorded before its type or the authorization is looked at, so received() also
// shows frames that got no answer. The lock's block ends before deliver(), which takes the same
// mutex again.
SimReply SimTracker::handle(const QByteArray &frame)
{
    QByteArray answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.append(frame);
        switch (Frame::type(frame)) {
        case Frame::Pin:
            answer = answerPin(frame);
            break;
        case Frame::Request:
            if (m_authorized)
                answer = answerRequest(frame);
            break;
        case Frame::Chunk:
            if (m_authorized)
                answer = m_files.chunk(frame, m_faults, m_answers);
            break;
        case Frame::FileRequest:
            if (m_authorized)
                answer = m_files.fileRequest(frame, m_faults, m_answers);
            break;
        default:
            break;
        }
    }
    // No answer means no number is used up, so unanswered frames do not shift the index at which a
    // fault applies.
    if (answer.isEmpty())
        return SimReply();
    return deliver(answer);
}

// The next connection has to send the PIN again before its requests are answered.
void SimTracker::connectionClosed()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_authorized = false;
}

QByteArray SimTracker::answerPin(const QByteArray &frame)
{
    const QByteArray pin = frame.mid(3, Frame::payloadLength(frame));
    // Each PIN frame decides anew, so a wrong one also ends an authorization already given. With
    // an empty m_pin no PIN is accepted, not even an empty one.
    m_authorized = !m_pin.isEmpty() && pin == m_pin.toUtf8();
    return Frame::build(m_pinAnswerType, QByteArray(1, char(m_authorized ? 1 : 0)) + m_pinAnswerTail);
}

// The payload starts at byte 3: four bytes of request id, the command, the data length, then the
// data from byte 9. Without those six leading bytes there is no id to answer to, so the request
// gets silence; later errors are answered with result 0.
QByteArray SimTracker::answerRequest(const QByteArray &frame)
{
    const int n = Frame::payloadLength(frame);
    if (n < 6)
        return QByteArray();
    const uint32_t requestId = Frame::u32(frame, 3);
    const uint8_t command = uint8_t(frame.at(7));
    const int dataLength = uint8_t(frame.at(8));
    // A 10-byte payload leaves room for 4 data bytes, so a length byte of 5 is refused here before
    // the data is read.
    if (dataLength > n - 6)
        return answerFrame(requestId, 0);

    if (command == kCommandRead) {
        if (dataLength < 4)
            return answerFrame(requestId, 0);
        const uint16_t id = Frame::u16(frame, 9);
        const uint16_t subid = Frame::u16(frame, 11);
        m_reads.append(Read{requestId, id, subid});
        // m_answers is still the number this answer will get, because deliver() raises it only
        // afterwards. The fault is asked about only when the device type does have the parameter.
        if (subid == 0
            && (lacksStateParameter(id) || m_faults.takeFor(SimFault::WithholdParameter, m_answers, id)))
            return answerFrame(requestId, kResultUnknownParameter);
        bool found = false;
        const QByteArray value = readValue(id, subid, &found);
        if (!found)
            return answerFrame(requestId, kResultUnknownParameter);
        QByteArray part;
        Frame::appendU16(part, id);
        // The size field is a single byte, so a value may be at most 255 bytes long.
        part.append(char(uint8_t(value.size())));
        part.append(value);
        return answerFrame(requestId, kResultDone, part);
    }
    if (command == kCommandWrite)
        return answerWrite(requestId, frame.mid(9, dataLength));
    // Every other command is acknowledged, unless it is to be refused.
    m_commands.append(Command{requestId, command});
    if (m_faults.takeFor(SimFault::RefuseCommand, m_answers, command))
        return answerFrame(requestId, 0);
    return answerFrame(requestId, kResultDone);
}

QByteArray SimTracker::answerWrite(uint32_t requestId, const QByteArray &data)
{
    // The data is id, subid, a length byte and the value, with nothing left over: a length byte of
    // 2 needs exactly 7 bytes.
    if (data.size() < 5 || data.size() != 5 + uint8_t(data.at(4)))
        return answerFrame(requestId, 0);
    const uint16_t id = Frame::u16(data, 0);
    const uint16_t subid = Frame::u16(data, 2);
    const QByteArray value = data.mid(5);
    m_writes.append(Write{requestId, id, subid, value});
    const uint32_t key = valueKey(id, subid);
    // readValue() searches m_values before the settings store, so an identifier held there has to
    // be updated there, or reads would go on returning the old value.
    if (m_values.contains(key))
        m_values.insert(key, value); // a counter or an output
    else
        m_files.setSetting(id, subid, value);
    return answerFrame(requestId, kResultDone);
}

// The part, if present, starts at payload offset 6, after the request id, the result and a zero
// byte; deliver() relies on these offsets.
QByteArray SimTracker::answerFrame(uint32_t requestId, uint8_t result, const QByteArray &part)
{
    QByteArray payload;
    Frame::appendU32(payload, requestId);
    payload.append(char(result));
    payload.append('\0');
    payload.append(part);
    return Frame::build(Frame::Answer, payload);
}

// Applies the faults in a fixed order: first those that rebuild the frame, then the damaged check
// value, then the marks that tell the transport how to send it.
SimReply SimTracker::deliver(const QByteArray &answer)
{
    int index;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Answers are numbered from 0. One suppressed by Silence has already taken its number.
        index = m_answers++;
    }
    SimReply reply;
    if (m_faults.take(SimFault::Silence, index))
        return reply;
    QByteArray out = answer;
    // The length test leaves out answers too short to hold a request id, such as a PIN verdict of
    // one byte. The frame is rebuilt so that its check value fits the changed id.
    if (Frame::type(out) == Frame::Answer && Frame::payloadLength(out) >= 4
        && m_faults.take(SimFault::WrongRequestId, index)) {
        Frame::putU32(out, 3, Frame::u32(out, 3) + 1);
        out = Frame::build(Frame::type(out), out.mid(3, Frame::payloadLength(out)));
    }
    if (Frame::type(out) == Frame::Answer && Frame::payloadLength(out) >= 6
        && m_faults.take(SimFault::RefuseRequest, index)) {
        // The refusal keeps the id as it stands, including one changed just above. Its payload is
        // only 6 bytes long, so the parameter faults below do not apply to it.
        out = answerFrame(Frame::u32(out, 3), 0);
    }
    if (Frame::type(out) == Frame::Answer && Frame::payloadLength(out) >= 9) {
        const bool wrongId = m_faults.take(SimFault::WrongParameterId, index);
        const bool wrongSize = m_faults.take(SimFault::WrongValueSize, index);
        if (wrongId || wrongSize) {
            QByteArray payload = out.mid(3, Frame::payloadLength(out));
            if (wrongId)
                Frame::putU16(payload, 6, uint16_t(Frame::u16(payload, 6) + 1));
            if (wrongSize) {
                // The announced size and the data grow together: a 4-byte value becomes 5 bytes
                // marked as 5. The answer stays well formed and only the parameter's size is
                // wrong.
                payload[8] = char(uint8_t(payload.at(8)) + 1);
                payload.append('\x77');
            }
            out = Frame::build(Frame::Answer, payload);
        }
    }
    // Done after the last rebuild, which would otherwise restore the check value. A repeated
    // answer carries the same damage.
    if (m_faults.take(SimFault::CorruptCrc, index))
        out[out.size() - 1] = char(out.at(out.size() - 1) ^ 0x5A);
    reply.frames.append(out);
    if (m_faults.take(SimFault::RepeatAnswer, index))
        reply.frames.append(out);
    reply.split = m_faults.take(SimFault::SplitAnswer, index);
    reply.merge = m_faults.take(SimFault::MergeAnswers, index);
    reply.probeFirst = m_faults.take(SimFault::ProbeBeforeAnswer, index);
    reply.closeInstead = m_faults.take(SimFault::CloseMidExchange, index);
    reply.dropInstead = m_faults.take(SimFault::DropConnection, index);
    reply.delayMs = m_faults.take(SimFault::SlowAnswer, index) ? 30 : 0;
    int late = 0;
    // The delays add up: a late answer of 200 ms that is also slow waits 230 ms, and one without a
    // time of its own 1530 ms.
    if (m_faults.take(SimFault::LateAnswer, index, &late))
        reply.delayMs += late > 0 ? late : kLateAnswerMs;
    return reply;
}

QList<QByteArray> SimTracker::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

void SimTracker::clearRecord()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.clear();
    m_reads.clear();
    m_commands.clear();
    m_writes.clear();
    // Numbering restarts at 0, so fault indexes count from this call. Values, files and the
    // authorization are kept.
    m_answers = 0;
}
