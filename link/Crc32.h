#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// CRC-32 of IEEE 802.3: reflected polynomial 0xEDB88320, initial value and final
// exclusive-or 0xFFFFFFFF, computed byte-wise with a 256-entry table.
class Crc32
{
public:
    static uint32_t compute(const void *data, size_t size);
    static uint32_t compute(const QByteArray &data) { return compute(data.constData(), size_t(data.size())); }
};
