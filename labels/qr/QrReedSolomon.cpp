/*
 * Computes error correction codewords as the remainder of a polynomial division over GF(256).
 * Tables built at compile time turn products into sums of logarithms; setDegree prepares the
 * generator that remainder then divides by, so it has to be called first.
 */
#include "labels/qr/QrReedSolomon.h"

namespace {

struct GaloisTables
{
    uint8_t exp[512];
    uint8_t log[256];
};

constexpr GaloisTables makeGaloisTables()
{
    GaloisTables t{};
    int x = 1;
    for (int i = 0; i < 255; ++i) {
        t.exp[i] = static_cast<uint8_t>(x);
        t.log[x] = static_cast<uint8_t>(i);
        x <<= 1;
        // Reduction keeps x within a byte: 0x80 doubles to 0x100, which becomes 0x1D.
        if (x & 0x100)
            x ^= 0x11D;
    }
    // Two logarithms add up to at most 508, so repeating the cycle of 255 spares multiply a
    // modulo.
    for (int i = 255; i < 512; ++i)
        t.exp[i] = t.exp[i - 255];
    return t;
}

constexpr GaloisTables kGalois = makeGaloisTables();

} // namespace

uint8_t QrReedSolomon::multiply(uint8_t a, uint8_t b)
{
    // Zero has no logarithm.
    if (a == 0 || b == 0)
        return 0;
    return kGalois.exp[kGalois.log[a] + kGalois.log[b]];
}

bool QrReedSolomon::setDegree(int degree)
{
    if (degree < 1 || degree > QrTables::MaxEccPerBlock)
        return false;
    if (degree == m_degree)
        return true;
    // Start from the polynomial 1 and multiply by (x - alpha^i) for i = 0 .. degree-1.
    // m_generator[j] is the coefficient of x^(degree-1-j); the leading x^degree is implicit.
    for (int j = 0; j < degree; ++j)
        m_generator[j] = 0;
    m_generator[degree - 1] = 1;
    uint8_t root = 1;
    for (int i = 0; i < degree; ++i) {
        for (int j = 0; j < degree; ++j) {
            m_generator[j] = multiply(m_generator[j], root);
            if (j + 1 < degree)
                m_generator[j] ^= m_generator[j + 1];
        }
        root = multiply(root, 0x02);
    }
    m_degree = degree;
    return true;
}

void QrReedSolomon::remainder(const uint8_t *data, int length, uint8_t *ecc) const
{
    for (int j = 0; j < m_degree; ++j)
        ecc[j] = 0;
    for (int i = 0; i < length; ++i) {
        // One step of long division: the generator's implicit leading 1 cancels the top
        // coefficient, so the rest shifts up and subtraction is XOR.
        const uint8_t factor = data[i] ^ ecc[0];
        for (int j = 0; j + 1 < m_degree; ++j)
            ecc[j] = ecc[j + 1];
        ecc[m_degree - 1] = 0;
        for (int j = 0; j < m_degree; ++j)
            ecc[j] ^= multiply(m_generator[j], factor);
    }
}
