// The tracker's vocabulary, kept once in model/: the device commands, with their codes, serving
// order, texts, buttons and command-line names; the setting fields, with their stable keys.

#include "model/DeviceCommandTable.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingFieldTable.h"
#include "model/SettingMap.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// The tests only read the tables and share no state, so they can run in any order. Counts, codes
// and keys are pinned as literals: adding, removing or moving a row in the tables means changing
// the numbers here as well.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void deviceCommandsAreUnique();
    void deviceCommandServingOrder();
    void deviceCommandRows_data();
    void deviceCommandRows();
    void settingFieldsOfEveryType();
    void settingFieldCounts_data();
    void settingFieldCounts();
    void settingFieldRows_data();
    void settingFieldRows();
};

void TestCatalogue::deviceCommandsAreUnique()
{
    QCOMPARE(device_command_count, 31);
    // Sets swallow duplicates, so their sizes equal the row count at the end only if no code and
    // no command-line name occurs twice.
    QSet<int> codes;
    QSet<QString> cliNames;
    for (const TDeviceCommandRow &c : device_commands) {
        codes.insert(c.code);
        cliNames.insert(QString::fromLatin1(c.cliName));
        // The limit is exclusive: it is 36, and the highest code is 35.
        QVERIFY(c.code < device_command_code_limit);
        QVERIFY(c.sentText);
        // Restart commands have no error text; the others always have one.
        QCOMPARE(c.failedText == nullptr, c.kind == ECommandKind::Restart);
        // A command has a button text exactly when it belongs to a group; one without a group has
        // none.
        QCOMPARE(c.buttonText == nullptr, c.group == ECommandGroup::None);
    }
    QCOMPARE(codes.size(), device_command_count);
    QCOMPARE(cliNames.size(), device_command_count);
    QCOMPARE(device_command_code_limit, 36);
}

// Reboot, black box, factory reset; then photo, blinker, open doors, close doors, then by code.
void TestCatalogue::deviceCommandServingOrder()
{
    // The serving order is simply the order of the rows in the table, so sorting the table would
    // change behaviour and fail here.
    QList<int> order;
    for (const TDeviceCommandRow &c : device_commands)
        order << c.code;
    // Seven codes listed by hand plus the 24 from 12 to 35 make the 31 rows. Codes 2, 3, 4 and 7
    // have no row.
    QList<int> expected{1, 6, 5, 8, 9, 11, 10};
    for (int code = 12; code <= 35; ++code)
        expected << code;
    QCOMPARE(order, expected);
}

void TestCatalogue::deviceCommandRows_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("cliName");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("confirm");
    QTest::addRow("reboot") << int(DeviceCommand::Reboot) << "restart"
                            << "Отправлена команда на перезагрузку устройства - устройство отключено"
                            << "Рестарт блока" << true;
    QTest::addRow("blinker") << int(DeviceCommand::BlinkerFlash) << "blinker-flash"
                             << "Отправлена команда \"Моргнуть габаритами\"" << "Моргнуть поворотниками" << false;
    QTest::addRow("stop engine") << int(DeviceCommand::StopEngine) << "stop-engine"
                                 << "Отправлена команда \"Остановить двигатель\"" << "Остановить двигатель" << true;
    QTest::addRow("horn and blink") << int(DeviceCommand::HornAndBlink) << "horn-and-blink"
                                    << "Отправлена команда \"Поворотники + клаксон\"" << "Габариты и клаксон" << false;
    // The empty QString stands for a command without a button; the test maps a null buttonText to
    // the same value before comparing.
    QTest::addRow("self-test, no button") << int(DeviceCommand::SelfTest) << "self-test"
                                          << "Отправлена команда \"Запуск самодиагностики\"" << QString() << false;
}

void TestCatalogue::deviceCommandRows()
{
    QFETCH(int, code);
    QFETCH(QString, cliName);
    QFETCH(QString, sent);
    QFETCH(QString, button);
    QFETCH(bool, confirm);
    const TDeviceCommandRow *c = find_device_command(uint8_t(code));
    QVERIFY(c);
    // This compares pointers, so looking up by code and by name must lead to the very same row,
    // not to equal copies.
    QCOMPARE(find_device_command(cliName), c);
    // The table keeps its texts as UTF-8 char pointers, and the Russian ones would be garbled if
    // read as Latin-1.
    QCOMPARE(QString::fromUtf8(c->sentText), sent);
    QCOMPARE(c->buttonText ? QString::fromUtf8(c->buttonText) : QString(), button);
    QCOMPARE(c->confirm, confirm);
}

// For every device type: keys unique and readable, and every field inside a setting the type has.
void TestCatalogue::settingFieldsOfEveryType()
{
    QCOMPARE(setting_field_row_count, 111);
    // A key needs at least two parts joined by a dot, starts with a lower-case letter and has no
    // capitals: "server2.address" matches, "server2" alone does not.
    static const QRegularExpression keyForm(QStringLiteral("^[a-z][a-z0-9_]*(\\.[a-z0-9_]+)+$"));
    for (const TDeviceProfileEntry &type : device_profile_table) {
        const TDeviceProfile &profile = type.profile;
        // Created anew for each type, since the same key may well occur in several types and must
        // be unique only within one.
        QSet<QString> keys;
        for (const TNamedField &f : setting_fields(profile)) {
            QVERIFY2(keyForm.match(f.key).hasMatch(), qPrintable(f.key));
            QVERIFY2(!keys.contains(f.key), qPrintable(QStringLiteral("%1 twice for type %2").arg(f.key).arg(type.code)));
            keys.insert(f.key);
            const TSettingPlace place = resolve_setting(f.id, f.subid, profile);
            // The field has to end inside its setting: one at byte 1 with a width of 2 needs a
            // setting of at least 3 bytes. Ending exactly at the last byte is allowed.
            QVERIFY2(place.exists() && f.row->byte + f.row->width <= place.size,
                     qPrintable(QStringLiteral("%1 (%2/%3) of type %4").arg(f.key).arg(f.id).arg(f.subid).arg(type.code)));
            // A caption that still contains %1 is a template whose number was never filled in.
            QVERIFY(!f.caption(false).isEmpty() && !f.caption(false).contains(QLatin1String("%1")));
            // A combo box without items would offer nothing to choose.
            QVERIFY(f.row->type != EFieldType::Combo || f.row->itemCount > 0);
        }
    }
}

void TestCatalogue::settingFieldCounts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fields");
    QTest::addColumn<int>("transmission");
    // The counts are far above the 111 rows of the field table because one row can yield many
    // named fields, as series do.
    QTest::addRow("36") << 36 << 2607 << 1062;
    QTest::addRow("40") << 40 << 845 << 318;
    QTest::addRow("50") << 50 << 2654 << 1077;
}

// Pinned counts: all fields of a type, and those of the transmission page.
void TestCatalogue::settingFieldCounts()
{
    QFETCH(int, type);
    QFETCH(int, fields);
    QFETCH(int, transmission);
    const QList<TNamedField> all = setting_fields(*find_device_profile(quint8(type)));
    int onTransmission = 0;
    for (const TNamedField &f : all)
        onTransmission += QLatin1String(f.row->page) == QLatin1String("transmission");
    // The comparison above adds 1 for a match and 0 otherwise. Wrapping both sides in
    // QLatin1String compares the characters; bare char pointers would compare addresses.
    QCOMPARE(all.size(), fields);
    QCOMPARE(onTransmission, transmission);
}

// All keys are looked up in the profile of type 36. An empty english column means that the caption
// is not checked for that row.
void TestCatalogue::settingFieldRows_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("subid");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("english");
    QTest::addRow("server address") << "server2.address" << 3001 << 1 << 0 << 31 << "Server address:";
    QTest::addRow("track period") << "track.time_interval" << 3101 << 0 << 0 << 2 << "";
    QTest::addRow("access PIN") << "security.access_pin" << 3251 << 0 << 0 << 4 << "";
    QTest::addRow("a key") << "security.key3" << 3254 << 2 << 0 << 8 << "";
    QTest::addRow("CAN program") << "can.program_number" << 3370 << 0 << 0 << 2 << "";
    QTest::addRow("transmission") << "transmission.gsm_signal_level.period" << 3004 << 0 << 1 << 2 << "";
}

void TestCatalogue::settingFieldRows()
{
    QFETCH(QString, key);
    QFETCH(int, id);
    QFETCH(int, subid);
    QFETCH(int, byte);
    QFETCH(int, width);
    QFETCH(QString, english);
    const TNamedField f = find_setting_field(key, *find_device_profile(36));
    // Must come before the checks below, which read through f.row.
    QVERIFY2(f.isValid(), qPrintable(key));
    QCOMPARE(int(f.id), id);
    // For fields of the StateParams series the subid is not compared, whatever number the data row
    // gives.
    if (f.row->series != EFieldSeries::StateParams)
        QCOMPARE(int(f.subid), subid);
    QCOMPARE(int(f.row->byte), byte);
    QCOMPARE(int(f.row->width), width);
    if (!english.isEmpty())
        QCOMPARE(f.caption(true), english);
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "TestCatalogue.moc"
