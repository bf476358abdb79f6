#pragma once

#include "model/PayloadMac.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

// What a settings file holds, as JSON: {"header_valid", "mac_valid" (null without a key),
// "records": [{"id", "subid", "size", "hex"}], "truncated"}.
class SettingsFileJson
{
public:
    static QJsonObject describe(const QByteArray &payload, const std::optional<TMacKey> &key);
    // {"header_valid", "mac_valid"} alone.
    static QJsonObject validity(const QByteArray &payload, const std::optional<TMacKey> &key);
    // The settings whose records differ between two settings files, or that only one holds:
    // [{"id", "subid", "a", "b"}], the values in hex, null for a missing side.
    static QJsonArray differences(const QByteArray &payloadA, const QByteArray &payloadB);
};
