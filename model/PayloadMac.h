#pragma once

#include <QByteArray>

#include <array>

// The 128-bit key of the payload MAC: four 32-bit words k0 to k3.
struct TMacKey {
    std::array<quint32, 4> k{};
};

// The payload MAC: TEA (64-bit block, 128-bit key, 32 cycles) in CBC-MAC mode. It protects the settings
// payload and the CAN-processor firmware payload; the tracker checks it.
class PayloadMac
{
public:
    static constexpr int Size = 8;

    // Encrypts one block (y, z) in place with TEA.
    static void teaEncrypt(quint32 &y, quint32 &z, const TMacKey &key);

    // The 8-byte MAC of `length` bytes: blocks of 8 bytes read as two big-endian words, the last one
    // completed with zero bytes, chained from (0, 0); the result is y then z, each little-endian.
    // Any length is accepted (firmware payloads pass 64 KiB).
    static QByteArray compute(const char *data, qint64 length, const TMacKey &key);
    static QByteArray compute(const QByteArray &data, const TMacKey &key);

    // The MAC of `body` followed by `body`.
    static QByteArray prepend(const QByteArray &body, const TMacKey &key);
    // True when the first 8 bytes of a payload are the MAC of the rest.
    static bool verify(const QByteArray &payload, const TMacKey &key);

    // The CAN-processor firmware payload: MAC, "CANPRO" and 10 zero bytes, then the firmware.
    static QByteArray canFirmwarePayload(const QByteArray &firmware, const TMacKey &key);
};
