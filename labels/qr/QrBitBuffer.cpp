/*
 * Packs bit fields into bytes; until reset sets a limit, it is 0 and refuses every non-empty
 * append.
 */
#include "labels/qr/QrBitBuffer.h"

void QrBitBuffer::reset(int limitBits)
{
    if (limitBits < 0)
        limitBits = 0;
    if (limitBits > QrTables::MaxDataBits)
        limitBits = QrTables::MaxDataBits;
    m_limit = limitBits;
    m_bits = 0;
    for (uint8_t &b : m_bytes)
        b = 0;
}

bool QrBitBuffer::append(unsigned value, int count)
{
    if (count < 0 || count > 16 || count > m_limit - m_bits)
        return false;
    for (int i = count - 1; i >= 0; --i) {
        // Only ones are stored; zeros rely on reset having cleared the bytes.
        if ((value >> i) & 1u)
            m_bytes[m_bits >> 3] |= static_cast<uint8_t>(0x80u >> (m_bits & 7));
        ++m_bits;
    }
    return true;
}
