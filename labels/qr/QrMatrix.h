#pragma once

#include "labels/qr/EQrLevel.h"
#include "labels/qr/QrTables.h"

#include <cstdint>

// The module matrix of one symbol in a fixed area of the largest size: function patterns,
// format and version information, data placement, masks and the penalty score of a masked
// symbol. x is the column, y the row, (0, 0) the top-left module.
class QrMatrix
{
public:
    // Clears the matrix to `version`'s size and draws every function pattern (finders,
    // separators, timing, alignment, the dark module, version information; the format
    // information areas are reserved).
    void reset(int version);

    // Places the codewords in the zigzag order; remainder bits stay light.
    void placeCodewords(const uint8_t *codewords, int count);

    // Inverts the data modules selected by `mask` (0 to 7); applying it twice undoes it.
    void applyMask(int mask);
    // Replaces mask `from` by mask `to` in one pass (-1: no mask).
    void changeMask(int from, int to);

    // Writes both copies of the format information for `level` and `mask`.
    void drawFormat(EQrLevel level, int mask);

    // Penalty of the whole symbol: runs of five or more equal modules (3 + extra length),
    // 2 x 2 blocks of one colour (3 each), finder-like 1:1:3:1:1 patterns with four light
    // modules before or after them (40 each; the light area around the symbol counts as light),
    // and 10 for each full 5 % step of the dark share away from 50 %.
    int penalty() const;

    int version() const { return m_version; }
    int size() const { return m_size; }
    bool isDark(int x, int y) const { return (m_modules[y * QrTables::MaxSize + x] & Dark) != 0; }
    bool isFunction(int x, int y) const { return (m_modules[y * QrTables::MaxSize + x] & Function) != 0; }

private:
    enum : uint8_t { Dark = 1, Function = 2 };

    void setFunction(int x, int y, bool dark);
    void drawFinder(int centreX, int centreY);
    void drawAlignment(int centreX, int centreY);
    void drawVersion();
    // Rows (true) or columns (false).
    template <bool rows>
    int linePenalty() const;

    uint8_t m_modules[QrTables::MaxSize * QrTables::MaxSize] = {};
    int m_version = 0;
    int m_size = 0;
};
