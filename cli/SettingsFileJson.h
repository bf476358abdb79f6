#pragma once

#include "model/PayloadMac.h"
#include "model/TDeviceProfile.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

// What a settings file holds, as JSON: {"header_valid", "mac_valid" (null without a key),
// "records": [{"id", "subid", "size", "hex", "fields"}], "truncated"}. The fields name a record's
// values by the setting fields of a device type: [{"key", "caption", "value"}], the value as a
// settings document writes it (hex of the field's bytes where the field cannot hold them as they
// are); a record no field shows has one entry, its raw key "setting.<id>.<subid>" with no caption.
// Without a device type (null profile) only raw keys name the records.
class SettingsFileJson
{
public:
    static QJsonObject describe(const QByteArray &payload, const std::optional<TMacKey> &key,
                                const TDeviceProfile *profile = nullptr, bool english = true);
    // {"header_valid", "mac_valid"} alone.
    static QJsonObject validity(const QByteArray &payload, const std::optional<TMacKey> &key);
    // The settings whose records differ between two settings files, or that only one holds:
    // [{"id", "subid", "a", "b", "fields"}], the values in hex, null for a missing side; the fields
    // whose bytes differ as [{"key", "caption", "a", "b"}] (bytes no field shows under the raw key).
    static QJsonArray differences(const QByteArray &payloadA, const QByteArray &payloadB,
                                  const TDeviceProfile *profile = nullptr, bool english = true);
};
