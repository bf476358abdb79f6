/*
 * Searches device_commands from the start, by code or by exact, case-sensitive cliName, and
 * returns the table's own row or null.
 */
#include "model/DeviceCommandTable.h"

const TDeviceCommandRow *find_device_command(uint8_t code)
{
    for (const TDeviceCommandRow &c : device_commands) {
        if (c.code == code)
            return &c;
    }
    return nullptr;
}

const TDeviceCommandRow *find_device_command(const QString &cliName)
{
    for (const TDeviceCommandRow &c : device_commands) {
        if (cliName == QLatin1String(c.cliName))
            return &c;
    }
    return nullptr;
}
