#pragma once

#include "worker/TCan_boot_inf.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The four requests to the update server, in the order they are sent.
enum class ECanRequest {
    Key = 1,        // the server key for this login
    Login = 2,      // the login with the digest: the session id and mode
    UpdateList = 3, // the updates the server has for this processor
    File = 4,       // the update file
};

// The values the requests carry. Texts are raw bytes; the request encodes them.
struct TCanRequestValues {
    QByteArray login;           // the login, UTF-8
    QByteArray auth;            // the digest, 40 lower-case hex digits (request 2)
    TCan_boot_inf boot;         // the processor's boot information
    QByteArray session;         // the session id (requests 3 and 4)
    uint8_t mode = 0;           // the session mode as received; request 4 sends mode + 1 (mod 256)
};

// How the requests are written: pure functions, no network.
namespace CanRequests
{

// The longest request accepted; a longer one is not sent.
constexpr int kMaxRequestBytes = 1024 * 1024;

// The path with its query of a request, from its leading "/". The login, the second login and the
// session id are percent-encoded (letters, digits and "-._~" stay as they are).
QByteArray path(ECanRequest request, const TCanRequestValues &values);
// The request line sent for a path.
QByteArray requestLine(const QByteArray &path);
// The value of the Host field: the host, with ":port" only for a port that is not the scheme's own.
QByteArray hostField(const QString &host, quint16 port, bool tls);

// The boot information as 36 upper-case hex pairs joined by "%20".
QByteArray c5(const TCan_boot_inf &boot);
// The processor's device id: bytes 14..21, little-endian.
quint64 deviceId(const TCan_boot_inf &boot);
// SHA-1 of login, key and password, as 40 lower-case hex digits.
QByteArray digest(const QByteArray &login, const QByteArray &key, const QByteArray &password);

// A path for the diagnostic output: the values of login, login2, auth and id replaced by "*".
QByteArray redacted(const QByteArray &path);

} // namespace CanRequests
