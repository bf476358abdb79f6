#pragma once

#include "labels/qr/EQrLevel.h"
#include "labels/qr/QrBitBuffer.h"
#include "labels/qr/QrMatrix.h"
#include "labels/qr/QrReedSolomon.h"
#include "labels/qr/QrSegmenter.h"
#include "labels/qr/QrTables.h"

#include <cstdint>

// Encodes a byte string as a QR Code Model 2 symbol (versions 1 to 40, levels L, M, Q, H;
// numeric, alphanumeric, 8-bit byte and, on request, Kanji segments).
//
// Every buffer lives in the object (about 76 KB; keep one as a member, not on a small stack),
// so an encode allocates nothing and two encoders can work in two threads at once. One object
// must not be used by two threads at the same time.
class QrEncoder
{
public:
    // Automatic version, automatic mask.
    static constexpr int AutoVersion = 0;
    static constexpr int AutoMask = -1;

    // Encodes `length` bytes of `source` (0: up to its terminating zero byte) at `level`.
    // `version` 0 chooses the smallest version that holds the data; 1 to 40 asks for that version,
    // which is used when the data fits; when it is too small, encoding fails unless `autoExtend`
    // is set, in which case the smallest version that holds the data is used. `mask` -1 chooses
    // the mask with the lowest penalty (the lower number on equal penalties), 0 to 7 applies that
    // mask. With `kanji` set, Shift JIS double-byte characters are encoded as Kanji; otherwise
    // every byte that is not numeric or alphanumeric is an 8-bit byte (texts in a local 8-bit
    // encoding such as Windows-1251 are never mistaken for Shift JIS).
    // Returns false, leaving no symbol, for an empty source, invalid arguments or data that does
    // not fit version 40 at `level` (or the requested version without automatic extension).
    bool encode(EQrLevel level, int version, bool autoExtend, int mask, const char *source, int length,
                bool kanji = false);

    // The call of the label composition: level M, automatic version with extension, automatic mask,
    // no Kanji. `text` is in the local 8-bit encoding.
    bool encodeLabelText(const char *text, int length);

    // The symbol of the last successful encode (version 0 and size 0 after a failure).
    bool isValid() const { return m_valid; }
    int version() const { return m_valid ? m_matrix.version() : 0; }
    int size() const { return m_valid ? m_matrix.size() : 0; }
    int mask() const { return m_valid ? m_mask : -1; }
    EQrLevel level() const { return m_level; }
    bool isDark(int x, int y) const { return m_valid && m_matrix.isDark(x, y); }
    // Penalty score of the symbol as encoded.
    int penalty() const { return m_valid ? m_matrix.penalty() : 0; }

private:
    int chooseVersion(EQrLevel level, int requested, bool autoExtend, const uint8_t *source, int length, bool kanji);
    bool buildCodewords(EQrLevel level, int version, const uint8_t *source, int length, bool kanji);

    QrSegmenter m_segmenter;
    QrBitBuffer m_bits;
    QrReedSolomon m_reedSolomon;
    QrMatrix m_matrix;
    uint8_t m_ecc[QrTables::MaxBlocks][QrTables::MaxEccPerBlock] = {};
    uint8_t m_codewords[QrTables::MaxCodewords] = {};
    EQrLevel m_level = EQrLevel::M;
    int m_mask = -1;
    bool m_valid = false;
};
