/*
 * Runs single request and answer turns with the tracker over a port it does not own. request()
 * sends a frame through exchange() and checks the reply with validateAnswer(); read() builds on it
 * and takes the value out with parseReadAnswer(). Checks run from the outside in, so each field is
 * read only once the frame is known to be long enough.
 */
#include "worker/TrackerExchange.h"

#include "link/CConfiguratorHandlerPort.h"
#include "link/Frame.h"
#include "link/LinkTimeouts.h"
#include "worker/EWorkerResult.h"
#include "worker/WorkerLog.h"

TrackerExchange::TrackerExchange(CConfiguratorHandlerPort *port) : m_port(port) {}

uint32_t TrackerExchange::answerTimeout()
{
    return LinkTimeouts::ms(LinkTimeouts::kTrackerAnswer);
}

// Takes one frame and does not retry. True means only that something arrived; the answer may be
// empty or belong to another request, which validateAnswer() sorts out.
bool TrackerExchange::exchange(const QByteArray &frame, QByteArray *answer)
{
    if (m_port->isOpen())
        m_port->write(frame);
    if (!m_port->waitForReadyRead(answerTimeout()))
        return false;
    *answer = m_port->readAll();
    return true;
}

// *answer is written only on ResultDone, so a caller's buffer keeps its old content on failure.
uint8_t TrackerExchange::request(const QByteArray &frame, uint32_t requestId, QByteArray *answer)
{
    QByteArray received;
    if (!exchange(frame, &received))
        return ResultNoAnswer;
    if (!validateAnswer(received, requestId))
        return ResultFailed;
    if (answer)
        *answer = received;
    return ResultDone;
}

uint8_t TrackerExchange::read(ERead what, uint32_t requestId, uint16_t id, uint16_t subid, int size,
                              QByteArray *value)
{
    QByteArray answer;
    const uint8_t r = request(readRequest(requestId, id, subid), requestId, &answer);
    if (r != ResultDone)
        return r;
    return parseReadAnswer(answer, what, id, size, value) ? ResultDone : ResultFailed;
}

QByteArray TrackerExchange::readRequest(uint32_t requestId, uint16_t id, uint16_t subid)
{
    QByteArray data;
    Frame::appendU16(data, id);
    Frame::appendU16(data, subid);
    return Frame::request(requestId, kCommandRead, data);
}

// The length goes out as one byte, so value must be at most 255 bytes; 256 would be announced as
// 0.
QByteArray TrackerExchange::writeRequest(uint32_t requestId, uint16_t id, uint16_t subid,
                                         const QByteArray &value)
{
    QByteArray data;
    Frame::appendU16(data, id);
    Frame::appendU16(data, subid);
    data.append(char(value.size()));
    data.append(value);
    return Frame::request(requestId, kCommandWrite, data);
}

bool TrackerExchange::validateAnswer(const QByteArray &answer, uint32_t requestId)
{
    if (answer.isEmpty()) {
        qCDebug(lcWorker) << "Recv frame with a wrong CRC";
        return false;
    }
    const uint8_t type = Frame::type(answer);
    if (type != Frame::Answer) {
        qCDebug(lcWorker) << "Recv wrong message type" << type;
        return false;
    }
    // Guarantees bytes 3 to 8, which covers the request id and the result read below.
    if (Frame::payloadLength(answer) < kAnswerPayload) {
        qCDebug(lcWorker) << "Recv short answer" << answer.size();
        return false;
    }
    const uint32_t id = Frame::u32(answer, kRequestIdAt);
    if (id != requestId) {
        qCDebug(lcWorker) << "Recv wrong UUID" << id;
        return false;
    }
    const uint8_t result = uint8_t(answer.at(kResultAt));
    if (result != kAnswerDone) {
        qCDebug(lcWorker) << "Recv error code" << result;
        return false;
    }
    return true;
}

// Relies on validateAnswer() having passed, since type, request id and result are not looked at
// again. `what` changes only the log lines, not the verdict.
bool TrackerExchange::parseReadAnswer(const QByteArray &answer, ERead what, uint16_t id, int size,
                                      QByteArray *value)
{
    const bool setting = what == ERead::Setting;
    if (Frame::payloadLength(answer) < kReadAnswerPayload) {
        qCDebug(lcWorker) << "Recv short answer" << answer.size();
        return false;
    }
    const uint16_t gotId = Frame::u16(answer, kParameterIdAt);
    // The cast keeps sizes above 127 positive where char is signed: 200 would otherwise read as
    // -56.
    const int gotSize = uint8_t(answer.at(kValueSizeAt));
    if (gotId != id) {
        qCDebug(lcWorker) << (setting ? "Recv wrong setting ID" : "Recv wrong parameter ID") << gotId;
        return false;
    }
    // A 4-byte value needs a payload of at least 13: 9 bytes up to the size field, plus the value.
    const bool whole = Frame::payloadLength(answer) >= kReadAnswerPayload + gotSize;
    // A setting's value cut short counts as one of a wrong size.
    if (gotSize != size || (setting && !whole)) {
        qCDebug(lcWorker) << (setting ? "Recv wrong setting size" : "Recv wrong parameter size") << gotSize
                          << "Must be" << size;
        return false;
    }
    if (!whole) {
        qCDebug(lcWorker) << "Recv short answer" << answer.size();
        return false;
    }
    *value = answer.mid(kValueAt, gotSize);
    return true;
}
