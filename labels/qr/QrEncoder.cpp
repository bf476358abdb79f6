/*
 * Turns a byte string into a finished symbol using fixed member buffers. encode checks the
 * arguments, chooseVersion picks a size, buildCodewords fills m_codewords with data and error
 * correction, and m_matrix places and masks them. The steps share state, so their order matters:
 * write emits what the latest segment call found. m_valid goes false first and true last, so an
 * early return leaves no symbol visible.
 */
#include "labels/qr/QrEncoder.h"

namespace {

bool fits(int bits, int version, EQrLevel level)
{
    return bits != QrSegmenter::NoFit && bits <= QrTables::dataCodewords(version, level) * 8;
}

} // namespace

bool QrEncoder::encodeLabelText(const char *text, int length)
{
    return encode(EQrLevel::M, AutoVersion, true, AutoMask, text, length, false);
}

int QrEncoder::chooseVersion(EQrLevel level, int requested, bool autoExtend, const uint8_t *source, int length,
                             bool kanji)
{
    // The smallest version that holds the data, trying the character count lengths of each
    // version group in turn.
    int found = 0;
    // Character count fields widen from group to group, so the bit length is recomputed for each;
    // going upwards makes the first fit the smallest.
    for (int group = 0; group < 3 && found == 0; ++group) {
        const int bits = m_segmenter.segment(source, length, group, kanji);
        for (int v = QrTables::groupFirstVersion(group); v <= QrTables::groupLastVersion(group); ++v) {
            if (fits(bits, v, level)) {
                found = v;
                break;
            }
        }
    }
    if (found == 0)
        return 0;
    if (requested == AutoVersion)
        return found;
    if (requested >= found)
        return requested;
    return autoExtend ? found : 0;
}

bool QrEncoder::buildCodewords(EQrLevel level, int version, const uint8_t *source, int length, bool kanji)
{
    const int dataCodewords = QrTables::dataCodewords(version, level);
    const int capacity = dataCodewords * 8;

    // The segments may have been found for another version group: segment again for this one.
    const int bits = m_segmenter.segment(source, length, QrTables::versionGroup(version), kanji);
    if (!fits(bits, version, level))
        return false;

    m_bits.reset(capacity);
    if (!m_segmenter.write(m_bits))
        return false;
    // The terminator is four zero bits, cut short when fewer remain: with 2 bits left, only 2 are
    // added.
    const int terminator = capacity - m_bits.bitCount() < 4 ? capacity - m_bits.bitCount() : 4;
    if (!m_bits.append(0, terminator))
        return false;
    // Zeros up to the byte boundary always fit, because capacity is a multiple of 8.
    if (m_bits.bitCount() % 8 != 0 && !m_bits.append(0, 8 - m_bits.bitCount() % 8))
        return false;
    // Pad bytes alternate 0xEC and 0x11: the XOR turns each into the other.
    for (unsigned pad = 0xEC; m_bits.bitCount() < capacity; pad ^= 0xEC ^ 0x11) {
        if (!m_bits.append(pad, 8))
            return false;
    }

    // Blocks: the short ones first, the long ones hold one data codeword more.
    const int blocks = QrTables::blockCount(version, level);
    const int eccPerBlock = QrTables::eccCodewordsPerBlock(version, level);
    const int total = QrTables::totalCodewords(version);
    // Example: 134 codewords in 4 blocks with 18 for correction give 134 % 4 = 2 long blocks and 2
    // short ones; short blocks hold 33 - 18 = 15 data codewords, long ones 16.
    const int shortBlocks = blocks - total % blocks;
    const int shortData = total / blocks - eccPerBlock;
    if (!m_reedSolomon.setDegree(eccPerBlock))
        return false;

    const uint8_t *data = m_bits.bytes();
    int offset = 0;
    for (int b = 0; b < blocks; ++b) {
        const int length = shortData + (b < shortBlocks ? 0 : 1);
        m_reedSolomon.remainder(data + offset, length, m_ecc[b]);
        offset += length;
    }

    int out = 0;
    // Interleaves by taking one codeword from each block in turn; the last pass, i == shortData,
    // finds one only in the long blocks.
    for (int i = 0; i <= shortData; ++i) {
        int blockStart = 0;
        for (int b = 0; b < blocks; ++b) {
            const int length = shortData + (b < shortBlocks ? 0 : 1);
            if (i < length)
                m_codewords[out++] = data[blockStart + i];
            blockStart += length;
        }
    }
    for (int i = 0; i < eccPerBlock; ++i) {
        for (int b = 0; b < blocks; ++b)
            m_codewords[out++] = m_ecc[b][i];
    }
    return out == total;
}

bool QrEncoder::encode(EQrLevel level, int version, bool autoExtend, int mask, const char *source, int length,
                       bool kanji)
{
    m_valid = false;
    m_mask = -1;
    m_level = level;
    if (!source || !QrTables::isValidLevel(level) || version < 0 || version > QrTables::MaxVersion || mask < -1
        || mask > 7 || length < 0)
        return false;
    if (length == 0) {
        // Up to the terminating zero, but never further than the longest source that can fit.
        while (length <= QrTables::MaxSourceLength && source[length] != '\0')
            ++length;
    }
    // The scan above can stop one past the maximum, so an overlong string is refused here, not
    // truncated.
    if (length == 0 || length > QrTables::MaxSourceLength)
        return false;

    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(source);
    const int chosen = chooseVersion(level, version, autoExtend, bytes, length, kanji);
    if (chosen == 0 || !buildCodewords(level, chosen, bytes, length, kanji))
        return false;

    // Function patterns must be drawn first, since placement skips the modules they occupy.
    m_matrix.reset(chosen);
    m_matrix.placeCodewords(m_codewords, QrTables::totalCodewords(chosen));

    int applied = -1;
    if (mask == AutoMask) {
        int bestPenalty = 0;
        for (int m = 0; m < 8; ++m) {
            m_matrix.changeMask(applied, m);
            applied = m;
            // Format modules count in the penalty, so each candidate is scored with its own format
            // bits.
            m_matrix.drawFormat(level, m);
            const int p = m_matrix.penalty();
            // mask is still AutoMask only for the first candidate, which is therefore accepted
            // whatever its score.
            if (mask == AutoMask || p < bestPenalty) {
                bestPenalty = p;
                mask = m;
            }
        }
    }
    // After the trials mask 7 is still applied and is swapped for the winner; for a requested
    // mask, applied is -1 and the mask goes onto bare data.
    m_matrix.changeMask(applied, mask);
    m_matrix.drawFormat(level, mask);
    m_mask = mask;
    m_valid = true;
    return true;
}
