#pragma once

#include "model/TDeviceProfile.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QByteArray>
#include <QList>
#include <QStringList>

// State parameters as JSON: {"id", "name", "type", "value", "received"} per parameter, read from the
// state buffer. Numbers for the number types (unsigned 8/16/32-bit, float, flag byte), a string for
// texts, lowercase hex (bytes in stored order) for binary records and 64-bit bit sets; a value not
// received from the tracker since the state was last forgotten is null, with "received" false.
class StateJson
{
public:
    // The groups a device with this profile offers, in the order of the state tabs.
    static QList<int> groupsOffered(const TDeviceProfile &profile);
    // The parameters of a group that the profile offers, with their current values.
    static QJsonArray group(int group, const TDeviceProfile &profile, int language);
    // "name (id)" of every parameter of the array whose value was not received.
    static QStringList notReceived(const QJsonArray &parameters);
    // One value by the row's type.
    static QJsonValue value(quint8 type, const QByteArray &bytes);
    // A float as the shortest decimal that reads back as the same float.
    static double shortestFloat(float f);
};
