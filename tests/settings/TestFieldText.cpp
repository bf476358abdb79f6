// The text of a field's bytes and the bytes of a text, by line editor mode, with no widget.
#include "SettingsTestKit.h"

#include "settings/FieldText.h"

#include <QLocale>
#include <QtTest>

// QTest::addColumn and QFETCH handle values through their metatype, so both enums must be declared
// here before the data functions below use them as column types.
Q_DECLARE_METATYPE(ELineEditMode)
Q_DECLARE_METATYPE(ETextProblem)

using SettingsTestKit::hex;

// The class pairs test functions with table functions: QtTest calls the slot with the _data suffix
// first and then runs its partner once per row. The rows for shown() and stored() run the
// conversion in opposite directions and share several byte patterns.
class TestFieldText : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each data row, even one that failed halfway. shown() and stored()
    // leave a Russian default locale behind, which would otherwise leak into the next row.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void shown_data();
    void shown();
    void stored_data();
    void stored();
    void floatsReadBack_data();
    void floatsReadBack();
    void problems_data();
    void problems();
    void outsideCodePage_data();
    void outsideCodePage();
};

void TestFieldText::shown_data()
{
    QTest::addColumn<ELineEditMode>("mode");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    using M = ELineEditMode;
    // The bytes are written out in reverse order: 01 is stored first and comes last in the text,
    // 08 is stored last and comes first.
    QTest::addRow("hex bytes, last byte first")
        << M::HexBytes << hex("0102030405060708") << "0807060504030201";
    QTest::addRow("hex bytes, all zero: empty slot") << M::HexBytes << hex("0000000000000000") << "";
    // The field is a little-endian number: 0d 0c 0b 0a is 0x0a0b0c0d. Unlike HexBytes, the
    // expected text here is in lower case when letters occur.
    QTest::addRow("hex u32") << M::HexU32 << hex("0d0c0b0a") << "0a0b0c0d";
    QTest::addRow("hex u32, leading zeros") << M::HexU32 << hex("01000000") << "00000001";
    QTest::addRow("hex u32, zero: empty slot") << M::HexU32 << hex("00000000") << "";
    // The length 6 is given because the constructor would otherwise stop at the first zero and
    // drop the C, and the row must prove that bytes after that zero are ignored.
    QTest::addRow("text cut at the first zero") << M::Text << QByteArray("AB\0C\0\0", 6) << "AB";
    // Twelve characters in twelve bytes leave no room for a closing zero, so the end of the field
    // must end the text.
    QTest::addRow("text filling the field") << M::Text << QByteArray("+79161234567") << "+79161234567";
    QTest::addRow("text windows-1251") << M::Text << hex("cff0e8e2e5f20000") << QString::fromUtf8("Привет");
    // The bytes 00 5e d0 b2 read as 0xb2d05e00, which is 3000000000. A signed 32-bit int would
    // turn it negative.
    QTest::addRow("decimal u32 beyond int") << M::Decimal << hex("005ed0b2") << "3000000000";
    QTest::addRow("decimal u32 largest") << M::Decimal << hex("ffffffff") << "4294967295";
    QTest::addRow("decimal u32 zero") << M::Decimal << hex("00000000") << "0";
    // Decimal takes its width from the number of bytes: 34 12 is 0x1234, or 4660.
    QTest::addRow("decimal u16") << M::Decimal << hex("3412") << "4660";
    QTest::addRow("decimal u8") << M::Decimal << hex("ff") << "255";
    QTest::addRow("float 55.5") << M::Float << hex("00005e42") << "55.5";
    QTest::addRow("float -55.98765") << M::Float << hex("5bf35fc2") << "-55.98765";
    QTest::addRow("float 100") << M::Float << hex("0000c842") << "100";
    QTest::addRow("float 0") << M::Float << hex("00000000") << "0";
    // Between 128 and 256 neighbouring floats lie about 0.000015 apart. The one nearest to
    // -179.99999 is -179.9999847, so five decimals read -179.99998.
    QTest::addRow("float -179.99999") << M::Float << hex("ffff33c3") << "-179.99998";
}

void TestFieldText::shown()
{
    QFETCH(ELineEditMode, mode);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(FieldText::toText(mode, bytes), text);
    // The same under a locale that writes numbers with a comma.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(FieldText::toText(mode, bytes), text);
}

void TestFieldText::stored_data()
{
    QTest::addColumn<ELineEditMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("stored");
    // The bytes are compared only when the stored column is true, so rows that expect a refusal
    // leave them empty.
    QTest::addColumn<QByteArray>("bytes");
    using M = ELineEditMode;
    QTest::addRow("hex bytes") << M::HexBytes << "A1B2C3D4E5F60718" << 8 << true << hex("1807f6e5d4c3b2a1");
    QTest::addRow("hex bytes, lower case")
        << M::HexBytes << "a1b2c3d4e5f60718" << 8 << true << hex("1807f6e5d4c3b2a1");
    QTest::addRow("hex bytes, empty: zeros") << M::HexBytes << "" << 8 << true << hex("0000000000000000");
    QTest::addRow("hex bytes, short: not stored") << M::HexBytes << "A1B2" << 8 << false << QByteArray();
    // Fifteen digits would be seven and a half bytes. HexBytes takes the full two digits per byte
    // or an empty text, nothing between.
    QTest::addRow("hex bytes, one digit less")
        << M::HexBytes << "A1B2C3D4E5F6071" << 8 << false << QByteArray();
    QTest::addRow("hex bytes, not hex") << M::HexBytes << "A1B2C3D4E5F6071G" << 8 << false << QByteArray();
    QTest::addRow("decimal u32 3e9") << M::Decimal << "3000000000" << 4 << true << hex("005ed0b2");
    QTest::addRow("decimal u32 largest") << M::Decimal << "4294967295" << 4 << true << hex("ffffffff");
    QTest::addRow("decimal u32 beyond 32 bits") << M::Decimal << "4294967296" << 4 << false << QByteArray();
    // This is 2 to the power of 64. A parser that wrapped at 64 bits would see 0 and store it, so
    // the row covers an overflow that the row before does not.
    QTest::addRow("decimal u32 20 digits") << M::Decimal << "18446744073709551616" << 4 << false << QByteArray();
    QTest::addRow("decimal u32 sign") << M::Decimal << "-1" << 4 << false << QByteArray();
    QTest::addRow("decimal u32 empty: 0") << M::Decimal << "" << 4 << true << hex("00000000");
    QTest::addRow("decimal u8 256") << M::Decimal << "256" << 1 << false << QByteArray();
    QTest::addRow("decimal u16 65535") << M::Decimal << "65535" << 2 << true << hex("ffff");
    QTest::addRow("decimal 3 bytes") << M::Decimal << "1" << 3 << false << QByteArray();
    QTest::addRow("hex u32") << M::HexU32 << "ABCDEF01" << 4 << true << hex("01efcdab");
    // HexU32 is read as a number and may be short: ABC is 0x00000abc, stored as bc 0a 00 00.
    // HexBytes refuses a short text.
    QTest::addRow("hex u32, short") << M::HexU32 << "ABC" << 4 << true << hex("bc0a0000");
    QTest::addRow("hex u32, empty: 0") << M::HexU32 << "" << 4 << true << hex("00000000");
    QTest::addRow("text windows-1251")
        << M::Text << QString::fromUtf8("Привет") << 8 << true << hex("cff0e8e2e5f20000");
    // The check mark has no windows-1251 code and is stored as 3f, a question mark; the text is
    // still accepted, and the fourth byte is filled with zero.
    QTest::addRow("text outside windows-1251")
        << M::Text << QString::fromUtf8("A✓B") << 4 << true << hex("413f4200");
    QTest::addRow("text filling the field") << M::Text << "1234" << 4 << true << QByteArray("1234");
    QTest::addRow("text too long: not stored") << M::Text << "12345" << 4 << false << QByteArray();
    QTest::addRow("text empty: zeros") << M::Text << "" << 4 << true << hex("00000000");
    QTest::addRow("float 55.5") << M::Float << "55.5" << 4 << true << hex("00005e42");
    QTest::addRow("float -55.98765") << M::Float << "-55.98765" << 4 << true << hex("5bf35fc2");
    QTest::addRow("float empty: 0.0") << M::Float << "" << 4 << true << hex("00000000");
    QTest::addRow("float minus sign alone: 0.0") << M::Float << "-" << 4 << true << hex("00000000");
    // The comma must not act as a decimal point even when stored() runs the row under the Russian
    // locale, where 55,5 is a valid number. The text is accepted and stored as 0.0.
    QTest::addRow("float with a comma: 0.0") << M::Float << "55,5" << 4 << true << hex("00000000");
    QTest::addRow("float over other than 4 bytes") << M::Float << "1" << 10 << false << QByteArray();
    QTest::addRow("hex u32 over other than 4 bytes") << M::HexU32 << "1" << 8 << false << QByteArray();
}

void TestFieldText::stored()
{
    QFETCH(ELineEditMode, mode);
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(bool, stored);
    QFETCH(QByteArray, bytes);
    // The same bytes are expected under both default locales, since what lands in a field must not
    // depend on the user's system settings.
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::Russian, QLocale::Russia)}) {
        QLocale::setDefault(locale);
        QByteArray out;
        QCOMPARE(FieldText::fromText(mode, text, size, &out), stored);
        if (stored)
            QCOMPARE(out.toHex(), bytes.toHex());
    }
}

// Every float shows as a text that reads back to the same float.
void TestFieldText::floatsReadBack_data()
{
    QTest::addColumn<float>("value");
    // The row names come from %g with its six significant digits, so the row for -179.99999f is
    // called -180 and the one for 89.99999f is called 90.
    for (float v :
         {0.1f, -0.1f, 1e-6f, 3.4e38f, 55.123456789f, -179.99999f, 89.99999f, 1234567.0f, 1e9f, -0.0f})
        QTest::addRow("%g", double(v)) << v;
}

void TestFieldText::floatsReadBack()
{
    QFETCH(float, value);
    QByteArray bytes;
    QVERIFY(FieldText::fromText(ELineEditMode::Float, FieldText::floatText(value), 4, &bytes));
    float back;
    // memcpy reads the four bytes as a float without assuming that the byte array is aligned for
    // one.
    memcpy(&back, bytes.constData(), 4);
    QCOMPARE(back, value);
    // An exponent is accepted only from 1e9 upwards or below 1e-4 in magnitude. So 1234567 must be
    // written out in plain digits, while 1e-6 and 3.4e38 may use an e.
    QVERIFY2(!FieldText::floatText(value).contains(QLatin1Char('e')) || qAbs(value) >= 1e9f ||
                 qAbs(value) < 1e-4f,
             qPrintable(FieldText::floatText(value)));
}

void TestFieldText::problems_data()
{
    QTest::addColumn<ELineEditMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<ETextProblem>("problem");
    using M = ELineEditMode;
    using P = ETextProblem;
    QTest::addRow("decimal u32 largest") << M::Decimal << "4294967295" << 4 << P::None;
    QTest::addRow("decimal u32 beyond 32 bits") << M::Decimal << "4294967296" << 4 << P::TooLarge;
    QTest::addRow("decimal u8 256") << M::Decimal << "256" << 1 << P::TooLarge;
    QTest::addRow("decimal with a sign") << M::Decimal << "-1" << 4 << P::NotDigits;
    QTest::addRow("decimal 3 bytes") << M::Decimal << "1" << 3 << P::WrongSize;
    QTest::addRow("hex bytes short") << M::HexBytes << "A1B2" << 8 << P::DigitCount;
    // The length is right at sixteen characters, yet the G leaves only fifteen hex digits, so the
    // same problem is reported as for a short text.
    QTest::addRow("hex bytes not hex") << M::HexBytes << "A1B2C3D4E5F6071G" << 8 << P::DigitCount;
    QTest::addRow("text too long") << M::Text << "12345" << 4 << P::TooLong;
    QTest::addRow("text outside windows-1251 is stored") << M::Text << QString::fromUtf8("a✓") << 4 << P::None;
    QTest::addRow("float over 10 bytes") << M::Float << "1" << 10 << P::WrongSize;
}

// Why a text is not stored, as a value; the bytes stay untouched then.
void TestFieldText::problems()
{
    QFETCH(ELineEditMode, mode);
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(ETextProblem, problem);
    // A recognisable value is put in first, so that a refused text which still cleared or half
    // filled the output would be noticed.
    QByteArray bytes("untouched");
    QCOMPARE(FieldText::toBytes(mode, text, size, &bytes), problem);
    if (problem != ETextProblem::None)
        QCOMPARE(bytes, QByteArray("untouched"));
    else
        QCOMPARE(bytes.size(), size);
}

void TestFieldText::outsideCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("outside");
    QTest::addRow("latin and cyrillic") << QString::fromUtf8("Привет, world") << QString();
    // A question mark typed by the user has a code of its own and must not be taken for the
    // replacement of a missing character.
    QTest::addRow("a question mark of its own") << "what?" << QString();
    QTest::addRow("check marks, once") << QString::fromUtf8("a✓b✓c") << QString::fromUtf8("✓");
    // The emoji takes two QChars, a surrogate pair, and must come back whole and not as two broken
    // halves.
    QTest::addRow("outside the basic plane") << QString::fromUtf8("x😀y") << QString::fromUtf8("😀");
    // The euro sign and the space exist in windows-1251 and are left out; the other two are listed
    // in the order they occur.
    QTest::addRow("several, in order") << QString::fromUtf8("€ ✓ ☺") << QString::fromUtf8("✓☺");
}

void TestFieldText::outsideCodePage()
{
    QFETCH(QString, text);
    QFETCH(QString, outside);
    QCOMPARE(FieldText::outsideCodePage(text), outside);
}

// Only a core application is created, so the test needs no display.
QTEST_GUILESS_MAIN(TestFieldText)
#include "TestFieldText.moc"
