#pragma once

#include "link/TDeviceToConfigInfo.h"

#include <QByteArray>
#include <QList>
#include <cstdint>

// Frames exchanged with the relay server: built here for both ends, and read with every length
// checked before a field is touched.
class RelayFrames
{
public:
    static QByteArray deviceListRequest();
    static QByteArray connectRequest(const TDeviceToConfigInfo &entry);
    // 21-byte payload: 16 zero bytes, 0xFE, 4 zero bytes (28 bytes in all).
    static QByteArray keepAliveAnswer();
    static QByteArray keepAliveProbe();
    // A device list frame; `declaredCount` < 0 declares the number of entries given.
    static QByteArray deviceList(const QList<TDeviceToConfigInfo> &entries, int declaredCount = -1);
    static QByteArray connectResult(uint8_t result);

    // The entries of a whole device list frame: as many as it declares, but never more than its
    // payload holds.
    static QList<TDeviceToConfigInfo> parseDeviceList(const QByteArray &frame, int *declared = nullptr);
    // The result byte of a connect result frame; false when the frame carries none.
    static bool parseConnectResult(const QByteArray &frame, uint8_t *result);
};
