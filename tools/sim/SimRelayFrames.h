#pragma once

#include "link/TDeviceToConfigInfo.h"

#include <QByteArray>
#include <QList>
#include <cstdint>

// The frames only a relay server sends; the configurator reads them with RelayFrames.
class SimRelayFrames
{
public:
    static QByteArray keepAliveProbe();
    // A device list frame; `declaredCount` < 0 declares the number of entries given.
    static QByteArray deviceList(const QList<TDeviceToConfigInfo> &entries, int declaredCount = -1);
    static QByteArray connectResult(uint8_t result);
};
