#pragma once

#include "model/PayloadMac.h"

#include <QCoreApplication>
#include "model/TServerAddress.h"

#include <QString>

#include <optional>

// A configuration value, or the reason it is not there.
template <typename T> struct TConfigValue {
    std::optional<T> value;
    QString error; // a message for the user when there is no value

    bool ok() const { return value.has_value(); }
};

struct TCanUpdateAccount {
    TServerAddress server;
    QString login;
    // HTTPS with a verified certificate instead of plain HTTP.
    bool tls = false;
};

// The application's configuration: an INI file read through QSettings, from the file that the environment
// variable ZARVO_CONFIG names or else from the platform's standard configuration location. Nothing has a
// built-in value; a missing or malformed value gives a message for the place that needs it. The values of
// the PIN and the key never appear in a message or in the diagnostic output.
//
//   [device]     default_pin = four ASCII digits; mac_key = 32 hex digits, k0..k3, 8 each, k0 first
//   [relay]      host, port
//   [canupdate]  host, port, login; tls (optional: true or false, default false). The account's
//                password is never kept in the configuration.
class Configuration
{
    Q_DECLARE_TR_FUNCTIONS(Configuration)

public:
    // Reads the file that ZARVO_CONFIG names, or the standard one.
    Configuration();
    // Reads a given file.
    explicit Configuration(const QString &fileName);

    // The file this configuration was read from, and the standard location.
    QString fileName() const { return m_file; }
    static QString standardFileName();
    static constexpr const char *environmentVariable = "ZARVO_CONFIG";

    TConfigValue<QString> defaultPin() const;
    TConfigValue<TMacKey> macKey() const;
    TConfigValue<TServerAddress> relayServer() const;
    TConfigValue<TCanUpdateAccount> canUpdateServer() const;

    // Parsers, public for the tests and for values entered by hand.
    static bool isValidPin(const QString &pin);
    static std::optional<TMacKey> parseMacKey(const QString &hex);
    static std::optional<quint16> parsePort(const QString &text);

private:
    QString missing(const char *key) const;
    QString malformed(const char *key, const QString &expected) const;

    QString m_file;
    bool m_readable = false;
    QString m_pin, m_key, m_relay_host, m_relay_port, m_can_host, m_can_port, m_can_login, m_can_tls;
    bool m_has_pin = false, m_has_key = false, m_has_relay_host = false, m_has_relay_port = false;
    bool m_has_can_host = false, m_has_can_port = false, m_has_can_login = false, m_has_can_tls = false;
};
