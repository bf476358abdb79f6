/*
 * Computes a MAC by folding each block into (y, z) and encrypting the pair, so the result depends
 * on every block and on their order. The building and checking of payloads both rest on compute.
 */
#include "model/PayloadMac.h"

#include <QtEndian>

#include <cstring>

void PayloadMac::teaEncrypt(quint32 &y, quint32 &z, const TMacKey &key)
{
    constexpr quint32 delta = 0x9E3779B9u;
    quint32 sum = 0;
    for (int i = 0; i < 32; ++i) {
        sum += delta;
        y += ((z << 4) + key.k[0]) ^ (z + sum) ^ ((z >> 5) + key.k[1]);
        // Uses the y just changed, so these two lines cannot be swapped.
        z += ((y << 4) + key.k[2]) ^ (y + sum) ^ ((y >> 5) + key.k[3]);
    }
}

QByteArray PayloadMac::compute(const char *data, qint64 length, const TMacKey &key)
{
    quint32 y = 0;
    quint32 z = 0;
    for (qint64 pos = 0; pos < length; pos += 8) {
        uchar block[8] = {};
        // The block is zeroed on each pass, so a short tail is padded: of 10 bytes the second
        // block takes 2 and keeps 6 zeros.
        std::memcpy(block, data + pos, size_t(qMin<qint64>(8, length - pos)));
        y ^= qFromBigEndian<quint32>(block);
        z ^= qFromBigEndian<quint32>(block + 4);
        teaEncrypt(y, z, key);
    }
    QByteArray mac(Size, '\0');
    qToLittleEndian<quint32>(y, mac.data());
    qToLittleEndian<quint32>(z, mac.data() + 4);
    return mac;
}

QByteArray PayloadMac::compute(const QByteArray &data, const TMacKey &key)
{
    return compute(data.constData(), data.size(), key);
}

QByteArray PayloadMac::prepend(const QByteArray &body, const TMacKey &key)
{
    return compute(body, key) + body;
}

bool PayloadMac::verify(const QByteArray &payload, const TMacKey &key)
{
    if (payload.size() < Size)
        return false;
    return compute(payload.constData() + Size, payload.size() - Size, key) == payload.left(Size);
}

QByteArray PayloadMac::canFirmwarePayload(const QByteArray &firmware, const TMacKey &key)
{
    // The name and its zeros fill two whole MAC blocks, so the firmware starts on a block
    // boundary.
    QByteArray body(16, '\0');
    std::memcpy(body.data(), "CANPRO", 6);
    body.append(firmware);
    return prepend(body, key);
}
