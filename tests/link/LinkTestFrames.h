#pragma once

#include "link/CConfiguratorHandlerPort.h"
#include "link/Frame.h"

// A read request for a parameter, as the worker sends it (subid 0).
inline QByteArray readRequest(uint32_t requestId, uint16_t param)
{
    QByteArray data;
    Frame::appendU16(data, param);
    Frame::appendU16(data, 0);
    return Frame::request(requestId, 3, data);
}

// Opens the link to `target` and sends `pin`: true when the tracker accepted it within `waitMs`.
inline bool openAndAuthorize(CConfiguratorHandlerPort &link, const TDeviceToConnect &target, const QString &pin,
                             uint32_t waitMs)
{
    if (link.findDevice(target) != CONNECT_OK)
        return false;
    link.write(Frame::build(Frame::Pin, pin.toUtf8()));
    if (!link.waitForReadyRead(waitMs))
        return false;
    const QByteArray answer = link.readAll();
    return answer.size() == 8 && answer.at(3) == 1;
}
