#pragma once

#include "model/TDeviceProfile.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QByteArray>
#include <QList>

// State parameters as JSON: {"id", "name", "type", "value"} per parameter, read from the state
// buffer. Numbers for the number types (unsigned 8/16/32-bit, float, flag byte), a string for
// texts, lowercase hex (bytes in stored order) for binary records and 64-bit bit sets.
class StateJson
{
public:
    // The groups a device with this profile offers, in the order of the state tabs.
    static QList<int> groupsOffered(const TDeviceProfile &profile);
    // The parameters of a group that the profile offers, with their current values.
    static QJsonArray group(int group, const TDeviceProfile &profile, int language);
    // One value by the row's type.
    static QJsonValue value(quint8 type, const QByteArray &bytes);
    // A float as the shortest decimal that reads back as the same float.
    static double shortestFloat(float f);
};
