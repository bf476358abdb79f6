#pragma once

#include <QByteArray>
#include <QVector>

#include <cstdint>
#include <optional>

// One update the server offers: the processor's hardware number and model, and the version.
struct TCanUpdateEntry {
    quint32 hardware = 0;
    quint32 model = 0;
    quint32 version = 0;
};

// The session the login answer opens.
struct TCanSession {
    QByteArray id;
    uint8_t mode = 0;
};

// Readers of the update server's short answers (the text up to its first zero byte). They take any
// bytes and never read past them.
namespace CanAnswers
{

// The longest short answer; a longer one is a malformed answer.
constexpr int kMaxShortAnswer = 511;
constexpr int kKeyLength = 40;
// The longest session id; an id is 1 to this many visible ASCII characters.
constexpr int kMaxSessionId = 256;

// The server key: exactly 40 characters.
std::optional<QByteArray> serverKey(const QByteArray &answer);

enum class ESessionError { None, NoSeparator, BadId };
// "id;mode": the id before the first ";" and the decimal number after it, modulo 256 (digits up
// to the first other character; none: 0).
std::optional<TCanSession> session(const QByteArray &answer, ESessionError *error = nullptr);

// The lines (separated by "\n") that contain ";;", each split at ";" (empty fields skipped) into
// hardware number, model and version; a line with fewer than three fields is skipped.
QVector<TCanUpdateEntry> updateList(const QByteArray &answer);

} // namespace CanAnswers
