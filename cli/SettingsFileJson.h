#pragma once

#include "model/PayloadMac.h"

#include <QByteArray>
#include <QJsonObject>

#include <optional>

// What a settings file holds, as JSON: {"header_valid", "mac_valid" (null without a key),
// "records": [{"id", "subid", "size", "hex"}], "truncated"}.
class SettingsFileJson
{
public:
    static QJsonObject describe(const QByteArray &payload, const std::optional<TMacKey> &key);
};
