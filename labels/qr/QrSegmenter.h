#pragma once

#include "labels/qr/EQrMode.h"
#include "labels/qr/QrTables.h"

#include <cstdint>

class QrBitBuffer;

// Splits a source into mode segments so that its bit stream is as short as the cost model
// allows, for the character count lengths of one version group. The choice is a shortest-path
// search over the source with one state per mode (costs counted in sixths of a bit so that
// numeric and alphanumeric characters have whole costs); a new segment pays its mode indicator
// and character count. The result is one mode per source byte, held in fixed arrays.
class QrSegmenter
{
public:
    static constexpr int NoFit = -1;

    // Segments `source` (length 1 to QrTables::MaxSourceLength) for `group` (0: versions 1-9,
    // 1: 10-26, 2: 27-40) and returns the exact length of the resulting bit stream, or NoFit when
    // a segment would not fit its character count field. Kanji segments are used only when
    // `kanji` is set: Shift JIS pairs are then taken as Kanji characters.
    int segment(const uint8_t *source, int length, int group, bool kanji);

    // Appends the segments found by the last segment() call to `bits`; false when the buffer's
    // limit is reached.
    bool write(QrBitBuffer &bits) const;

    // Mode of the source byte at `index` after the last segment() call.
    EQrMode modeAt(int index) const { return static_cast<EQrMode>(m_modes[index]); }

    // A Shift JIS double-byte character in the ranges 0x8140-0x9FFC or 0xE040-0xEBBF.
    static bool isKanjiPair(uint8_t first, uint8_t second);
    // The 13-bit value of a Kanji character.
    static unsigned kanjiValue(uint8_t first, uint8_t second);
    // Data bits of `count` characters (Kanji: bytes) in `mode`.
    static int dataBits(EQrMode mode, int count);

private:
    static constexpr int Modes = 4;

    const uint8_t *m_source = nullptr;
    int m_length = 0;
    int m_group = 0;
    // For each position after the first i bytes and each mode that ends there: the mode before.
    uint8_t m_previous[QrTables::MaxSourceLength + 1][Modes] = {};
    uint8_t m_modes[QrTables::MaxSourceLength] = {};
};
