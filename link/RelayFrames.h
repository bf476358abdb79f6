#pragma once

#include "link/TDeviceToConfigInfo.h"

#include <QByteArray>
#include <QList>
#include <cstdint>

// Frames exchanged with the relay server: the configurator's own built here, the server's read with
// every length checked before a field is touched. The server's frames are built by the simulator.
class RelayFrames
{
public:
    static QByteArray deviceListRequest();
    static QByteArray connectRequest(const TDeviceToConfigInfo &entry);
    // 21-byte payload: 16 zero bytes, 0xFE, 4 zero bytes (28 bytes in all).
    static QByteArray keepAliveAnswer();

    // The entries of a whole device list frame: as many as it declares, but never more than its
    // payload holds.
    static QList<TDeviceToConfigInfo> parseDeviceList(const QByteArray &frame, int *declared = nullptr);
    // The result byte of a connect result frame; false when the frame carries none.
    static bool parseConnectResult(const QByteArray &frame, uint8_t *result);
};
