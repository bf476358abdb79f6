/*
 * Hands outgoing payloads to Frame::build and reads incoming frames from index 3, where the
 * payload begins. Both parsers take the length from Frame::payloadLength and compare it with the
 * real frame size before reading a field, so a cut frame gives an empty list or false.
 */
#include "link/RelayFrames.h"

#include "link/Frame.h"

QByteArray RelayFrames::deviceListRequest()
{
    return Frame::build(Frame::DeviceListRequest);
}

QByteArray RelayFrames::connectRequest(const TDeviceToConfigInfo &entry)
{
    return Frame::build(Frame::ConnectRequest, entry.toByteArray());
}

QByteArray RelayFrames::keepAliveAnswer()
{
    QByteArray payload(21, '\0');
    payload[16] = char(0xFE);
    return Frame::build(Frame::KeepAliveAnswer, payload);
}

QList<TDeviceToConfigInfo> RelayFrames::parseDeviceList(const QByteArray &frame, int *declared)
{
    QList<TDeviceToConfigInfo> list;
    if (declared)
        *declared = 0;
    const int n = Frame::payloadLength(frame);
    if (n < 2 || frame.size() < n + Frame::kOverhead)
        return list;
    const int count = Frame::u16(frame, 3);
    if (declared)
        *declared = count;
    // After the 2-byte count come 57-byte entries: a 116-byte payload holds (116 - 2) / 57 = 2, so
    // a declared 5 yields 2 entries while *declared stays 5.
    const int present = (n - 2) / TDeviceToConfigInfo::kSize;
    const int take = qMin(count, present);
    list.reserve(take);
    for (int k = 0; k < take; ++k)
        list.append(TDeviceToConfigInfo::fromBytes(frame.mid(5 + k * TDeviceToConfigInfo::kSize,
                                                             TDeviceToConfigInfo::kSize)));
    return list;
}

bool RelayFrames::parseConnectResult(const QByteArray &frame, uint8_t *result)
{
    const int n = Frame::payloadLength(frame);
    if (n < 1 || frame.size() < n + Frame::kOverhead)
        return false;
    *result = uint8_t(frame.at(3));
    return true;
}
