/*
 * Keeps the current profile and its code behind one mutex and hands out copies; the free functions
 * work on a single shared store. A new profile comes from find_device_profile, looked up before
 * the lock is taken.
 */
#include "model/DeviceProfileStore.h"

#include "model/DeviceProfileTable.h"

#include <cstring>

bool TDeviceProfile::operator==(const TDeviceProfile &o) const
{
    // memcmp would also compare padding, whose content is not defined, so the size is pinned here.
    static_assert(sizeof(TDeviceProfile) == 38, "TDeviceProfile is a plain run of bytes");
    return std::memcmp(this, &o, sizeof(TDeviceProfile)) == 0;
}

TDeviceProfile DeviceProfileStore::profile() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_profile;
}

bool DeviceProfileStore::apply(quint8 code)
{
    const TDeviceProfile *p = find_device_profile(code);
    if (!p)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_profile = *p;
    m_code = code;
    return true;
}

quint8 DeviceProfileStore::appliedCode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_code;
}

DeviceProfileStore &device_profile_store()
{
    static DeviceProfileStore store;
    return store;
}

bool apply_device_profile(quint8 code)
{
    return device_profile_store().apply(code);
}

TDeviceProfile current_device_profile()
{
    return device_profile_store().profile();
}
