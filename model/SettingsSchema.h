#pragma once

#include <QJsonObject>

// The JSON Schema (draft 2020-12) of a device type's settings document (SettingsDocument), made
// from the setting field table: every key the type has, with its JSON type, its range or length,
// and its caption in both languages as title and description; the records' raw keys as hex of
// their size.
class SettingsSchema
{
public:
    // Empty for a code without a profile.
    static QJsonObject of(quint8 type);
};
