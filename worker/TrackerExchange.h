#pragma once

#include <QByteArray>
#include <cstdint>

class CConfiguratorHandlerPort;

// One request to the tracker and its answer: the frame is written, the answer awaited and checked.
// An answer frame (type 2), offsets in the frame:
//   3  4  request id of the request answered        9  2  parameter id  (read answers)
//   7  1  result: 1 done                            11  1  value size N  (read answers)
//   8  1  reserved                                  12  N  value        (read answers)
// Blocks the calling (worker) thread; writes the worker's diagnostic lines.
class TrackerExchange
{
public:
    static constexpr uint8_t kCommandWrite = 2;
    static constexpr uint8_t kCommandRead = 3;

    static constexpr int kRequestIdAt = 3;
    static constexpr int kResultAt = 7;
    static constexpr int kParameterIdAt = 9;
    static constexpr int kValueSizeAt = 11;
    static constexpr int kValueAt = 12;
    static constexpr int kAnswerPayload = kParameterIdAt - kRequestIdAt; // request id, result, reserved
    static constexpr int kReadAnswerPayload = kValueAt - kRequestIdAt;   // and the parameter id and size
    static constexpr uint8_t kAnswerDone = 1;

    // The diagnostic lines of a read name what was read.
    enum class ERead { StateParameter, Setting };

    explicit TrackerExchange(CConfiguratorHandlerPort *port);

    // Time-out (milliseconds) of one answer.
    static uint32_t answerTimeout();

    // Writes `frame` (when the link is open) and takes the next frame that arrives within the
    // answer time-out: false when none did.
    bool exchange(const QByteArray &frame, QByteArray *answer);

    // Sends a request and checks its answer: ResultNoAnswer, ResultFailed (wrong answer) or
    // ResultDone with the answer in `answer` (when given).
    uint8_t request(const QByteArray &frame, uint32_t requestId, QByteArray *answer = nullptr);
    // Reads a parameter of `size` bytes: ResultDone with its value in `value`, ResultFailed for
    // a wrong answer, ResultNoAnswer.
    uint8_t read(ERead what, uint32_t requestId, uint16_t id, uint16_t subid, int size, QByteArray *value);

    static QByteArray readRequest(uint32_t requestId, uint16_t id, uint16_t subid);
    static QByteArray writeRequest(uint32_t requestId, uint16_t id, uint16_t subid, const QByteArray &value);

    // True for an answer frame to `requestId` whose result is "done".
    static bool validateAnswer(const QByteArray &answer, uint32_t requestId);
    // The value of a checked read answer: false unless it names parameter `id`, has `size` bytes
    // and holds all of them.
    static bool parseReadAnswer(const QByteArray &answer, ERead what, uint16_t id, int size,
                                QByteArray *value);

private:
    CConfiguratorHandlerPort *m_port;
};
