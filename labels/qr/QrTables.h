#pragma once

#include "labels/qr/EQrLevel.h"
#include "labels/qr/EQrMode.h"

// The fixed parameters of QR Code Model 2 symbols (ISO/IEC 18004): sizes, codeword counts,
// error correction block structure, alignment pattern positions and character count lengths.
class QrTables
{
public:
    static constexpr int MinVersion = 1;
    static constexpr int MaxVersion = 40;
    static constexpr int MaxSize = 4 * MaxVersion + 17;        // 177 modules
    static constexpr int MaxCodewords = 3706;                  // all codewords of version 40
    static constexpr int MaxDataCodewords = 2956;              // version 40, level L
    static constexpr int MaxDataBits = MaxDataCodewords * 8;   // 23648
    static constexpr int MaxBlocks = 81;                       // version 40, level H
    static constexpr int MaxEccPerBlock = 30;
    static constexpr int MaxAlignmentPositions = 7;
    // The longest source that can fit any symbol: 7089 digits in version 40 at level L.
    static constexpr int MaxSourceLength = 7089;

    static bool isValidVersion(int version) { return version >= MinVersion && version <= MaxVersion; }
    static bool isValidLevel(EQrLevel level);

    // Modules per side: 4 v + 17.
    static int size(int version) { return 4 * version + 17; }
    // Modules left for data and error correction codewords once the function patterns,
    // format and version information are placed (remainder bits included).
    static int rawDataModules(int version);
    // Data plus error correction codewords.
    static int totalCodewords(int version) { return rawDataModules(version) / 8; }
    static int eccCodewordsPerBlock(int version, EQrLevel level);
    static int blockCount(int version, EQrLevel level);
    static int dataCodewords(int version, EQrLevel level);

    // Fills `positions` with the row/column coordinates of the alignment pattern centres
    // and returns how many there are (0 for version 1, at most 7).
    static int alignmentPositions(int version, int positions[MaxAlignmentPositions]);

    // Versions 1-9, 10-26 and 27-40 share their character count lengths.
    static int versionGroup(int version) { return version <= 9 ? 0 : version <= 26 ? 1 : 2; }
    static int groupFirstVersion(int group) { return group == 0 ? 1 : group == 1 ? 10 : 27; }
    static int groupLastVersion(int group) { return group == 0 ? 9 : group == 1 ? 26 : 40; }
    static int charCountBits(EQrMode mode, int group);
    static int modeIndicator(EQrMode mode);

    // The two bits of the format information that name the level (L 01, M 00, Q 11, H 10).
    static int formatLevelBits(EQrLevel level);
    // The 15 format information bits for a level and a mask, BCH protected and masked with 0x5412.
    static int formatBits(EQrLevel level, int mask);
    // The 18 version information bits (versions 7 and above), BCH protected.
    static int versionBits(int version);

    // Index of a byte in the alphanumeric set "0-9A-Z $%*+-./:", or -1.
    static int alphanumericValue(unsigned char c);
};
