#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstring>

// A 32-bit IEEE float as the tracker keeps it: four bytes, little-endian.
namespace LittleEndianFloat
{

// The float of the first four bytes; 0 when there are fewer.
inline float read(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return 0;
    const quint32 bits = qFromLittleEndian<quint32>(bytes.constData());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline QByteArray bytes(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char out[4];
    qToLittleEndian<quint32>(bits, out);
    return QByteArray(out, 4);
}

} // namespace LittleEndianFloat
