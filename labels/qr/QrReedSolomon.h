#pragma once

#include "labels/qr/QrTables.h"

#include <cstdint>

// Reed-Solomon error correction codewords over GF(256) with the field polynomial
// x^8 + x^4 + x^3 + x^2 + 1 (0x11D), generator roots alpha^0 .. alpha^(n-1).
class QrReedSolomon
{
public:
    // Prepares the generator polynomial of `degree` (1 to QrTables::MaxEccPerBlock).
    bool setDegree(int degree);
    int degree() const { return m_degree; }

    // Writes the `degree()` error correction codewords of `data` to `ecc`.
    void remainder(const uint8_t *data, int length, uint8_t *ecc) const;

    // Product in GF(256).
    static uint8_t multiply(uint8_t a, uint8_t b);

private:
    // Coefficients of the generator, highest power first, the leading 1 omitted.
    uint8_t m_generator[QrTables::MaxEccPerBlock] = {};
    int m_degree = 0;
};
