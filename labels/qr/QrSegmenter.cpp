#include "labels/qr/QrSegmenter.h"

#include "labels/qr/QrBitBuffer.h"

#include <climits>

namespace {

constexpr int kInfinity = INT_MAX / 4;
constexpr uint8_t kStart = 0xFF;

// Cost of one source byte in sixths of a bit: 10/3, 11/2, 8 bits; a Kanji pair costs 13 bits.
constexpr int kByteCost[3] = {20, 33, 48};
constexpr int kKanjiPairCost = 78;

bool isDigit(uint8_t c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool QrSegmenter::isKanjiPair(uint8_t first, uint8_t second)
{
    if (second < 0x40 || second > 0xFC || second == 0x7F)
        return false;
    const unsigned code = (unsigned(first) << 8) | second;
    return (code >= 0x8140 && code <= 0x9FFC) || (code >= 0xE040 && code <= 0xEBBF);
}

unsigned QrSegmenter::kanjiValue(uint8_t first, uint8_t second)
{
    unsigned code = (unsigned(first) << 8) | second;
    code -= code <= 0x9FFC ? 0x8140 : 0xC140;
    return (code >> 8) * 0xC0 + (code & 0xFF);
}

int QrSegmenter::dataBits(EQrMode mode, int count)
{
    switch (mode) {
    case EQrMode::Numeric: return count / 3 * 10 + (count % 3 == 1 ? 4 : count % 3 == 2 ? 7 : 0);
    case EQrMode::Alphanumeric: return count / 2 * 11 + count % 2 * 6;
    case EQrMode::Byte: return count * 8;
    case EQrMode::Kanji: return count / 2 * 13;
    }
    return 0;
}

int QrSegmenter::segment(const uint8_t *source, int length, int group, bool kanji)
{
    m_source = source;
    m_length = 0;
    m_group = group;
    if (!source || length < 1 || length > QrTables::MaxSourceLength || group < 0 || group > 2)
        return NoFit;

    int header[Modes];
    for (int m = 0; m < Modes; ++m)
        header[m] = (4 + QrTables::charCountBits(static_cast<EQrMode>(m), group)) * 6;

    // Costs at positions i, i+1, i+2 in a ring of three rows; position 0 is the start.
    int cost[3][Modes];
    for (auto &row : cost)
        for (int &c : row)
            c = kInfinity;

    for (int i = 0; i < length; ++i) {
        int *here = cost[i % 3];
        int *next = cost[(i + 1) % 3];
        int *afterNext = cost[(i + 2) % 3];
        for (int m = 0; m < Modes; ++m)
            afterNext[m] = kInfinity;

        // The cheapest way to reach position i, whatever its last mode.
        int best = 0;
        uint8_t bestMode = kStart;
        if (i > 0) {
            best = kInfinity;
            for (int m = 0; m < Modes; ++m) {
                if (here[m] < best) {
                    best = here[m];
                    bestMode = static_cast<uint8_t>(m);
                }
            }
        }

        const uint8_t c = source[i];
        const bool allowed[3] = {isDigit(c), QrTables::alphanumericValue(c) >= 0, true};
        for (int m = 0; m < 3; ++m) {
            if (!allowed[m])
                continue;
            int value = best + header[m];
            uint8_t from = bestMode;
            if (i > 0 && here[m] < kInfinity && here[m] <= value) {
                value = here[m];
                from = static_cast<uint8_t>(m);
            }
            next[m] = value + kByteCost[m];
            m_previous[i + 1][m] = from;
        }
        const int k = static_cast<int>(EQrMode::Kanji);
        if (kanji && i + 1 < length && isKanjiPair(c, source[i + 1])) {
            int value = best + header[k];
            uint8_t from = bestMode;
            if (i > 0 && here[k] < kInfinity && here[k] <= value) {
                value = here[k];
                from = static_cast<uint8_t>(k);
            }
            afterNext[k] = value + kKanjiPairCost;
            m_previous[i + 2][k] = from;
        }
        // Modes that cannot take byte i do not end at i+1 (Kanji was reset a step earlier,
        // unless a pair from i-1 ends there).
        for (int m = 0; m < 3; ++m) {
            if (!allowed[m])
                next[m] = kInfinity;
        }
    }

    // Walk back from the cheapest end.
    const int *end = cost[length % 3];
    int mode = 0;
    for (int m = 1; m < Modes; ++m) {
        if (end[m] < end[mode])
            mode = m;
    }
    int pos = length;
    while (pos > 0) {
        const int step = mode == static_cast<int>(EQrMode::Kanji) ? 2 : 1;
        const uint8_t from = m_previous[pos][mode];
        for (int j = pos - step; j < pos; ++j)
            m_modes[j] = static_cast<uint8_t>(mode);
        pos -= step;
        mode = from == kStart ? 0 : from;
    }
    m_length = length;

    // Exact length of the bit stream; equal neighbouring modes are one segment.
    int bits = 0;
    for (int start = 0; start < length;) {
        int stop = start + 1;
        while (stop < length && m_modes[stop] == m_modes[start])
            ++stop;
        const EQrMode segmentMode = static_cast<EQrMode>(m_modes[start]);
        const int ccBits = QrTables::charCountBits(segmentMode, group);
        const int count = stop - start;
        const int characters = segmentMode == EQrMode::Kanji ? count / 2 : count;
        if (characters >= (1 << ccBits))
            return NoFit;
        bits += 4 + ccBits + dataBits(segmentMode, count);
        start = stop;
    }
    return bits;
}

bool QrSegmenter::write(QrBitBuffer &bits) const
{
    const uint8_t *s = m_source;
    for (int start = 0; start < m_length;) {
        int stop = start + 1;
        while (stop < m_length && m_modes[stop] == m_modes[start])
            ++stop;
        const EQrMode mode = static_cast<EQrMode>(m_modes[start]);
        const int count = stop - start;
        const int ccBits = QrTables::charCountBits(mode, m_group);
        if (!bits.append(QrTables::modeIndicator(mode), 4)
            || !bits.append(mode == EQrMode::Kanji ? count / 2 : count, ccBits))
            return false;
        switch (mode) {
        case EQrMode::Numeric:
            for (int i = start; i < stop; i += 3) {
                const int n = stop - i < 3 ? stop - i : 3;
                unsigned value = 0;
                for (int j = 0; j < n; ++j)
                    value = value * 10 + unsigned(s[i + j] - '0');
                if (!bits.append(value, n == 3 ? 10 : n == 2 ? 7 : 4))
                    return false;
            }
            break;
        case EQrMode::Alphanumeric:
            for (int i = start; i < stop; i += 2) {
                if (stop - i >= 2) {
                    const unsigned value = unsigned(QrTables::alphanumericValue(s[i])) * 45
                        + unsigned(QrTables::alphanumericValue(s[i + 1]));
                    if (!bits.append(value, 11))
                        return false;
                } else if (!bits.append(unsigned(QrTables::alphanumericValue(s[i])), 6)) {
                    return false;
                }
            }
            break;
        case EQrMode::Byte:
            for (int i = start; i < stop; ++i) {
                if (!bits.append(s[i], 8))
                    return false;
            }
            break;
        case EQrMode::Kanji:
            for (int i = start; i + 1 < stop; i += 2) {
                if (!bits.append(kanjiValue(s[i], s[i + 1]), 13))
                    return false;
            }
            break;
        }
        start = stop;
    }
    return true;
}
