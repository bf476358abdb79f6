#pragma once

#include "link/Frame.h"

// A read request for a parameter, as the worker sends it (subid 0).
inline QByteArray readRequest(uint32_t requestId, uint16_t param)
{
    QByteArray data;
    Frame::appendU16(data, param);
    Frame::appendU16(data, 0);
    return Frame::request(requestId, 3, data);
}
