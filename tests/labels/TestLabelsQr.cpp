// QR Code encoder: checked against qrencode (same version, level and mask give the same matrix),
// against a reader (zbarimg), against the capacities of the symbol versions, and against a penalty
// score computed here independently of the encoder.

#include "QrReferenceTools.h"
#include "QrTestSymbol.h"

#include "labels/qr/QrBitBuffer.h"
#include "labels/qr/QrEncoder.h"
#include "labels/qr/QrSegmenter.h"
#include "labels/qr/QrTables.h"

#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <memory>
#include <thread>

// Encodes texts and compares the matrix, version and penalty with values obtained without
// QrEncoder: qrencode's matrix, zbarimg's reading, and bit counts derived from the field widths of
// the format. The helpers at the top build reproducible texts that fill a version exactly or by a
// known share. Many tests feed them to one encoder held in m_encoder; a new encode() call replaces
// its symbol, so a test that needs an earlier result copies it into a QrTestSymbol first. Where
// two symbols must agree, the mask or version is read from one and forced on the other.
Q_DECLARE_METATYPE(EQrLevel)

namespace {

// The rows carry levels as letters because the calls to qrencode and readFormat() use letters as
// well. M has no case of its own: it shares the default with any unlisted letter.
EQrLevel levelFromLetter(char letter)
{
    switch (letter) {
    case 'L': return EQrLevel::L;
    case 'Q': return EQrLevel::Q;
    case 'H': return EQrLevel::H;
    default: return EQrLevel::M;
    }
}

// Deterministic test text of `length` bytes drawn from `alphabet`.
QByteArray patternText(const QByteArray &alphabet, int length, unsigned seed)
{
    // The arithmetic is unsigned, so overflow wraps around as defined and a seed gives the same
    // text on every run.
    QByteArray text(length, '\0');
    unsigned state = seed * 2654435761u + 12345u;
    for (int i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so the index is taken from
        // bit 16 upwards. The alphabet must not be empty, or the remainder would divide by zero.
        text[i] = alphabet.at(int((state >> 16) % unsigned(alphabet.size())));
    }
    return text;
}

const QByteArray kDigits("0123456789");
// The alphanumeric set without digits, so that no reader of the text would split off numeric runs.
const QByteArray kAlphanumeric("ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:");

// Bytes outside the numeric and alphanumeric sets: lower-case letters, other punctuation and the
// upper half (where Windows-1251 puts Cyrillic letters).
QByteArray eightBitAlphabet()
{
    QByteArray a("abcdefghijklmnopqrstuvwxyz!\"#&'(),;<=>?@[\\]^_`{|}~");
    // The counter is an int because a byte would wrap from 0xFF to 0 and the loop would not end.
    for (int c = 0xA0; c <= 0xFF; ++c)
        a.append(char(c));
    return a;
}

// Shift JIS Kanji characters from the first range (lead bytes 0x89-0x97).
QByteArray kanjiText(int characters, unsigned seed)
{
    QByteArray text;
    unsigned state = seed + 7u;
    for (int i = 0; i < characters; ++i) {
        state = state * 1103515245u + 12345u;
        // Lead bytes run from 0x89 to 0x89 + 14 = 0x97, trail bytes from 0x40 to 0x40 + 0xBC =
        // 0xFC. Shift JIS has no second byte 0x7F, so that value is moved to 0x80.
        const int lead = 0x89 + int((state >> 16) % 15u);
        int trail = 0x40 + int((state >> 8) % 0xBDu);
        if (trail == 0x7F)
            trail = 0x80;
        text.append(char(lead)).append(char(trail));
    }
    return text;
}

// Largest number of characters of one mode that fits `version` at `level` as a single segment.
int singleSegmentCapacity(const QByteArray &mode, int version, EQrLevel level)
{
    // Works back from the data bits of the symbol. At version 1-M these are 128; a 4-bit mode
    // indicator and a 10-bit count leave 114 for digits, which is eleven groups of three and 4
    // bits for one more: 34 digits.
    const int bits = QrTables::dataCodewords(version, level) * 8;
    // The character count gets wider at versions 10 and 27, so the same text has a different
    // header in each of the three groups.
    const int group = version <= 9 ? 0 : version <= 26 ? 1 : 2;
    int header = 4;
    if (mode == "numeric")
        header += QList<int>{10, 12, 14}.at(group);
    else if (mode == "alphanumeric")
        header += QList<int>{9, 11, 13}.at(group);
    else if (mode == "8bit")
        header += QList<int>{8, 16, 16}.at(group);
    else
        header += QList<int>{8, 10, 12}.at(group);
    const int room = bits - header;
    // Three digits take 10 bits, two left over take 7 and a single one takes 4, so the remainder
    // decides whether two, one or no digit still fits.
    if (mode == "numeric")
        return room / 10 * 3 + (room % 10 >= 7 ? 2 : room % 10 >= 4 ? 1 : 0);
    // A pair takes 11 bits and a lone last character 6. With 115 bits of room there are ten pairs
    // and 5 bits to spare, too few for another: 20 characters.
    if (mode == "alphanumeric")
        return room / 11 * 2 + (room % 11 >= 6 ? 1 : 0);
    if (mode == "8bit")
        return room / 8;
    return room / 13;   // Kanji characters
}

// `characters` is also the length in bytes except for Kanji, where the text comes out twice as
// long. A mode name that is not listed gives Kanji, as it does in singleSegmentCapacity().
QByteArray textForMode(const QByteArray &mode, int characters, unsigned seed)
{
    if (mode == "numeric")
        return patternText(kDigits, characters, seed);
    if (mode == "alphanumeric")
        return patternText(kAlphanumeric, characters, seed);
    if (mode == "8bit")
        return patternText(eightBitAlphabet(), characters, seed);
    return kanjiText(characters, seed);
}

// ---- Penalty score, written from the rules of ISO/IEC 18004 and independent of the encoder ----
//  N1: each run of 5 + i equal modules in a row or column scores 3 + i.
//  N2: each 2 x 2 block of equal modules scores 3.
//  N3: each 1:1:3:1:1 dark-light-dark-light-dark pattern in a row or column with a light area of
//      4 modules before or after it scores 40 (the area outside the symbol is light).
//  N4: 10 for each full 5 % step of the dark share away from 50 %.
int referencePenalty(const QrTestSymbol &symbol)
{
    // Rows and columns become strings of the same form, so the rules for runs and for the
    // dark-light pattern are written once and applied to all 2n lines.
    const int n = symbol.size();
    QStringList lines;
    for (int y = 0; y < n; ++y)
        lines << QString::fromLatin1(symbol.rows().at(y));
    for (int x = 0; x < n; ++x) {
        QString column;
        for (int y = 0; y < n; ++y)
            column.append(symbol.dark(x, y) ? QLatin1Char('1') : QLatin1Char('0'));
        lines << column;
    }

    int score = 0;
    // The quantifiers are greedy, so one match covers a whole run: seven equal modules are one
    // match and score 3 + 2 = 5.
    const QRegularExpression runs(QStringLiteral("0{5,}|1{5,}"));
    for (const QString &line : qAsConst(lines)) {
        auto it = runs.globalMatch(line);
        while (it.hasNext())
            score += 3 + it.next().capturedLength() - 5;

        // The zeros stand for the light area outside. They also keep the lookups in range: the
        // pattern begins with a 1, so it is found at index 4 at the earliest. The run rule uses
        // the bare line, since outside modules must not lengthen a run.
        const QString padded = QStringLiteral("0000") + line + QStringLiteral("0000");
        // The search resumes one position further and not behind the match, because patterns can
        // share modules: 10111011101 holds one at 0 and another at 4.
        for (int at = padded.indexOf(QLatin1String("1011101")); at >= 0;
             at = padded.indexOf(QLatin1String("1011101"), at + 1)) {
            if (padded.mid(at - 4, 4) == QLatin1String("0000") || padded.mid(at + 7, 4) == QLatin1String("0000"))
                score += 40;
        }
    }

    int dark = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            dark += symbol.dark(x, y) ? 1 : 0;
            // Each module is tried as the top-left corner of a block, so blocks overlap: a solid 3
            // x 3 area holds four and scores 12. The last row and column cannot start one.
            if (x + 1 < n && y + 1 < n) {
                const int sum = symbol.dark(x, y) + symbol.dark(x + 1, y) + symbol.dark(x, y + 1)
                    + symbol.dark(x + 1, y + 1);
                if (sum == 0 || sum == 4)
                    score += 3;
            }
        }
    }
    const double percent = 100.0 * dark / (n * n);
    // In a symbol of 25 x 25, 250 dark modules are exactly 40 %, two full steps from the middle.
    // The small addend keeps such a quotient from being floored to one step if it comes out a hair
    // below 2.
    score += 10 * int(std::floor(std::abs(percent - 50.0) / 5.0 + 1e-9));
    return score;
}

} // namespace

class TestLabelsQr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void matchesQrencode_data();
    void matchesQrencode();

    void decodesWithReader_data();
    void decodesWithReader();

    void labelTextIsNumericVersion1();

    void bitBufferIsBounded();

    void segmentation_data();
    void segmentation();

    void versionChoice_data();
    void versionChoice();

    void largestInputs_data();
    void largestInputs();

    void rejectsInvalidArguments();

    void kanjiOnlyWhenAsked();

    void automaticMaskHasLowestPenalty_data();
    void automaticMaskHasLowestPenalty();
    void automaticMaskLowerNumberWinsTie();

    void encodersInTwoThreads();

private:
    // The tests using this encoder find in it whatever the previous call left behind, so an
    // encode() that depended on earlier symbols would show up as a wrong matrix.
    std::unique_ptr<QrEncoder> m_encoder = std::make_unique<QrEncoder>();
};

void TestLabelsQr::initTestCase()
{
    const QString missing = QrReferenceTools::missingTools();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing reference programs: %1; run scripts/setup.sh")
                                               .arg(missing)));
}

void TestLabelsQr::matchesQrencode_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("version");
    QTest::addColumn<char>("level");
    QTest::addColumn<QByteArray>("mode");

    const char levels[] = {'L', 'M', 'Q', 'H'};
    const QList<QByteArray> modes{"numeric", "alphanumeric", "8bit"};
    unsigned seed = 1;
    for (char level : levels) {
        // Versions 9 and 10, and 26 and 27, lie on either side of a change in the width of the
        // character count. Version 7 is the first that carries version information.
        for (int version : {1, 2, 7, 9, 10, 26, 27, 40}) {
            for (const QByteArray &mode : modes) {
                const int full = singleSegmentCapacity(mode, version, levelFromLetter(level));
                // A full symbol (no padding, terminator cut short) and a partly filled one.
                for (int characters : {full, full * 3 / 5}) {
                    // `seed++` gives each row its own text. The order of the loops fixes the
                    // sequence, so a row added in the middle changes the texts of those after it.
                    QTest::addRow("%c-v%d-%s-%d", level, version, mode.constData(), characters)
                        << textForMode(mode, characters, seed++) << version << level << mode;
                }
            }
        }
    }
    // Every version at every level once, to cover every row of the block and alignment tables.
    for (int version = 1; version <= 40; ++version) {
        for (char level : levels) {
            const QByteArray mode = version % 2 ? "8bit" : "numeric";
            // Leaves the symbol 0, 1 or 2 characters short of full, depending on the version, so
            // that the end of the data falls at different places.
            const int characters = singleSegmentCapacity(mode, version, levelFromLetter(level)) - version % 3;
            QTest::addRow("all-%c-v%d-%s", level, version, mode.constData())
                << textForMode(mode, characters, seed++) << version << level << mode;
        }
    }
    for (int version : {1, 5, 9, 10, 27}) {
        const int characters = singleSegmentCapacity("kanji", version, EQrLevel::Q);
        QTest::addRow("kanji-Q-v%d", version) << kanjiText(characters, seed++) << version << 'Q'
                                              << QByteArray("kanji");
    }
    // Windows-1251 Cyrillic text: bytes, even where two letters look like a Shift JIS character.
    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    QVERIFY(codec);
    const QByteArray russian = codec->fromUnicode(QStringLiteral("Узел сопряжения, модуль РТЛ; сделано в России!"));
    QTest::addRow("cp1251-M-v4") << russian << 4 << 'M' << QByteArray("8bit");
    QTest::addRow("cp1251-H-v6") << russian << 6 << 'H' << QByteArray("8bit");
}

// The mask is read from qrencode's symbol and forced on the encoder. The comparison then covers
// segments, error correction and module placement without requiring both programs to rate masks
// alike; the automatic choice has tests of its own.
void TestLabelsQr::matchesQrencode()
{
    QFETCH(QByteArray, text);
    QFETCH(int, version);
    QFETCH(char, level);
    QFETCH(QByteArray, mode);

    QStringList modeArguments;
    if (mode == "8bit")
        modeArguments << QStringLiteral("-8");
    else if (mode == "kanji")
        modeArguments << QStringLiteral("-k");
    QVector<QByteArray> rows;
    QString error;
    QVERIFY2(QrReferenceTools::qrencode(text, version, level, modeArguments, &rows, &error), qPrintable(error));
    const QrTestSymbol reference(rows);
    // A side has 4 x version + 17 modules: 21 at version 1, 177 at version 40. Another size would
    // mean that qrencode used a different version from the one asked for.
    QCOMPARE(reference.size(), 4 * version + 17);

    char referenceLevel = 0;
    int mask = -1;
    QVERIFY2(reference.readFormat(&referenceLevel, &mask), "qrencode's format information does not read");
    QCOMPARE(referenceLevel, level);

    QrEncoder &encoder = *m_encoder;
    // Without extension a text that does not fit makes the call fail, where a larger version would
    // give a matrix that cannot be compared.
    QVERIFY(encoder.encode(levelFromLetter(level), version, false, mask, text.constData(), text.size(),
                           mode == "kanji"));
    QCOMPARE(encoder.version(), version);
    QCOMPARE(encoder.mask(), mask);
    const QrTestSymbol ours = QrTestSymbol::fromEncoder(encoder);
    const QString difference = ours.firstDifference(reference);
    QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("mask %1, first difference at %2").arg(mask).arg(difference)));
}

// An expected version of 0 means that the version is not checked. The texts are wrapped in
// QByteArray because Qt Test stores a bare string literal as a QString, which does not match the
// column's type.
void TestLabelsQr::decodesWithReader_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("expectedVersion");
    QTest::addColumn<bool>("kanji");   // false: the label call

    QTest::addRow("imei") << QByteArray("356938035643809") << 1 << false;
    // Leading zeros must come back as well: 000 is stored as a 10-bit group like any other three
    // digits.
    QTest::addRow("imei-zeros") << QByteArray("000000000000000") << 1 << false;
    QByteArray sentence("the tracker keeps its black box while the server link is down; ");
    QByteArray longText;
    while (longText.size() < 1200)
        longText += sentence;
    QTest::addRow("long-8bit") << longText << 0 << false;
    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    QVERIFY(codec);
    QByteArray russian;
    while (russian.size() < 1500)
        russian += codec->fromUnicode(QStringLiteral("Трекер хранит чёрный ящик, пока связь с сервером потеряна. "));
    QTest::addRow("long-cp1251") << russian << 0 << false;
    QTest::addRow("mixed") << QByteArray("IMEI 356938035643809, serial sn-000123/7, ICCID 8970199170123456789")
                           << 0 << false;
    QTest::addRow("segments") << QByteArray("0123456789ABCDEFabcdef0123456789012345HELLO WORLD 1234567890a1B2c3")
                              << 0 << false;
    QTest::addRow("kanji-mixed") << kanjiText(40, 9) + "12345678901234567890ABCDEFGH" + kanjiText(3, 10) + "xyz"
                                 << 0 << true;
}

void TestLabelsQr::decodesWithReader()
{
    QFETCH(QByteArray, text);
    QFETCH(int, expectedVersion);
    QFETCH(bool, kanji);

    QrEncoder &encoder = *m_encoder;
    if (kanji)
        QVERIFY(encoder.encode(EQrLevel::M, 0, true, -1, text.constData(), text.size(), true));
    else
        QVERIFY(encoder.encodeLabelText(text.constData(), text.size()));
    if (expectedVersion)
        QCOMPARE(encoder.version(), expectedVersion);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("symbol.png"));
    // Four pixels per module and a border of one module make a version 1 symbol (21 + 2) x 4 = 92
    // pixels wide.
    QVERIFY(QrTestSymbol::fromEncoder(encoder).labelImage(4).save(path, "PNG"));
    QByteArray decoded;
    QString error;
    QVERIFY2(QrReferenceTools::zbarimg(path, &decoded, &error), qPrintable(error));
    QCOMPARE(decoded, text);
}

void TestLabelsQr::labelTextIsNumericVersion1()
{
    // Fifteen digits as one numeric segment: 4 + 10 + 50 bits, far below the 128 of version 1-M;
    // as bytes they would need 132 bits and version 2.
    QrEncoder &encoder = *m_encoder;
    // A length of 0 stands for the text up to its terminating zero.
    QVERIFY(encoder.encodeLabelText("356938035643809", 0));
    QCOMPARE(encoder.version(), 1);
    QCOMPARE(encoder.size(), 21);
    QCOMPARE(encoder.level(), EQrLevel::M);
}

// An append either goes in whole or is refused and leaves the buffer as it was: 12 + 9 bits would
// pass the limit of 20, 12 + 8 fill it exactly.
void TestLabelsQr::bitBufferIsBounded()
{
    auto bits = std::make_unique<QrBitBuffer>();
    bits->reset(20);
    QVERIFY(bits->append(0xABC, 12));
    QVERIFY(!bits->append(0x1FF, 9));   // would pass the limit: nothing written
    QCOMPARE(bits->bitCount(), 12);
    QVERIFY(bits->append(0xD5, 8));
    QVERIFY(!bits->append(0, 1));
    QCOMPARE(bits->bitCount(), 20);
    // Bits are stored from the highest down, so 0xABC and 0xD5 make the hex digits ABCD5; the
    // unused low half of the third byte is zero.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bits->bytes()), 3), QByteArray("\xAB\xCD\x50"));

    // The limit never exceeds the buffer.
    bits->reset(QrTables::MaxDataBits + 1000);
    QCOMPARE(bits->limitBits(), QrTables::MaxDataBits);
    for (int i = 0; i < QrTables::MaxDataCodewords; ++i)
        QVERIFY(bits->append(0xFF, 8));
    QVERIFY(!bits->append(1, 1));
    QVERIFY(!bits->append(1, 17));
}

// `group` is 0 for versions 1 to 9, 1 for 10 to 26 and 2 for 27 to 40. The totals are those of the
// shortest division into segments, so each new header has to save more bits than it costs.
void TestLabelsQr::segmentation_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("kanji");
    QTest::addColumn<int>("bits");   // mode indicators, character counts and data, worked out by hand

    QTest::addRow("imei") << QByteArray("356938035643809") << 0 << false << 4 + 10 + 50;
    QTest::addRow("imei, versions 27-40") << QByteArray("356938035643809") << 2 << false << 4 + 14 + 50;
    QTest::addRow("alphanumeric") << QByteArray("HELLO WORLD") << 0 << false << 4 + 9 + 5 * 11 + 6;
    QTest::addRow("bytes") << QByteArray("abc") << 0 << false << 4 + 8 + 24;
    QTest::addRow("bytes, versions 10-26") << QByteArray("abc") << 1 << false << 4 + 16 + 24;
    // Three segments would cost 20 + 18 + 20 = 58 bits, against 36 for a single run of bytes.
    QTest::addRow("digit between bytes stays a byte") << QByteArray("a1b") << 0 << false << 4 + 8 + 24;
    // Twenty digits are six groups of three and a pair, 60 + 7 bits. The second header pays off:
    // as bytes throughout, the text would take 12 + 184 = 196 bits, not 117.
    QTest::addRow("digits then bytes") << QByteArray("12345678901234567890abc") << 0 << false
                                       << (4 + 10 + 67) + (4 + 8 + 24);
    // The 31 digits are ten groups and a single digit, 100 + 4 bits; the ten letters are five
    // pairs of 11.
    QTest::addRow("letters then digits") << QByteArray("ABCDEFGHIJ0123456789012345678901234567890") << 0 << false
                                         << (4 + 9 + 55) + (4 + 10 + 104);
    // A Kanji character takes 13 bits, so these two need 26, where their four bytes need 32.
    QTest::addRow("kanji asked") << QByteArray("\x93\x5F\x93\x5F") << 0 << true << 4 + 8 + 26;
    QTest::addRow("kanji not asked") << QByteArray("\x93\x5F\x93\x5F") << 0 << false << 4 + 8 + 32;
    // Neither 0x7F nor 0x3F can be a second byte in Shift JIS, so the text stays bytes even with
    // Kanji allowed.
    QTest::addRow("not a kanji pair") << QByteArray("\x93\x7F\x93\x3F") << 0 << true << 4 + 8 + 32;
    // Group 1 widens both counts, to 10 bits for Kanji and 12 for digits. The lead byte 0xE0
    // belongs to the second range of Shift JIS, which kanjiText() does not produce.
    QTest::addRow("kanji then digits") << QByteArray("\x93\x5F\xE0\x40") + QByteArray(9, '7') << 1 << true
                                       << (4 + 10 + 26) + (4 + 12 + 30);
}

void TestLabelsQr::segmentation()
{
    QFETCH(QByteArray, text);
    QFETCH(int, group);
    QFETCH(bool, kanji);
    QFETCH(int, bits);

    auto segmenter = std::make_unique<QrSegmenter>();
    QCOMPARE(segmenter->segment(reinterpret_cast<const uint8_t *>(text.constData()), text.size(), group, kanji), bits);
}

// 34 digits fill version 1-M to the last bit: 4 + 10 + 110 + 4 = 128. One digit more turns the
// final 4 bits into 7, and 131 bits need version 2.
void TestLabelsQr::versionChoice_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("requested");
    QTest::addColumn<bool>("autoExtend");
    QTest::addColumn<int>("expected");   // 0: encoding fails

    const QByteArray d34 = patternText(kDigits, 34, 1);
    const QByteArray d35 = patternText(kDigits, 35, 2);
    QTest::addRow("34 digits auto") << d34 << 0 << true << 1;
    QTest::addRow("35 digits auto") << d35 << 0 << true << 2;
    // With no version requested, choosing one is not an extension, so the flag makes no
    // difference.
    QTest::addRow("35 digits auto, no extension") << d35 << 0 << false << 2;
    QTest::addRow("35 digits at 1, no extension") << d35 << 1 << false << 0;
    QTest::addRow("35 digits at 1, extended") << d35 << 1 << true << 2;
    QTest::addRow("35 digits at 2") << d35 << 2 << false << 2;
    QTest::addRow("35 digits at 5") << d35 << 5 << false << 5;
    QTest::addRow("35 digits at 12 (longer counts)") << d35 << 12 << false << 12;
    QTest::addRow("35 digits at 40") << d35 << 40 << true << 40;
    // 8-bit: 271 bytes need 16-bit counts, so the first fitting version is in the 10-26 group.
    const QByteArray b271 = patternText(eightBitAlphabet(), 271, 3);
    QTest::addRow("271 bytes auto") << b271 << 0 << true << 12;
    QTest::addRow("271 bytes at 9, no extension") << b271 << 9 << false << 0;
    QTest::addRow("271 bytes at 9, extended") << b271 << 9 << true << 12;
    QTest::addRow("271 bytes at 11, no extension") << b271 << 11 << false << 0;
    QTest::addRow("271 bytes at 27") << b271 << 27 << false << 27;
}

// A failed call reports version 0, so one column serves both as the expected version and as the
// mark of a failure. Rows that succeed are also read back, which shows that a forced larger
// version still carries the text.
void TestLabelsQr::versionChoice()
{
    QFETCH(QByteArray, text);
    QFETCH(int, requested);
    QFETCH(bool, autoExtend);
    QFETCH(int, expected);

    QrEncoder &encoder = *m_encoder;
    const bool ok = encoder.encode(EQrLevel::M, requested, autoExtend, -1, text.constData(), text.size());
    QCOMPARE(ok, expected != 0);
    QCOMPARE(encoder.isValid(), ok);
    QCOMPARE(encoder.version(), expected);
    if (ok) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("symbol.png"));
        QVERIFY(QrTestSymbol::fromEncoder(encoder).labelImage(4).save(path, "PNG"));
        QByteArray decoded;
        QString error;
        QVERIFY2(QrReferenceTools::zbarimg(path, &decoded, &error), qPrintable(error));
        QCOMPARE(decoded, text);
    }
}

// The figures are written down and not taken from singleSegmentCapacity(), though the same sum
// explains them: at level L, 23648 bits less an 18-bit header leave 23630, or 2363 groups of three
// digits, which is 7089.
void TestLabelsQr::largestInputs_data()
{
    QTest::addColumn<char>("level");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<int>("largest");

    // The capacities of version 40 (ISO/IEC 18004, table 7).
    QTest::addRow("numeric-L") << 'L' << QByteArray("numeric") << 7089;
    QTest::addRow("numeric-M") << 'M' << QByteArray("numeric") << 5596;
    QTest::addRow("numeric-Q") << 'Q' << QByteArray("numeric") << 3993;
    QTest::addRow("numeric-H") << 'H' << QByteArray("numeric") << 3057;
    QTest::addRow("alphanumeric-L") << 'L' << QByteArray("alphanumeric") << 4296;
    QTest::addRow("alphanumeric-M") << 'M' << QByteArray("alphanumeric") << 3391;
    QTest::addRow("alphanumeric-Q") << 'Q' << QByteArray("alphanumeric") << 2420;
    QTest::addRow("alphanumeric-H") << 'H' << QByteArray("alphanumeric") << 1852;
    QTest::addRow("8bit-L") << 'L' << QByteArray("8bit") << 2953;
    QTest::addRow("8bit-M") << 'M' << QByteArray("8bit") << 2331;
    QTest::addRow("8bit-Q") << 'Q' << QByteArray("8bit") << 1663;
    QTest::addRow("8bit-H") << 'H' << QByteArray("8bit") << 1273;
}

void TestLabelsQr::largestInputs()
{
    QFETCH(char, level);
    QFETCH(QByteArray, mode);
    QFETCH(int, largest);

    // One byte more than the largest input, so that the too-long call reads a real buffer.
    const QByteArray text = textForMode(mode, largest + 1, 11);
    QrEncoder &encoder = *m_encoder;
    QVERIFY(encoder.encode(levelFromLetter(level), 0, true, -1, text.constData(), largest));
    QCOMPARE(encoder.version(), 40);
    QVERIFY(!encoder.encode(levelFromLetter(level), 0, true, -1, text.constData(), largest + 1));
    // The failed call must also drop the symbol of the successful one before it, so that no old
    // modules remain to be drawn.
    QVERIFY(!encoder.isValid());
    QCOMPARE(encoder.version(), 0);
    QVERIFY(!encoder.encode(levelFromLetter(level), 40, false, 3, text.constData(), largest + 1));

    // Far too long: fails before any segmenting, whatever the length.
    const QByteArray huge = textForMode(mode, 20000, 12);
    QVERIFY(!encoder.encode(levelFromLetter(level), 0, true, -1, huge.constData(), huge.size()));
    // With length 0 the encoder looks for the terminating zero, which QByteArray keeps behind its
    // 20000 bytes; a length found that way is held to the same limit.
    QVERIFY(!encoder.encode(levelFromLetter(level), 0, true, -1, huge.constData(), 0));
}

// The calls break one rule at a time: a text must not be empty or null, its length not negative,
// the version within 0 to 40, the mask within -1 to 7 and the level a value of EQrLevel. Version 0
// and mask -1 ask for an automatic choice.
void TestLabelsQr::rejectsInvalidArguments()
{
    QrEncoder &encoder = *m_encoder;
    QVERIFY(!encoder.encode(EQrLevel::M, 0, true, -1, "", 0));
    QVERIFY(!encoder.encodeLabelText("", 0));
    QVERIFY(!encoder.encode(EQrLevel::M, 0, true, -1, nullptr, 5));
    QVERIFY(!encoder.encode(EQrLevel::M, 0, true, -1, "123", -1));
    QVERIFY(!encoder.encode(EQrLevel::M, 41, true, -1, "123", 3));
    QVERIFY(!encoder.encode(EQrLevel::M, -1, true, -1, "123", 3));
    QVERIFY(!encoder.encode(EQrLevel::M, 0, true, 8, "123", 3));
    QVERIFY(!encoder.encode(EQrLevel::M, 0, true, -2, "123", 3));
    QVERIFY(!encoder.encode(static_cast<EQrLevel>(4), 0, true, -1, "123", 3));
    QVERIFY(!encoder.isValid());
    QCOMPARE(encoder.size(), 0);

    // Length 0 reads up to the terminating zero; an explicit length may cover zero bytes.
    QVERIFY(encoder.encode(EQrLevel::M, 0, true, -1, "12345", 0));
    const QrTestSymbol terminated = QrTestSymbol::fromEncoder(encoder);
    // Forces the mask of the first symbol, so that only the way the length is given differs
    // between the two calls.
    QVERIFY(encoder.encode(EQrLevel::M, 0, true, encoder.mask(), "12345", 5));
    QVERIFY(QrTestSymbol::fromEncoder(encoder).firstDifference(terminated).isEmpty());
    QVERIFY(encoder.encode(EQrLevel::M, 0, true, -1, "a\0b", 3));
}

void TestLabelsQr::kanjiOnlyWhenAsked()
{
    // Two Cyrillic letters of Windows-1251, "иВ" = E8 C2, form a valid Shift JIS pair.
    const QByteArray text("\xE8\xC2\xE8\xC2\xE8\xC2\xE8\xC2\xE8\xC2\xE8\xC2\xE8\xC2\xE8\xC2");
    QrEncoder &encoder = *m_encoder;

    QVERIFY(encoder.encode(EQrLevel::M, 2, false, 0, text.constData(), text.size()));
    const QrTestSymbol asBytes = QrTestSymbol::fromEncoder(encoder);
    QVector<QByteArray> rows;
    QString error;
    QVERIFY2(QrReferenceTools::qrencode(text, 2, 'M', {QStringLiteral("-8")}, &rows, &error), qPrintable(error));
    char level = 0;
    int mask = -1;
    QVERIFY(QrTestSymbol(rows).readFormat(&level, &mask));
    // qrencode chose its own mask, so the text is encoded once more with that one before the
    // matrices are compared.
    QVERIFY(encoder.encode(EQrLevel::M, 2, false, mask, text.constData(), text.size()));
    QVERIFY(QrTestSymbol::fromEncoder(encoder).firstDifference(QrTestSymbol(rows)).isEmpty());

    // The label call never takes Kanji: 16 bytes at level M need version 2 as bytes (Kanji: version 1).
    QVERIFY(encoder.encodeLabelText(text.constData(), text.size()));
    // Sixteen bytes take 12 + 128 = 140 bits, more than the 128 of version 1-M. As eight Kanji
    // characters they take 12 + 104 = 116 and fit.
    QCOMPARE(encoder.version(), 2);
    QVERIFY(encoder.encode(EQrLevel::M, 0, true, -1, text.constData(), text.size(), true));
    QCOMPARE(encoder.version(), 1);
}

void TestLabelsQr::automaticMaskHasLowestPenalty_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<char>("level");

    QTest::addRow("imei") << QByteArray("356938035643809") << 'M';
    QTest::addRow("iccid") << QByteArray("8970199170123456789") << 'M';
    QTest::addRow("alphanumeric") << QByteArray("ZARVO RX-40 SN 000123") << 'Q';
    QTest::addRow("8bit-v7") << patternText(eightBitAlphabet(), 120, 5) << 'L';
    QTest::addRow("8bit-v10") << patternText(eightBitAlphabet(), 200, 6) << 'M';
    QTest::addRow("numeric-v27") << patternText(kDigits, 2600, 7) << 'H';
    QTest::addRow("8bit-v40") << patternText(eightBitAlphabet(), 2900, 8) << 'L';
}

// Repeats the encoding with each of the eight masks at the version picked automatically, so that
// only the mask varies, and rates each symbol with referencePenalty().
void TestLabelsQr::automaticMaskHasLowestPenalty()
{
    QFETCH(QByteArray, text);
    QFETCH(char, level);

    QrEncoder &encoder = *m_encoder;
    QVERIFY(encoder.encode(levelFromLetter(level), 0, true, -1, text.constData(), text.size()));
    const int chosen = encoder.mask();
    const int version = encoder.version();

    int best = -1;
    int bestPenalty = 0;
    for (int mask = 0; mask < 8; ++mask) {
        QVERIFY(encoder.encode(levelFromLetter(level), version, false, mask, text.constData(), text.size()));
        const int penalty = referencePenalty(QrTestSymbol::fromEncoder(encoder));
        // The encoder's score is compared for every mask, because a wrong score that does not
        // change which mask wins would otherwise go unnoticed.
        QCOMPARE(encoder.penalty(), penalty);
        // The strict comparison keeps the lower mask number when two penalties are equal.
        if (best < 0 || penalty < bestPenalty) {
            best = mask;
            bestPenalty = penalty;
        }
    }
    QCOMPARE(chosen, best);
}

void TestLabelsQr::automaticMaskLowerNumberWinsTie()
{
    // Search inputs until some have two or more masks sharing the lowest penalty, and check the
    // lower number was chosen for each of them.
    QrEncoder &encoder = *m_encoder;
    int ties = 0;
    for (unsigned seed = 1; seed <= 400 && ties < 5; ++seed) {
        const QByteArray text = patternText(kDigits, 15, seed);
        QVERIFY(encoder.encode(EQrLevel::M, 0, true, -1, text.constData(), text.size()));
        const int chosen = encoder.mask();
        int penalties[8];
        for (int mask = 0; mask < 8; ++mask) {
            // Fifteen digits take 64 bits and fit version 1-M, so forcing version 1 repeats what
            // the automatic call chose.
            QVERIFY(encoder.encode(EQrLevel::M, 1, false, mask, text.constData(), text.size()));
            penalties[mask] = referencePenalty(QrTestSymbol::fromEncoder(encoder));
        }
        const int lowest = *std::min_element(penalties, penalties + 8);
        // std::find stops at the first of several equal minima, which is the lowest mask number.
        const int first = int(std::find(penalties, penalties + 8, lowest) - penalties);
        QCOMPARE(chosen, first);
        if (std::count(penalties, penalties + 8, lowest) > 1)
            ++ties;
    }
    // Without a single tie the loop would pass and say nothing about how ties are decided.
    QVERIFY2(ties > 0, "no input with equal lowest penalties found");
}

void TestLabelsQr::encodersInTwoThreads()
{
    // Each encoder keeps its buffers to itself: two threads encoding at once give the same symbols
    // as one thread encoding in turn.
    const QByteArray first = patternText(eightBitAlphabet(), 1500, 21);
    const QByteArray second = patternText(kDigits, 3000, 22);
    auto expected = [](const QByteArray &text) {
        auto encoder = std::make_unique<QrEncoder>();
        encoder->encode(EQrLevel::Q, 0, true, -1, text.constData(), text.size());
        return QrTestSymbol::fromEncoder(*encoder);
    };
    const QrTestSymbol expectedFirst = expected(first);
    const QrTestSymbol expectedSecond = expected(second);

    auto a = std::make_unique<QrEncoder>();
    auto b = std::make_unique<QrEncoder>();
    bool okA = true;
    bool okB = true;
    // Each thread changes only its own encoder and flag and reads only its constant text, so no
    // lock is needed. The result goes into a flag because a QVERIFY here would return from the
    // lambda alone and not from the test.
    std::thread threadA([&] {
        for (int i = 0; i < 20; ++i)
            okA = okA && a->encode(EQrLevel::Q, 0, true, -1, first.constData(), first.size());
    });
    std::thread threadB([&] {
        for (int i = 0; i < 20; ++i)
            okB = okB && b->encode(EQrLevel::Q, 0, true, -1, second.constData(), second.size());
    });
    // Both joins come before the first QVERIFY: leaving the function while a std::thread is still
    // joinable would end the program. They also make the flags and symbols of the threads readable
    // here.
    threadA.join();
    threadB.join();
    QVERIFY(okA && okB);
    QVERIFY(QrTestSymbol::fromEncoder(*a).firstDifference(expectedFirst).isEmpty());
    QVERIFY(QrTestSymbol::fromEncoder(*b).firstDifference(expectedSecond).isEmpty());
}

// A QCoreApplication is enough, as the symbols are drawn as QImage without fonts or windows.
QTEST_GUILESS_MAIN(TestLabelsQr)
#include "TestLabelsQr.moc"
