// State items as a table: display kind, value type, slot bytes and the connected flag give the
// exact text a state view shows.
#include "model/StateBuffer.h"
#include "model/StateTable.h"
#include "state/StateValueFormat.h"
#include "state/State_item.h"

#include <QLocale>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

#include <cstring>
#include <ctime>
#include <memory>

// Lets the enum be a column type for addColumn and QFETCH. The macro has to stand at global scope,
// so it comes before the anonymous namespace.
Q_DECLARE_METATYPE(EStateItemKind)

namespace {

// An 8-byte value (parameter 2997) for the number cases; the IMEI (parameter 5, 16 bytes) for texts.
int numberRow()
{
    return state_param_row(2997);
}

// Padding with zeros to 8 bytes keeps bytes of an earlier case out of the slot: "fe" is stored as
// fe followed by seven zeros. QVERIFY leaves only this helper, so after a failed store the caller
// still runs on with the test already marked as failed.
void storeNumber(const QByteArray &bytes)
{
    QVERIFY(state_buffer().store(numberRow(), bytes.leftJustified(8, '\0')));
}

// What the view shows for a value: the delegate's text in the C locale; date-times as
// "yyyy-MM-dd HH:mm:ss" of the date-time in its own Qt::TimeSpec.
QString shown(const QVariant &v)
{
    // Date-times are taken out before the delegate sees them, because it would format them in the
    // style of the locale and hide which time the item gave.
    if (v.userType() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("<invalid>");
    }
    // A marker keeps "no data for this role" apart from an empty text, which is a valid result for
    // a text item.
    if (!v.isValid())
        return QStringLiteral("<empty>");
    // The C locale writes no group separators, so 123456789 stays a plain run of digits on every
    // machine.
    QStyledItemDelegate delegate;
    return delegate.displayText(v, QLocale::c());
}

// Writes the lowest byte first whatever the byte order of the host: 123456789 is 0x075BCD15 and
// becomes 15 cd 5b 07.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// Copies the bit pattern instead of converting the number: -0.5 is 0xBF000000 and becomes 00 00 00
// bf.
QByteArray leFloat(float f)
{
    quint32 bits;
    std::memcpy(&bits, &f, sizeof bits);
    return le32(bits);
}

int imeiRow()
{
    return state_param_row(5);
}

// A number item over the 16-bit value at the start of the number row, valid while `connected`.
TStateItemDesc u16Desc(const uint8_t *connected)
{
    // The kind is left at its default, which displays a number. `valid` is a pointer the item
    // follows on each read, so the caller's flag must live at least as long as the item.
    TStateItemDesc desc;
    desc.value = numberRow();
    desc.valid = connected;
    desc.text_invalid = QStringLiteral("---");
    desc.type = ValueU16;
    return desc;
}

} // namespace

// There is no init() here, so bytes and received marks carry over from test to test; each test
// stores the values it needs before it reads them.
class TestStateItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A zone with daylight saving time: 02:30 on its change-over day does not exist as local time.
        qputenv("TZ", "Europe/Berlin");
        // Has to follow the assignment: it makes the C library take over the new TZ.
        tzset();
    }

    // The type column holds the raw value type number, so the table can also pair a kind with a
    // type that does not fit it and pin down the fallback text.
    void valueItem_data()
    {
        QTest::addColumn<EStateItemKind>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");

        const QByteArray zero8(8, '\0');
        QTest::addRow("u8") << KindNumber << 1 << QByteArray::fromHex("fe") << true << 0 << "254";
        QTest::addRow("flag byte") << KindNumber << 7 << QByteArray::fromHex("07") << true << 0 << "7";
        // Bytes 34 12 are read lowest first as 0x1234, which is 4660.
        QTest::addRow("u16") << KindNumber << 2 << QByteArray::fromHex("3412") << true << 0 << "4660";
        QTest::addRow("u16 max") << KindNumber << 2 << QByteArray::fromHex("ffff") << true << 0 << "65535";
        QTest::addRow("u32") << KindNumber << 3 << le32(123456789) << true << 0 << "123456789";
        QTest::addRow("u32 max is unsigned") << KindNumber << 3 << le32(4294967295u) << true << 0 << "4294967295";
        QTest::addRow("u32 high bit") << KindNumber << 3 << le32(0x80000000u) << true << 0 << "2147483648";
        QTest::addRow("float 0") << KindNumber << 4 << leFloat(0.0f) << true << 0 << "0";
        // Negative zero must not show its sign; numbersKeepTheirType checks that a float zero is
        // handed out as an integer.
        QTest::addRow("float -0") << KindNumber << 4 << leFloat(-0.0f) << true << 0 << "0";
        QTest::addRow("float -0.5") << KindNumber << 4 << leFloat(-0.5f) << true << 0 << "-0.5";
        QTest::addRow("float 12.25") << KindNumber << 4 << leFloat(12.25f) << true << 0 << "12.25";
        // Bit 0 and bit 63 are set, giving 2^63 + 1. A signed reading would show a negative
        // number.
        QTest::addRow("bits64") << KindNumber << 8 << QByteArray::fromHex("0100000000000080") << true << 0
                                << "9223372036854775809";
        QTest::addRow("bits64 zero") << KindNumber << 8 << zero8 << true << 0 << "0";
        // The digits are not parsed: a type that is no number gives 0 under the number kind, not
        // 12 and not the placeholder.
        QTest::addRow("text type as number") << KindNumber << 5 << QByteArray("12") << true << 0 << "0";
        QTest::addRow("binary as number") << KindNumber << 6 << QByteArray::fromHex("01") << true << 0 << "0";
        QTest::addRow("number offline") << KindNumber << 1 << QByteArray::fromHex("05") << false << 0 << "---";

        QTest::addRow("time 0") << KindDateTime << 3 << le32(0) << true << 0 << "1970-01-01 00:00:00";
        QTest::addRow("time 2010") << KindDateTime << 3 << le32(1262304000u) << true << 0 << "2010-01-01 00:00:00";
        QTest::addRow("time leap day 2000") << KindDateTime << 3 << le32(951825600u) << true << 0
                                            << "2000-02-29 12:00:00";
        // 1616898600 is 02:30 UTC on the day when clocks in Berlin jump from 02:00 to 03:00. As
        // local time it could not be represented, so the row passes only if the value stays in
        // UTC.
        QTest::addRow("time in a local gap") << KindDateTime << 3 << le32(1616898600u) << true << 0
                                             << "2021-03-28 02:30:00";
        // 4102444799 is above the signed 32-bit maximum, so a signed reading would give a date
        // before 1970.
        QTest::addRow("time 2099") << KindDateTime << 3 << le32(4102444799u) << true << 0 << "2099-12-31 23:59:59";
        QTest::addRow("time offline") << KindDateTime << 3 << le32(0) << false << 0 << "---";

        // Any nonzero integer counts as on, not just 1.
        QTest::addRow("on u8") << KindOnOff << 1 << QByteArray::fromHex("02") << true << 0 << "Да";
        QTest::addRow("off u8") << KindOnOff << 1 << QByteArray::fromHex("00") << true << 0 << "Нет";
        QTest::addRow("on flag") << KindOnOff << 7 << QByteArray::fromHex("01") << true << 0 << "Да";
        // The bytes are 00 01, which is 256. Looking at the low byte alone would give "Нет".
        QTest::addRow("on u16") << KindOnOff << 2 << QByteArray::fromHex("0001") << true << 0 << "Да";
        QTest::addRow("on u32 high byte") << KindOnOff << 3 << le32(0x01000000u) << true << 0 << "Да";
        QTest::addRow("off u32") << KindOnOff << 3 << le32(0) << true << 0 << "Нет";
        QTest::addRow("on float") << KindOnOff << 4 << leFloat(0.5f) << true << 0 << "Да";
        // A float is on only above zero, so -0.5 is off although it is not zero. NaN in the next
        // row is off too, as every ordering comparison with it is false.
        QTest::addRow("off float -0.5") << KindOnOff << 4 << leFloat(-0.5f) << true << 0 << "Нет";
        QTest::addRow("off float NaN") << KindOnOff << 4 << QByteArray::fromHex("0000c07f") << true << 0 << "Нет";
        // Only bit 63 is set, so a signed "greater than zero" test would wrongly give off.
        QTest::addRow("on bits64 top bit") << KindOnOff << 8 << QByteArray::fromHex("0000000000000080") << true << 0
                                           << "Да";
        // Unlike the number kind, which falls back to 0, on/off shows the placeholder for a type
        // it cannot judge.
        QTest::addRow("on/off of text type") << KindOnOff << 5 << QByteArray("1") << true << 0 << "---";
        QTest::addRow("on/off offline") << KindOnOff << 1 << QByteArray::fromHex("01") << false << 0 << "---";

        QTest::addRow("link 0") << KindLinkState << 1 << QByteArray::fromHex("00") << true << 0 << "нет связи";
        QTest::addRow("link 1") << KindLinkState << 1 << QByteArray::fromHex("01") << true << 0 << "на связи";
        QTest::addRow("link 2") << KindLinkState << 1 << QByteArray::fromHex("02") << true << 0
                                << "отключен(а) в настройках";
        QTest::addRow("link 3") << KindLinkState << 1 << QByteArray::fromHex("03") << true << 0 << "---";
        // The value is 1 and would read as linked if it were a single byte, but the link kind
        // accepts no 16-bit value.
        QTest::addRow("link of u16") << KindLinkState << 2 << QByteArray::fromHex("0100") << true << 0 << "---";
        // A kind without a display rule gives an invalid QVariant even while connected, not the
        // placeholder.
        QTest::addRow("unused kind 4") << EStateItemKind(4) << 1 << QByteArray::fromHex("01") << true << 0
                                       << "<empty>";
    }

    void valueItem()
    {
        QFETCH(EStateItemKind, kind);
        QFETCH(int, type);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, connected);
        QFETCH(QString, expected);

        // Storing also marks the value as received; without that mark each row would show the
        // placeholder.
        storeNumber(bytes);
        uint8_t flag = connected ? 1 : 0;
        TStateItemDesc desc;
        desc.kind = kind;
        desc.value = numberRow();
        desc.valid = &flag;
        desc.text_on = QStringLiteral("Да");
        desc.text_off = QStringLiteral("Нет");
        desc.text_invalid = QStringLiteral("---");
        desc.type = uint8_t(type);
        State_item item(desc);
        QCOMPARE(shown(item.data(Qt::DisplayRole)), expected);
        // The edit role must give the same text as the display role, although the flags checked
        // below do not allow editing.
        QCOMPARE(shown(item.data(Qt::EditRole)), expected);
        QVERIFY(!item.data(Qt::TextAlignmentRole).isValid());
        QCOMPARE(item.flags(), Qt::ItemFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        // Offline the item returns the placeholder text, which has no time spec, so only connected
        // rows are checked.
        if (kind == KindDateTime && connected)
            QCOMPARE(item.data(Qt::DisplayRole).toDateTime().timeSpec(), Qt::UTC);
    }

    // These descriptions set no `valid` flag, and the value is shown all the same: the placeholder
    // for a lost connection needs a flag to look at.
    void numbersKeepTheirType()
    {
        storeNumber(leFloat(-0.5f));
        TStateItemDesc desc;
        desc.value = numberRow();
        desc.type = ValueFloat;
        QCOMPARE(State_item(desc).data(Qt::DisplayRole).userType(), int(QMetaType::Float));
        storeNumber(leFloat(0.0f));
        // Zero leaves as an integer, so neither "-0" nor a fraction can appear, while -0.5 above
        // keeps the float type.
        QCOMPARE(State_item(desc).data(Qt::DisplayRole).userType(), int(QMetaType::Int));
        storeNumber(le32(4294967295u));
        desc.type = ValueU32;
        // If the value passed through a signed 32-bit integer it would be -1 and come back here as
        // 18446744073709551615.
        QCOMPARE(State_item(desc).data(Qt::DisplayRole).toULongLong(), 4294967295ull);
    }

    void textItem_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::addRow("15 digits of 16") << QByteArray("860000000000017\0", 16) << 15 << "860000000000017";
        // The literal is split after \0 because the digits behind it would otherwise be read as
        // part of an octal escape. Together the two pieces make 5 + 11 = 16 bytes.
        QTest::addRow("cut at zero") << QByteArray("8600\0" "00000000017", 16) << 15 << "8600";
        QTest::addRow("starts with zero") << QByteArray(16, '\0') << 15 << "";
        // The length of the description cuts the text even though more digits follow in the slot,
        // so 4 leaves "8600".
        QTest::addRow("length limits") << QByteArray("860000000000017\0", 16) << 4 << "8600";
        // Each byte becomes one character. Read as UTF-8 these two bytes would not form valid
        // text.
        QTest::addRow("latin-1 bytes") << QByteArray("\xe9\xe0", 2).leftJustified(16, '\0') << 15 << "éà";
    }

    void textItem()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, length);
        QFETCH(QString, expected);
        QVERIFY(state_buffer().store(imeiRow(), slot));
        uint8_t flag = 1;
        TStateItemDesc desc;
        desc.kind = KindText;
        desc.value = imeiRow();
        desc.valid = &flag;
        desc.text_invalid = QStringLiteral("---");
        desc.length = uint16_t(length);
        desc.type = ValueText;
        State_item item(desc);
        QCOMPARE(item.data(Qt::DisplayRole).toString(), expected);
        // The item is not rebuilt: it reads the flag through its pointer, so clearing the flag is
        // enough to change the text.
        flag = 0;
        QCOMPARE(item.data(Qt::DisplayRole).toString(), QStringLiteral("---"));
    }

    // A caption item is made from a text alone, with no slot and no flag, so neither the
    // connection nor the received marks can change what it shows.
    void fixedTextShowsCaptionAlways()
    {
        State_item item(QStringLiteral("Напряжение питания"));
        QVERIFY(item.isFixedText());
        QCOMPARE(item.data(Qt::DisplayRole).toString(), QStringLiteral("Напряжение питания"));
        QCOMPARE(item.data(Qt::EditRole).toString(), QStringLiteral("Напряжение питания"));
        QVERIFY(!item.data(Qt::ToolTipRole).isValid());
    }

    void itemsReadTheBufferWhenAsked()
    {
        // No copy: the same item shows a new value once the slot changes, inside a model.
        uint8_t connected = 1;
        QStandardItemModel model;
        // The model takes ownership of the item and deletes it. It is declared after the flag, so
        // the item is gone before the flag it points to.
        model.appendRow(new State_item(u16Desc(&connected)));
        storeNumber(QByteArray::fromHex("0a00"));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("10"));
        storeNumber(QByteArray::fromHex("0b00"));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("11"));
        connected = 0;
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("---"));
    }

    // A value not received since the marks were forgotten shows the placeholder, connected or not.
    void valueNotReceivedShowsPlaceholder()
    {
        uint8_t connected = 1;
        State_item item(u16Desc(&connected));
        storeNumber(QByteArray::fromHex("0a00"));
        QVERIFY(state_buffer().received(numberRow()));
        QCOMPARE(item.data(Qt::DisplayRole).toString(), QStringLiteral("10"));
        // Clears the marks for the whole buffer, not just for this row, and leaves the stored
        // bytes in place.
        state_buffer().forgetReceived();
        QVERIFY(!state_buffer().received(numberRow()));
        QCOMPARE(item.data(Qt::DisplayRole).toString(), QStringLiteral("---"));
        // The bytes stay; a new value is shown again.
        QCOMPARE(state_buffer().value(numberRow()).left(2), QByteArray::fromHex("0a00"));
        storeNumber(QByteArray::fromHex("0b00"));
        QCOMPARE(item.data(Qt::DisplayRole).toString(), QStringLiteral("11"));
        // Parameter 12 is a constant, always known.
        QVERIFY(state_buffer().received(state_param_row(12)));
    }

    void deviceTypeAndProtocolVersionRows()
    {
        TStateItemDesc desc;
        desc.value = state_param_row(1);
        desc.type = ValueU8;
        // storeById takes the parameter number, while the description above needs the row found by
        // state_param_row; the two must not be swapped.
        QVERIFY(state_buffer().storeById(1, QByteArray(1, char(40))));
        QCOMPARE(State_item(desc).data(Qt::DisplayRole).toUInt(), 40u);
        desc.value = state_param_row(12);
        // Nothing is stored for parameter 12 here: its constant value 1 is readable at once, with
        // the one-byte type kept from above.
        QCOMPARE(State_item(desc).data(Qt::DisplayRole).toUInt(), 1u);
    }
};

QTEST_MAIN(TestStateItem)
#include "TestStateItem.moc"
