// libFuzzer harness: the readers of the update server's short answers (server key, session, update
// list) take any bytes.
#include "canupdate/CanAnswers.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer(reinterpret_cast<const char *>(data), int(size));
    const std::optional<QByteArray> key = CanAnswers::serverKey(answer);
    if (key && key->size() != CanAnswers::kKeyLength)
        __builtin_trap();
    CanAnswers::ESessionError error;
    const std::optional<TCanSession> session = CanAnswers::session(answer, &error);
    if (session && (session->id.isEmpty() || session->id.size() > CanAnswers::kMaxSessionId ||
                    session->id.contains(';')))
        __builtin_trap();
    const QVector<TCanUpdateEntry> entries = CanAnswers::updateList(answer);
    if (entries.size() > answer.count('\n') + 1)
        __builtin_trap();
    return 0;
}
