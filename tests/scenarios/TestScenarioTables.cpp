// The tables of the scenario record: the record's fields, the conditions, the value ranges, the
// action rows and the CAN command bits.
#include "scenarios/ActionTables.h"
#include "scenarios/ScenarioRecord.h"
#include "scenarios/TriggerTables.h"

#include <QSet>
#include <QtTest>

#include <cstring>

using ScenarioRecord::EField;

// Checks the scenario tables as plain data, without a widget or a settings image. QtTest runs the
// private slots in the order they are declared, and a slot with a matching _data slot once for
// each row that one adds. The slots share no state: they read the tables through their accessors
// and compare them with literals written here, so a table and its expectation have to be changed
// together. The tiling check also covers the fields that have no row in recordFields_data, and the
// action check relies on the same offsets and widths.
class TestScenarioTables : public QObject
{
    Q_OBJECT

private slots:
    void recordFieldsTileFiftyBytes();
    void recordFields_data();
    void recordFields();
    void conditions();
    void valueRanges_data();
    void valueRanges();
    void canCommands();
    void actionRowsStayInTheirFields();
};

// The fields follow one another from byte 0 to byte 49, without a gap or an overlap.
void TestScenarioTables::recordFieldsTileFiftyBytes()
{
    QCOMPARE(ScenarioRecord::kFieldCount, 21);
    int next = 0;
    for (int i = 0; i < ScenarioRecord::kFieldCount; ++i) {
        const ScenarioRecord::TField &f = ScenarioRecord::fields()[i];
        // Entry i must be the field whose enum value is i: the table's order is the enum's order.
        QCOMPARE(int(f.field), i);
        QCOMPARE(int(f.offset), next);
        // Event1 starts at 0 and is 2 wide, so Value1 must start at 2, and its 4 bytes put
        // Condition1 at 6.
        next += f.width;
    }
    QCOMPARE(next, ScenarioRecord::kSize);
}

// The rows hold 13 of the 21 fields. The other eight lie in bytes 15 to 19 and 42 to 44, eight
// bytes in all, so the tiling leaves them one byte each.
void TestScenarioTables::recordFields_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    QTest::addRow("event 1") << int(EField::Event1) << 0 << 2;
    QTest::addRow("value 1") << int(EField::Value1) << 2 << 4;
    QTest::addRow("condition 1") << int(EField::Condition1) << 6 << 1;
    QTest::addRow("and") << int(EField::And) << 7 << 1;
    QTest::addRow("event 2") << int(EField::Event2) << 8 << 2;
    QTest::addRow("value 2") << int(EField::Value2) << 10 << 4;
    QTest::addRow("condition 2") << int(EField::Condition2) << 14 << 1;
    QTest::addRow("sms number") << int(EField::SmsNumber) << 20 << 1;
    QTest::addRow("sms text") << int(EField::SmsText) << 21 << 19;
    QTest::addRow("reserved") << int(EField::Reserved) << 40 << 1;
    QTest::addRow("photo") << int(EField::Photo) << 41 << 1;
    QTest::addRow("ext output off time") << int(EField::ExtOutputOffTime) << 45 << 1;
    QTest::addRow("can") << int(EField::CanCommands) << 46 << 4;
}

void TestScenarioTables::recordFields()
{
    QFETCH(int, field);
    QFETCH(int, offset);
    QFETCH(int, width);
    const TSettingField f = ScenarioRecord::settingField(7, EField(field));
    // The record index goes into the subid; first and count stay relative to the record.
    QCOMPARE(int(f.id), 4001);
    QCOMPARE(int(f.subid), 7);
    QCOMPARE(int(f.first), offset);
    QCOMPARE(int(f.count), width);
}

void TestScenarioTables::conditions()
{
    const std::vector<TriggerTables::TCondition> &conditions = TriggerTables::conditions();
    QCOMPARE(int(conditions.size()), 4);
    const char *captions[] = {"Стали меньше", "Стали больше", "Изменились", "Стали равны"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(int(conditions[size_t(i)].code), i);
        QCOMPARE(QString::fromUtf8(conditions[size_t(i)].caption), QString::fromUtf8(captions[i]));
    }
    QCOMPARE(int(TriggerTables::kChanged), 2);
    // Text and binary parameters are only watched for changes; no parameter has no value.
    for (int type : {5, 6}) {
        QVERIFY(TriggerTables::onlyChanges(type));
        QVERIFY(!TriggerTables::typeHasValue(type));
    }
    QVERIFY(!TriggerTables::typeHasValue(0));
    for (int type : {1, 2, 3, 4, 7, 8})
        QVERIFY(TriggerTables::typeHasValue(type));
}

void TestScenarioTables::valueRanges_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addRow("u8") << 1 << 0.0 << 255.0;
    QTest::addRow("u16") << 2 << 0.0 << 65535.0;
    QTest::addRow("u32") << 3 << 0.0 << 4294967295.0;
    // The bounds are those of a 32-bit unsigned number with either sign, far inside what a float
    // can hold.
    QTest::addRow("float") << 4 << -4294967295.0 << 4294967295.0;
    QTest::addRow("flag") << 7 << 0.0 << 1.0;
    QTest::addRow("64-bit set") << 8 << 0.0 << 4294967295.0;
    QTest::addRow("no parameter") << 0 << -4294967295.0 << 4294967295.0;
    QTest::addRow("text") << 5 << -4294967295.0 << 4294967295.0;
}

void TestScenarioTables::valueRanges()
{
    QFETCH(int, type);
    QFETCH(double, min);
    QFETCH(double, max);
    const TriggerTables::TValueRange range = TriggerTables::valueRange(type);
    QCOMPARE(range.min, min);
    QCOMPARE(range.max, max);
}

void TestScenarioTables::canCommands()
{
    const std::vector<ActionTables::TCanCommand> &commands = ActionTables::canCommands();
    QCOMPARE(int(commands.size()), 26);
    quint32 all = 0;
    for (const ActionTables::TCanCommand &command : commands) {
        QVERIFY(command.byte >= 46 && command.byte <= 49);
        QVERIFY(command.bit < 8);
        // A mask that meets an earlier one would let two boxes drive the same bit; the caption
        // names the later one.
        QVERIFY2(!(all & ActionTables::maskOf(command)), command.caption);
        all |= ActionTables::maskOf(command);
    }
    // 26 ones, bits 0 to 25: the commands fill the mask without a hole and leave bits 26 to 31
    // clear.
    QCOMPARE(all, 0x03FFFFFFu);
    // Box 7 starts the engine on bit 7, box 8 stops it on bit 6.
    QCOMPARE(QString::fromUtf8(commands[6].caption), QStringLiteral("Запустить двигатель"));
    QCOMPARE(ActionTables::maskOf(commands[6]), 0x80u);
    QCOMPARE(ActionTables::maskOf(commands[7]), 0x40u);
    QCOMPARE(ActionTables::maskOf(commands[25]), 0x02000000u);
}

// Each action editor is bound to a one-byte field of the action half, or the SMS text; byte 40 has
// no editor.
void TestScenarioTables::actionRowsStayInTheirFields()
{
    QSet<int> fields;
    for (const ActionTables::TActionRow &row : ActionTables::actionRows()) {
        const ScenarioRecord::TField &f = ScenarioRecord::fieldOf(row.field);
        // Bytes 0 to 14 belong to the trigger half.
        QVERIFY(f.offset >= 15);
        QVERIFY(row.field != EField::Reserved && row.field != EField::CanCommands);
        QCOMPARE(int(f.width), row.editor == ActionTables::EEditor::Text ? 19 : 1);
        QVERIFY(!fields.contains(int(row.field)));
        fields.insert(int(row.field));
    }
    // Bytes 15 to 20 give six, the SMS text one and bytes 41 to 45 five: 12 rows.
    QCOMPARE(fields.size(), 12);
}

// The tables need no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestScenarioTables)
#include "TestScenarioTables.moc"
