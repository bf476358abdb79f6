/*
 * Builds the text of the update server's requests from the account, the session and the
 * processor's boot information. path() is the centre: it encodes the values and joins them in a
 * fixed order, with a shared tail that carries the boot bytes and the second login. requestLine()
 * and hostField() then dress a path for sending, and redacted() prepares one for the log.
 */
#include "canupdate/CanRequests.h"

#include <QCryptographicHash>
#include <QList>
#include <QUrl>

namespace
{

// Query values the server reads as they are; the event names are sent already encoded.
const char kEventKey[] = "Log";
const char kEventLogin[] = "Logowanie";
const char kEventList[] = "Pobranie%20typ%C3%B3w%20mo%C5%BCliwych%20aktualizacji";
const char kEventFile[] = "Pobranie%20pliku%20aktualizacji";

// Boot information bytes the requests name.
constexpr int kHardwareByte = 11;
constexpr int kModelByte = 12;
constexpr int kSoftwareByte = 13;
constexpr int kDeviceIdByte = 14;
constexpr int kDeviceIdBytes = 8;

// Query keys whose values are secrets or identify the account.
const char *const kSecretKeys[] = {"login", "login2", "auth", "id"};

QByteArray encoded(const QByteArray &raw)
{
    return raw.toPercentEncoding();
}

QByteArray decimal(quint64 value)
{
    return QByteArray::number(value);
}

QByteArray hexByte(uint8_t value)
{
    // Padding keeps two digits for small values: 10 becomes "0A".
    return QByteArray::number(value, 16).rightJustified(2, '0').toUpper();
}

} // namespace

namespace CanRequests
{

QByteArray c5(const TCan_boot_inf &boot)
{
    QByteArray text;
    // Each byte takes two hex digits plus the three characters of "%20", so 36 * 5 = 180 is
    // enough.
    text.reserve(TCan_boot_inf::kSize * 5);
    for (int i = 0; i < TCan_boot_inf::kSize; ++i) {
        if (i > 0)
            text += "%20";
        text += hexByte(boot.bytes[size_t(i)]);
    }
    return text;
}

quint64 deviceId(const TCan_boot_inf &boot)
{
    quint64 id = 0;
    // Runs from the highest byte down, so byte 14 ends up lowest: 0x01 in byte 14, 0x02 in byte 15
    // and zeros after them give 0x0201 = 513.
    for (int i = kDeviceIdBytes - 1; i >= 0; --i)
        id = (id << 8) | boot.bytes[size_t(kDeviceIdByte + i)];
    return id;
}

QByteArray digest(const QByteArray &login, const QByteArray &key, const QByteArray &password)
{
    // The three parts are hashed back to back with no separator, so their order is part of the
    // result.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(login);
    hash.addData(key);
    hash.addData(password);
    return hash.result().toHex();
}

QByteArray path(ECanRequest request, const TCanRequestValues &v)
{
    const QByteArray login = encoded(v.login);
    const QByteArray id = decimal(deviceId(v.boot));
    // The tail ends in "event=", so each request must append its event name directly after it.
    const QByteArray tail = "&c5=" + c5(v.boot) + "&login2=" + login + "&event=";
    switch (request) {
    case ECanRequest::Key:
        return "/authorization.php?login=" + login + tail + kEventKey + "&device_id=" + id;
    case ECanRequest::Login:
        return "/authorization.php?login=" + login + "&auth=" + v.auth + tail + kEventLogin + "&device_id=" + id;
    case ECanRequest::UpdateList:
        // The hardware number goes out in decimal with at least three digits (7 as "007"), but the
        // model as two hex digits.
        return "/getuserdata.php?id=" + encoded(v.session) + "&serial=" + id + "&hdw=" +
               decimal(v.boot.bytes[kHardwareByte]).rightJustified(3, '0') +
               "&opt=" + hexByte(v.boot.bytes[kModelByte]) + tail + kEventList + "&device_id=" + id;
    case ECanRequest::File:
        // The cast makes the sum wrap: mode 255 is sent as 0.
        return "/getupgradefile.php?id=" + encoded(v.session) + "&deviceid=" + id +
               "&soft=" + hexByte(v.boot.bytes[kSoftwareByte]) + "&mode=" + decimal(uint8_t(v.mode + 1)) + tail +
               kEventFile + "&device_id=" + id;
    }
    return QByteArray();
}

QByteArray requestLine(const QByteArray &path)
{
    return "GET " + path + " HTTP/1.1";
}

QByteArray hostField(const QString &host, quint16 port, bool tls)
{
    const quint16 schemePort = tls ? 443 : 80;
    QByteArray field = QUrl::toAce(host);
    // toAce() gives an empty result for a host name it cannot convert; the name is then used as it
    // stands.
    if (field.isEmpty())
        field = host.toLatin1();
    if (port != schemePort)
        field += ':' + QByteArray::number(port);
    return field;
}

QByteArray redacted(const QByteArray &path)
{
    const int query = path.indexOf('?');
    if (query < 0)
        return path;
    QList<QByteArray> pairs = path.mid(query + 1).split('&');
    for (QByteArray &pair : pairs) {
        const int eq = pair.indexOf('=');
        const QByteArray key = eq < 0 ? pair : pair.left(eq);
        for (const char *secret : kSecretKeys) {
            // Keys are compared whole, so "id" does not hide "device_id" or "deviceid". A matching
            // key without "=" also becomes "key=*".
            if (key == secret)
                pair = key + "=*";
        }
    }
    return path.left(query + 1) + pairs.join('&');
}

} // namespace CanRequests
