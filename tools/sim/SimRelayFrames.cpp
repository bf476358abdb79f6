/*
 * Builds relay frames by passing a type and payload to Frame::build.
 */
#include "tools/sim/SimRelayFrames.h"

#include "link/Frame.h"

QByteArray SimRelayFrames::keepAliveProbe()
{
    return Frame::build(Frame::KeepAliveProbe);
}

QByteArray SimRelayFrames::deviceList(const QList<TDeviceToConfigInfo> &entries, int declaredCount)
{
    QByteArray payload;
    // The declared count is independent of the entries appended below, so a list can announce 5
    // and carry 2.
    Frame::appendU16(payload, uint16_t(declaredCount < 0 ? entries.size() : declaredCount));
    for (const TDeviceToConfigInfo &e : entries)
        payload.append(e.toByteArray());
    return Frame::build(Frame::DeviceList, payload);
}

QByteArray SimRelayFrames::connectResult(uint8_t result)
{
    return Frame::build(Frame::ConnectResult, QByteArray(1, char(result)));
}
