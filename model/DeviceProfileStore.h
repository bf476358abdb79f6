#pragma once

#include "model/TDeviceProfile.h"

#include <mutex>

// The process-wide device profile. It is written by the GUI thread (through apply_device_profile) and
// read by both threads; readers take a copy, so a reader never sees half of a change.
class DeviceProfileStore
{
public:
    // A copy of the current profile (all zero until a profile is applied).
    TDeviceProfile profile() const;
    // Writes the profile of a device type code; a code without a profile leaves everything as it was
    // and returns false.
    bool apply(quint8 code);
    // The last code whose profile was applied, 0 before the first.
    quint8 appliedCode() const;

private:
    mutable std::mutex m_mutex;
    TDeviceProfile m_profile;
    quint8 m_code = 0;
};

// The one device profile of the program.
DeviceProfileStore &device_profile_store();

// Applies the profile of a device type code to the process-wide profile; codes without a profile
// (54 among them) change nothing and give false.
bool apply_device_profile(quint8 code);

// A copy of the process-wide profile.
TDeviceProfile current_device_profile();
