#pragma once

#include "labels/qr/QrTables.h"

#include <cstdint>

// The data bit stream of one symbol, most significant bit first, in a fixed buffer that holds
// the largest data capacity of any symbol. Every append is bounded by a limit set per symbol;
// an append that would pass it writes nothing and returns false.
class QrBitBuffer
{
public:
    // Empties the buffer and sets the limit in bits (at most QrTables::MaxDataBits).
    void reset(int limitBits);
    // Appends the `count` (0 to 16) low bits of `value`.
    bool append(unsigned value, int count);

    int bitCount() const { return m_bits; }
    int limitBits() const { return m_limit; }
    const uint8_t *bytes() const { return m_bytes; }

private:
    uint8_t m_bytes[QrTables::MaxDataCodewords] = {};
    int m_bits = 0;
    int m_limit = 0;
};
