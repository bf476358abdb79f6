#include "labels/qr/QrMatrix.h"

namespace {

int absolute(int v)
{
    return v < 0 ? -v : v;
}

int maximum(int a, int b)
{
    return a > b ? a : b;
}

bool maskSelects(int mask, int x, int y)
{
    switch (mask) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return (y / 2 + x / 3) % 2 == 0;
    case 5: return (x * y) % 2 + (x * y) % 3 == 0;
    case 6: return ((x * y) % 2 + (x * y) % 3) % 2 == 0;
    case 7: return ((x + y) % 2 + (x * y) % 3) % 2 == 0;
    }
    return false;
}

// Bit m of (y * MaxSize + x) is set when mask m selects the module (x, y); filled once.
const uint8_t *maskTable()
{
    static uint8_t table[QrTables::MaxSize * QrTables::MaxSize];
    static const bool filled = [] {
        for (int y = 0; y < QrTables::MaxSize; ++y) {
            for (int x = 0; x < QrTables::MaxSize; ++x) {
                uint8_t bits = 0;
                for (int m = 0; m < 8; ++m)
                    bits = uint8_t(bits | (maskSelects(m, x, y) ? 1u << m : 0u));
                table[y * QrTables::MaxSize + x] = bits;
            }
        }
        return true;
    }();
    (void)filled;
    return table;
}

} // namespace

void QrMatrix::setFunction(int x, int y, bool dark)
{
    m_modules[y * QrTables::MaxSize + x] = static_cast<uint8_t>(Function | (dark ? Dark : 0));
}

void QrMatrix::drawFinder(int centreX, int centreY)
{
    // The 7 x 7 finder and its light separator, clipped to the symbol.
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const int x = centreX + dx;
            const int y = centreY + dy;
            if (x < 0 || y < 0 || x >= m_size || y >= m_size)
                continue;
            const int ring = maximum(absolute(dx), absolute(dy));
            setFunction(x, y, ring != 2 && ring != 4);
        }
    }
}

void QrMatrix::drawAlignment(int centreX, int centreY)
{
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx)
            setFunction(centreX + dx, centreY + dy, maximum(absolute(dx), absolute(dy)) != 1);
    }
}

void QrMatrix::drawVersion()
{
    if (m_version < 7)
        return;
    const int bits = QrTables::versionBits(m_version);
    for (int i = 0; i < 18; ++i) {
        const bool dark = (bits >> i) & 1;
        const int a = m_size - 11 + i % 3;
        const int b = i / 3;
        setFunction(a, b, dark);   // left of the top-right finder
        setFunction(b, a, dark);   // above the bottom-left finder
    }
}

void QrMatrix::reset(int version)
{
    m_version = version;
    m_size = QrTables::size(version);
    for (int y = 0; y < m_size; ++y) {
        uint8_t *row = m_modules + y * QrTables::MaxSize;
        for (int x = 0; x < m_size; ++x)
            row[x] = 0;
    }

    for (int i = 0; i < m_size; ++i) {
        setFunction(6, i, i % 2 == 0);
        setFunction(i, 6, i % 2 == 0);
    }
    drawFinder(3, 3);
    drawFinder(m_size - 4, 3);
    drawFinder(3, m_size - 4);

    int positions[QrTables::MaxAlignmentPositions];
    const int count = QrTables::alignmentPositions(version, positions);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            const bool onFinder = (i == 0 && j == 0) || (i == 0 && j == count - 1) || (i == count - 1 && j == 0);
            if (!onFinder)
                drawAlignment(positions[i], positions[j]);
        }
    }

    drawFormat(EQrLevel::M, 0);   // reserves the format areas and draws the dark module
    drawVersion();
}

void QrMatrix::drawFormat(EQrLevel level, int mask)
{
    const int bits = QrTables::formatBits(level, mask);
    auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };

    // Around the top-left finder.
    for (int i = 0; i <= 5; ++i)
        setFunction(8, i, bit(i));
    setFunction(8, 7, bit(6));
    setFunction(8, 8, bit(7));
    setFunction(7, 8, bit(8));
    for (int i = 9; i < 15; ++i)
        setFunction(14 - i, 8, bit(i));

    // Below the top-right finder and beside the bottom-left one.
    for (int i = 0; i < 8; ++i)
        setFunction(m_size - 1 - i, 8, bit(i));
    for (int i = 8; i < 15; ++i)
        setFunction(8, m_size - 15 + i, bit(i));
    setFunction(8, m_size - 8, true);
}

void QrMatrix::placeCodewords(const uint8_t *codewords, int count)
{
    const int totalBits = count * 8;
    int bit = 0;
    // Column pairs from the right edge, skipping the vertical timing column, alternately upwards
    // and downwards.
    for (int right = m_size - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5;
        const bool upwards = ((right + 1) & 2) == 0;
        for (int step = 0; step < m_size; ++step) {
            const int y = upwards ? m_size - 1 - step : step;
            for (int j = 0; j < 2; ++j) {
                const int x = right - j;
                uint8_t &module = m_modules[y * QrTables::MaxSize + x];
                if (module & Function)
                    continue;
                bool dark = false;
                if (bit < totalBits)
                    dark = ((codewords[bit >> 3] >> (7 - (bit & 7))) & 1) != 0;
                module = dark ? Dark : 0;
                ++bit;
            }
        }
    }
}

void QrMatrix::applyMask(int mask)
{
    changeMask(-1, mask);
}

void QrMatrix::changeMask(int from, int to)
{
    const uint8_t *table = maskTable();
    // Bit 0 of (selects >> shift) says whether the mask selects the module; -1 selects nothing.
    const int fromShift = from < 0 ? 8 : from;
    const int toShift = to < 0 ? 8 : to;
    for (int y = 0; y < m_size; ++y) {
        uint8_t *row = m_modules + y * QrTables::MaxSize;
        const uint8_t *selects = table + y * QrTables::MaxSize;
        // Dark flips where exactly one of the two masks selects a module that is not a function module.
        for (int x = 0; x < m_size; ++x) {
            const unsigned bits = selects[x];
            row[x] = uint8_t(row[x] ^ ((((bits >> fromShift) ^ (bits >> toShift)) & ~(unsigned(row[x]) >> 1)) & Dark));
        }
    }
}

template <bool rows>
int QrMatrix::linePenalty() const
{
    // Along every row (or column): runs of five or more equal modules, and finder-like patterns
    // dark-light-dark-dark-dark-light-dark with four light modules before or after them. The line
    // is read with four light modules of the surrounding area on each side.
    //
    // The line is taken as runs of one colour. A finder-like pattern is a dark run of exactly 3
    // between two light runs of exactly 1 (each with a dark run beyond it); the light before holds
    // when the dark run before is exactly 1 long and the light run before that at least 4 (the
    // surrounding area counts), and likewise after.
    constexpr int outside = 4;
    constexpr int stepAlong = rows ? 1 : QrTables::MaxSize;
    constexpr int stepAcross = rows ? QrTables::MaxSize : 1;
    int score = 0;
    int runs[QrTables::MaxSize + 2];
    for (int index = 0; index < m_size; ++index) {
        const uint8_t *module = m_modules + index * stepAcross;
        // Where the colour changes, without a branch per module: the index is written every
        // time and kept only when the colour differs from the one before. runs[0] is light
        // (of length 0 when the line starts dark); colours alternate.
        int changes[QrTables::MaxSize + 1];
        int changeCount = 0;
        unsigned previous = 0;
        for (int i = 0; i < m_size; ++i, module += stepAlong) {
            const unsigned d = *module & Dark;
            changes[changeCount] = i;
            changeCount += int(d ^ previous);
            previous = d;
        }
        const bool dark = previous != 0;
        int count = 0;
        int start = 0;
        for (int c = 0; c <= changeCount; ++c) {
            const int end = c < changeCount ? changes[c] : m_size;
            const int length = end - start;
            runs[count++] = length;
            if (length >= 5)
                score += 3 + (length - 5);
            start = end;
        }
        // The surrounding light area: the first run is light; the last one, when light, too.
        runs[0] += outside;
        if (!dark)
            runs[count - 1] += outside;
        else
            runs[count++] = outside;

        // Dark runs are at odd positions; a finder-like centre needs two runs on each side.
        for (int k = 3; k + 2 < count; k += 2) {
            if (runs[k] != 3 || runs[k - 1] != 1 || runs[k + 1] != 1)
                continue;
            const bool lightBefore = runs[k - 2] == 1 && runs[k - 3] >= 4;
            const bool lightAfter = runs[k + 2] == 1 && k + 3 < count && runs[k + 3] >= 4;
            if (lightBefore || lightAfter)
                score += 40;
        }
    }
    return score;
}

int QrMatrix::penalty() const
{
    int score = linePenalty<true>() + linePenalty<false>();

    int dark = 0;
    int blocks = 0;
    for (int y = 0; y < m_size; ++y) {
        const uint8_t *row = m_modules + y * QrTables::MaxSize;
        const uint8_t *next = row + QrTables::MaxSize;
        for (int x = 0; x < m_size; ++x)
            dark += row[x] & Dark;
        if (y + 1 == m_size)
            break;
        for (int x = 0; x + 1 < m_size; ++x) {
            const unsigned differ = unsigned(row[x] ^ row[x + 1]) | unsigned(row[x] ^ next[x])
                                    | unsigned(row[x] ^ next[x + 1]);
            blocks += int(~differ & Dark);
        }
    }
    score += 3 * blocks;

    const int total = m_size * m_size;
    const int deviation = absolute(dark * 20 - total * 10);   // |dark share - 50 %| in 5 % steps, times total
    score += deviation / total * 10;
    return score;
}
