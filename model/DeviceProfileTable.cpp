/*
 * Lists the device types offered to the user and finds profiles by a linear search; a listed type
 * may have none, as with code 54.
 */
#include "model/DeviceProfileTable.h"

const TDeviceTypeEntry device_type_list[device_type_count] = {
    {"ZARVO RX-10", 51}, {"ZARVO RX-20", 52}, {"ZARVO RX-30", 53}, {"ZARVO RX-40", 36},
    {"ZARVO RX-50", 50}, {"ZARVO RX-60", 37}, {"ZARVO DVX", 45},   {"PATH-3G", 54},
};

const TDeviceProfile *find_device_profile(quint8 code)
{
    for (const TDeviceProfileEntry &e : device_profile_table) {
        if (e.code == code)
            return &e.profile;
    }
    return nullptr;
}
