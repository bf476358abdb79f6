/*
 * Reads the INI file once, in the constructor, and keeps each value as trimmed text with a
 * presence flag. Nothing is validated at that point: each getter parses its own texts when called
 * and returns either the value or a message, so one bad entry does not block the others. Later
 * edits of the file are not seen by an existing object.
 */
#include "model/Configuration.h"

#include <QFileInfo>
#include <QSettings>

namespace
{

// A key that is there but blank after trimming counts as absent, so the getters report it as
// missing and not as malformed.
void take(QSettings &s, const char *key, QString *value, bool *present)
{
    *present = s.contains(QLatin1String(key));
    *value = *present ? s.value(QLatin1String(key)).toString().trimmed() : QString();
    if (value->isEmpty())
        *present = false;
}

} // namespace

QString Configuration::standardFileName()
{
    // The QSettings object is made only to learn the path it would use.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zarvo"),
                     QStringLiteral("configurator"))
        .fileName();
}

// An environment variable set to an empty string counts as unset.
Configuration::Configuration()
    : Configuration(qEnvironmentVariableIsEmpty(environmentVariable)
                        ? standardFileName()
                        : qEnvironmentVariable(environmentVariable))
{
}

Configuration::Configuration(const QString &fileName) : m_file(fileName)
{
    const QFileInfo info(fileName);
    // QSettings shows a file that does not exist as an empty one, so this check comes first;
    // m_readable then lets missing() tell an unreadable file from an absent key.
    m_readable = info.isFile() && info.isReadable();
    if (!m_readable)
        return;
    QSettings s(fileName, QSettings::IniFormat);
    take(s, "device/default_pin", &m_pin, &m_has_pin);
    take(s, "device/mac_key", &m_key, &m_has_key);
    take(s, "relay/host", &m_relay_host, &m_has_relay_host);
    take(s, "relay/port", &m_relay_port, &m_has_relay_port);
    take(s, "canupdate/host", &m_can_host, &m_has_can_host);
    take(s, "canupdate/port", &m_can_port, &m_has_can_port);
    take(s, "canupdate/login", &m_can_login, &m_has_can_login);
    take(s, "canupdate/tls", &m_can_tls, &m_has_can_tls);
}

QString Configuration::missing(const char *key) const
{
    if (!m_readable)
        return tr("Файл конфигурации %1 не найден или не читается: нет значения %2")
            .arg(m_file, QLatin1String(key));
    return tr("В файле конфигурации %1 нет значения %2").arg(m_file, QLatin1String(key));
}

// Takes no parameter for the value found, so a mistyped PIN or key cannot get into the message.
QString Configuration::malformed(const char *key, const QString &expected) const
{
    return tr("Неверное значение %1 в файле конфигурации %2: ожидается %3")
        .arg(QLatin1String(key), m_file, expected);
}

bool Configuration::isValidPin(const QString &pin)
{
    if (pin.size() != 4)
        return false;
    for (QChar c : pin) {
        // Comparing with '0' and '9' refuses the digits of other scripts, which QChar::isDigit
        // would accept.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

std::optional<TMacKey> Configuration::parseMacKey(const QString &hex)
{
    if (hex.size() != 32)
        return std::nullopt;
    TMacKey key;
    for (int i = 0; i < 4; ++i) {
        quint32 word = 0;
        // Word i comes from digits 8i to 8i + 7; the size check above guarantees that all four
        // groups are full.
        for (QChar c : hex.mid(8 * i, 8)) {
            const int d = c >= QLatin1Char('0') && c <= QLatin1Char('9')   ? c.unicode() - '0'
                          : c >= QLatin1Char('a') && c <= QLatin1Char('f') ? c.unicode() - 'a' + 10
                          : c >= QLatin1Char('A') && c <= QLatin1Char('F') ? c.unicode() - 'A' + 10
                                                                           : -1;
            if (d < 0)
                return std::nullopt;
            // Each digit shifts the earlier ones up by four bits: "0000001F" passes through 1 and
            // ends as 0x1F, or 31.
            word = (word << 4) | quint32(d);
        }
        key.k[size_t(i)] = word;
    }
    return key;
}

std::optional<quint16> Configuration::parsePort(const QString &text)
{
    bool ok = false;
    const uint port = text.toUInt(&ok, 10);
    // "80x" fails the conversion itself; "0" and "65536" convert but fall outside the range, which
    // also keeps the cast below from cutting bits.
    if (!ok || port == 0 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

TConfigValue<QString> Configuration::defaultPin() const
{
    TConfigValue<QString> v;
    if (!m_has_pin)
        v.error = missing("device/default_pin");
    else if (!isValidPin(m_pin))
        v.error = malformed("device/default_pin", tr("четыре цифры"));
    else
        v.value = m_pin;
    return v;
}

TConfigValue<TMacKey> Configuration::macKey() const
{
    TConfigValue<TMacKey> v;
    if (!m_has_key) {
        v.error = missing("device/mac_key");
        return v;
    }
    v.value = parseMacKey(m_key);
    if (!v.value)
        v.error = malformed("device/mac_key", tr("32 шестнадцатеричные цифры"));
    return v;
}

TConfigValue<TServerAddress> Configuration::relayServer() const
{
    TConfigValue<TServerAddress> v;
    if (!m_has_relay_host) {
        v.error = missing("relay/host");
        return v;
    }
    // A host without a port is the relay server's usual port.
    if (!m_has_relay_port || m_relay_port.trimmed().isEmpty()) {
        v.value = TServerAddress{m_relay_host, TServerAddress::kDefaultPort};
        return v;
    }
    // A port that is written but wrong is an error; only an absent one falls back to the default.
    const std::optional<quint16> port = parsePort(m_relay_port);
    if (!port) {
        v.error = malformed("relay/port", tr("номер порта от 1 до 65535"));
        return v;
    }
    v.value = TServerAddress{m_relay_host, *port};
    return v;
}

TConfigValue<TCanUpdateAccount> Configuration::canUpdateServer() const
{
    TConfigValue<TCanUpdateAccount> v;
    // Checked in this order, so with several keys absent the message names the first of them.
    for (const auto &[has, key] : {std::pair<bool, const char *>{m_has_can_host, "canupdate/host"},
                                   {m_has_can_port, "canupdate/port"},
                                   {m_has_can_login, "canupdate/login"}}) {
        if (!has) {
            v.error = missing(key);
            return v;
        }
    }
    const std::optional<quint16> port = parsePort(m_can_port);
    if (!port) {
        v.error = malformed("canupdate/port", tr("номер порта от 1 до 65535"));
        return v;
    }
    bool tls = false;
    if (m_has_can_tls) {
        // Case does not matter, so "TRUE" passes; "1" or "yes" is an error, so a typo cannot
        // quietly select plain HTTP.
        const QString t = m_can_tls.toLower();
        if (t != QLatin1String("true") && t != QLatin1String("false")) {
            v.error = malformed("canupdate/tls", tr("true или false"));
            return v;
        }
        tls = t == QLatin1String("true");
    }
    v.value = TCanUpdateAccount{TServerAddress{m_can_host, *port}, m_can_login, tls};
    return v;
}
