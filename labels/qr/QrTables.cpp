#include "labels/qr/QrTables.h"

namespace {

// Error correction codewords per block, by level (L, M, Q, H) and version (index 0 unused).
constexpr signed char kEccPerBlock[4][41] = {
    {-1, 7, 10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {-1, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {-1, 13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {-1, 17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};

// Error correction blocks, by level (L, M, Q, H) and version (index 0 unused).
constexpr signed char kBlocks[4][41] = {
    {-1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {-1, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {-1, 1, 1, 2, 2, 4, 4, 6, 6, 8, 8, 8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {-1, 1, 1, 2, 4, 4, 4, 5, 6, 8, 8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

// Character count indicator lengths by mode (numeric, alphanumeric, byte, Kanji) and version group.
constexpr signed char kCharCountBits[4][3] = {
    {10, 12, 14},
    {9, 11, 13},
    {8, 16, 16},
    {8, 10, 12},
};

constexpr char kAlphanumeric[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// Remainder of `value` (already shifted left by the degree) divided by `generator`, over GF(2).
int bchRemainder(int value, int generator, int generatorDegree, int valueBits)
{
    for (int bit = valueBits - 1; bit >= generatorDegree; --bit) {
        if (value & (1 << bit))
            value ^= generator << (bit - generatorDegree);
    }
    return value;
}

} // namespace

bool QrTables::isValidLevel(EQrLevel level)
{
    const int l = static_cast<int>(level);
    return l >= 0 && l <= 3;
}

int QrTables::rawDataModules(int version)
{
    // All modules minus finders with separators, timing patterns, format information and the dark module.
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int alignments = version / 7 + 2;
        modules -= (25 * alignments - 10) * alignments - 55;   // alignment patterns, minus timing overlap
        if (version >= 7)
            modules -= 36;   // two version information blocks
    }
    return modules;
}

int QrTables::eccCodewordsPerBlock(int version, EQrLevel level)
{
    return kEccPerBlock[static_cast<int>(level)][version];
}

int QrTables::blockCount(int version, EQrLevel level)
{
    return kBlocks[static_cast<int>(level)][version];
}

int QrTables::dataCodewords(int version, EQrLevel level)
{
    return totalCodewords(version) - eccCodewordsPerBlock(version, level) * blockCount(version, level);
}

int QrTables::alignmentPositions(int version, int positions[MaxAlignmentPositions])
{
    if (version < 2)
        return 0;
    const int count = version / 7 + 2;
    const int last = size(version) - 7;
    // Equal even steps from the last position back towards 6; version 32 is the one exception.
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    positions[0] = 6;
    for (int i = count - 1, pos = last; i >= 1; --i, pos -= step)
        positions[i] = pos;
    return count;
}

int QrTables::charCountBits(EQrMode mode, int group)
{
    return kCharCountBits[static_cast<int>(mode)][group];
}

int QrTables::modeIndicator(EQrMode mode)
{
    switch (mode) {
    case EQrMode::Numeric: return 0x1;
    case EQrMode::Alphanumeric: return 0x2;
    case EQrMode::Byte: return 0x4;
    case EQrMode::Kanji: return 0x8;
    }
    return 0;
}

int QrTables::formatLevelBits(EQrLevel level)
{
    switch (level) {
    case EQrLevel::L: return 1;
    case EQrLevel::M: return 0;
    case EQrLevel::Q: return 3;
    case EQrLevel::H: return 2;
    }
    return 0;
}

int QrTables::formatBits(EQrLevel level, int mask)
{
    const int data = (formatLevelBits(level) << 3) | mask;
    const int remainder = bchRemainder(data << 10, 0x537, 10, 15);
    return ((data << 10) | remainder) ^ 0x5412;
}

int QrTables::versionBits(int version)
{
    const int remainder = bchRemainder(version << 12, 0x1F25, 12, 18);
    return (version << 12) | remainder;
}

int QrTables::alphanumericValue(unsigned char c)
{
    for (int i = 0; i < 45; ++i) {
        if (static_cast<unsigned char>(kAlphanumeric[i]) == c)
            return i;
    }
    return -1;
}
