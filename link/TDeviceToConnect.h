#pragma once

#include "link/TDeviceToConfigInfo.h"

#include <QMetaType>
#include <QString>
#include <cstdint>

// A connection target: a relay-server entry (used only through the relay server), whether to go
// through the relay server, and the serial port name for a tracker on USB.
struct TDeviceToConnect {
    TDeviceToConfigInfo device;
    uint8_t via_server = 0;
    QString port_name;

    static TDeviceToConnect serial(const QString &portName)
    {
        TDeviceToConnect t;
        t.port_name = portName;
        return t;
    }
    static TDeviceToConnect relay(const TDeviceToConfigInfo &entry)
    {
        TDeviceToConnect t;
        t.device = entry;
        t.via_server = 1;
        return t;
    }
};

Q_DECLARE_METATYPE(TDeviceToConnect)
