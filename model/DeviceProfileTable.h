#pragma once

#include "model/TDeviceProfile.h"

#include <QString>
#include <QVector>

// The profile of every known device type code.
struct TDeviceProfileEntry {
    quint8 code;
    TDeviceProfile profile;
};

constexpr int device_profile_count = 14;
extern const TDeviceProfileEntry device_profile_table[device_profile_count];

// Returns the profile of a device type code, or nullptr when the code has none.
const TDeviceProfile *find_device_profile(quint8 code);

// One entry of the device-type list offered to the user.
struct TDeviceTypeEntry {
    const char *text;
    quint8 code;
};

constexpr int device_type_count = 8;
extern const TDeviceTypeEntry device_type_list[device_type_count];

// The device type the program assumes until a tracker reports its own ("ZARVO RX-40").
constexpr quint8 default_device_type = 36;
