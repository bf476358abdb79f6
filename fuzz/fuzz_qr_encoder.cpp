// libFuzzer harness: the QR Code encoder's inputs, as the label and the command line give them.
//   byte 0  bits 0-1 level, bit 2 Kanji, bit 3 automatic extension, bit 4 the label's call,
//           bit 5 the source given by its terminating zero (length 0)
//   byte 1  version, -2 to 45 (0 automatic; outside 0 to 40 refused)
//   byte 2  mask, -2 to 8 (-1 automatic; outside -1 to 7 refused)
//   rest    the source
//
// Checked: invalid arguments and sources that fit no symbol are refused; a symbol has the size of
// its version, the version asked for (or, extended or automatic, the smallest that holds the data),
// the mask asked for, its finder patterns and dark module; a source given by its terminating zero
// encodes as the same bytes given by length, and is never read past the longest source; the
// label's call is the encode it names.
#include "labels/qr/QrEncoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

QrEncoder &encoder(int which)
{
    static QrEncoder encoders[2];
    return encoders[which];
}

bool sameSymbol(const QrEncoder &a, const QrEncoder &b)
{
    if (a.isValid() != b.isValid() || a.version() != b.version() || a.mask() != b.mask())
        return false;
    for (int y = 0; y < a.size(); ++y)
        for (int x = 0; x < a.size(); ++x)
            if (a.isDark(x, y) != b.isDark(x, y))
                return false;
    return true;
}

void checkSymbol(const QrEncoder &qr, int version, bool autoExtend, int mask)
{
    const int v = qr.version();
    const int n = qr.size();
    if (v < 1 || v > QrTables::MaxVersion || n != 17 + 4 * v || qr.mask() < 0 || qr.mask() > 7)
        __builtin_trap();
    if ((version > 0 && v < version) || (version > 0 && !autoExtend && v != version) || (mask >= 0 && qr.mask() != mask))
        __builtin_trap();
    // Finder patterns: dark outer ring, light ring, dark centre; the dark module beside the lower one.
    const int corners[3][2] = {{0, 0}, {n - 7, 0}, {0, n - 7}};
    for (const auto &c : corners)
        if (!qr.isDark(c[0], c[1]) || !qr.isDark(c[0] + 6, c[1] + 6) || qr.isDark(c[0] + 1, c[1] + 1) ||
            !qr.isDark(c[0] + 3, c[1] + 3))
            __builtin_trap();
    if (!qr.isDark(8, n - 8))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const EQrLevel level = EQrLevel(data[0] & 3);
    const bool kanji = data[0] & 4;
    const bool autoExtend = data[0] & 8;
    const bool label = data[0] & 16;
    const bool byZero = data[0] & 32;
    const int version = data[1] % 48 - 2;
    const int mask = data[2] % 11 - 2;
    const char *source = reinterpret_cast<const char *>(data + 3);
    const int length = int(size - 3);

    QrEncoder &qr = encoder(0);
    QrEncoder &other = encoder(1);
    // A length of 0 names a source ended by a zero byte: only the zero-ended case below passes one.
    if (label) {
        if (length == 0)
            return 0;
        const bool ok = qr.encodeLabelText(source, length);
        const bool same = other.encode(EQrLevel::M, QrEncoder::AutoVersion, true, QrEncoder::AutoMask, source, length);
        if (ok != same || !sameSymbol(qr, other))
            __builtin_trap();
        if (ok)
            checkSymbol(qr, 0, true, -1);
        return 0;
    }

    const bool argsValid = version >= 0 && version <= QrTables::MaxVersion && mask >= -1 && mask <= 7;
    bool ok = false;
    if (byZero) {
        // The source up to its first zero byte, then a zero.
        const std::vector<char> terminated(source, source + std::min(length, int(strnlen(source, size_t(length)))));
        std::vector<char> copy(terminated);
        copy.push_back('\0');
        ok = qr.encode(level, version, autoExtend, mask, copy.data(), 0, kanji);
        const bool byLength = other.encode(level, version, autoExtend, mask, copy.data(), int(terminated.size()), kanji);
        if (ok != byLength || !sameSymbol(qr, other))
            __builtin_trap();

        // A source with no zero within the longest that fits is refused, read no further.
        if (length > 0) {
            std::vector<char> endless(QrTables::MaxSourceLength + 1);
            for (size_t i = 0; i < endless.size(); ++i)
                endless[i] = char(source[i % size_t(length)] ? source[i % size_t(length)] : '0');
            if (qr.encode(level, version, autoExtend, mask, endless.data(), 0, kanji) || qr.isValid())
                __builtin_trap();
        }
        return 0;
    }

    if (length == 0)
        return 0;
    ok = qr.encode(level, version, autoExtend, mask, source, length, kanji);
    if (ok && (!argsValid || length > QrTables::MaxSourceLength))
        __builtin_trap();
    if (!ok) {
        if (qr.isValid() || qr.size() != 0 || qr.version() != 0)
            __builtin_trap();
        return 0;
    }
    checkSymbol(qr, version, autoExtend, mask);
    // The version chosen or extended to is the smallest that holds the data.
    if ((version == 0 || autoExtend) && qr.version() > std::max(version, 1) &&
        other.encode(level, qr.version() - 1, false, mask, source, length, kanji))
        __builtin_trap();
    return 0;
}
