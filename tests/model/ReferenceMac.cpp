/*
 * Computes an eight-byte MAC: mac() xors each block into a running state and tea() encrypts that
 * state in place, so the last state depends on all blocks.
 */
#include "ReferenceMac.h"

void ReferenceMac::tea(uint32_t v[2], const uint32_t k[4])
{
    uint32_t v0 = v[0], v1 = v[1], sum = 0;
    const uint32_t delta = 0x9e3779b9;
    for (unsigned n = 32; n-- > 0;) {
        sum += delta;
        v0 += ((v1 << 4) + k[0]) ^ (v1 + sum) ^ ((v1 >> 5) + k[1]);
        v1 += ((v0 << 4) + k[2]) ^ (v0 + sum) ^ ((v0 >> 5) + k[3]);
    }
    v[0] = v0;
    v[1] = v1;
}

QByteArray ReferenceMac::mac(const QByteArray &data, const uint32_t k[4])
{
    // Nine bytes are zero-padded to sixteen; empty input runs no block and gives eight zero bytes.
    QByteArray padded = data;
    while (padded.size() % 8)
        padded.append('\0');
    uint32_t v[2] = {0, 0};
    for (int i = 0; i < padded.size(); i += 8) {
        for (int w = 0; w < 2; ++w) {
            uint32_t word = 0;
            for (int b = 0; b < 4; ++b)
                word = word << 8 | uint8_t(padded[i + 4 * w + b]);
            v[w] ^= word;
        }
        tea(v, k);
    }
    QByteArray out;
    // Output is little-endian, unlike the input: 0x01020304 leaves as 04 03 02 01.
    for (uint32_t w : v) {
        for (int b = 0; b < 4; ++b)
            out.append(char((w >> (8 * b)) & 0xFF));
    }
    return out;
}
