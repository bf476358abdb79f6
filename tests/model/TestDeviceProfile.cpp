/*
 * Checks the table of device profiles, the list of device types offered by name, and the
 * process-wide profile that apply_device_profile() selects by code. A known code replaces the
 * current profile, and an unknown one must return false and leave it alone. The store keeps its
 * state from one test function to the next, so the empty state can be checked only in
 * initTestCase(), which Qt Test runs first, and later functions apply the code they need. Some
 * tests read the table directly and do not depend on that state.
 */
#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"

#include <QSet>
#include <QtTest>

class TestDeviceProfile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tableCodes();
    void typeList();
    void columns_data();
    void columns();
    void noAnalogOutputsOrBatteryCharge();
    void code54AfterCode37KeepsCode37();
    void unknownCodesChangeNothing_data();
    void unknownCodesChangeNothing();
    void code40HasNoOptionalUnits();
    void code45();
    void countsFitTheirSettings();
};

void TestDeviceProfile::initTestCase()
{
    // All zero until the first profile is applied.
    QCOMPARE(device_profile_store().appliedCode(), quint8(0));
    QVERIFY(current_device_profile() == TDeviceProfile());
}

void TestDeviceProfile::tableCodes()
{
    QList<int> codes;
    for (const TDeviceProfileEntry &e : device_profile_table)
        codes << e.code;
    // Comparing lists, not sets, fixes the order of the rows too and shows a code entered twice.
    QCOMPARE(codes, (QList<int>{36, 37, 38, 39, 40, 41, 42, 45, 48, 49, 50, 51, 52, 53}));
    // Code 54 is offered in the type list but has no row, so looking it up must fail. Code 0 is
    // what the store reports before a profile is applied and must not match a row either.
    QVERIFY(!find_device_profile(54));
    QVERIFY(!find_device_profile(0));
}

void TestDeviceProfile::typeList()
{
    QStringList texts;
    QList<int> codes;
    for (const TDeviceTypeEntry &e : device_type_list) {
        texts << QString::fromUtf8(e.text);
        codes << e.code;
    }
    // Texts and codes belong together by position, so both lists must change in step. The order is
    // not that of the codes: the fourth text has code 36, which is also the default.
    QCOMPARE(texts, (QStringList{"ZARVO RX-10", "ZARVO RX-20", "ZARVO RX-30", "ZARVO RX-40", "ZARVO RX-50",
                                 "ZARVO RX-60", "ZARVO DVX", "PATH-3G"}));
    QCOMPARE(codes, (QList<int>{51, 52, 53, 36, 50, 37, 45, 54}));
    QCOMPARE(int(default_device_type), 36);
}

// A column of the profile table as a string of its 38 values, in field order.
static QString column(const TDeviceProfile &p)
{
    // Reading the struct as bytes works only while each field is one byte wide and there is no
    // padding. A wider field would show up as several numbers and shift the values after it.
    const quint8 *b = reinterpret_cast<const quint8 *>(&p);
    QStringList v;
    for (size_t i = 0; i < sizeof(TDeviceProfile); ++i)
        v << QString::number(b[i]);
    return v.join(' ');
}

// The position in the string is the only link to a field, so adding, removing or moving a field in
// TDeviceProfile means editing each string here at the same place.
void TestDeviceProfile::columns_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("values");
    // Transcribed column by column from the profile table.
    QTest::addRow("36")
        << 36 << "1 2 2 2 0 2 1 2 4 1 10 10 10 50 25 0 4 2 15 15 160 1 1 1 1 1 1 1 0 1 1 1 1 1 0 1 1 1";
    QTest::addRow("37")
        << 37 << "1 2 2 2 0 2 1 2 4 1 10 10 10 50 25 0 4 2 15 15 160 1 1 1 1 1 1 1 0 0 0 0 0 0 0 1 1 1";
    QTest::addRow("38")
        << 38 << "2 1 1 1 0 1 1 1 4 0 0 0 10 50 25 0 4 1 15 15 160 1 1 1 1 1 1 1 0 1 1 1 1 1 0 1 1 1";
    QTest::addRow("39")
        << 39 << "2 2 1 2 0 2 1 2 4 1 10 10 10 50 25 2 4 2 15 15 160 1 1 1 1 1 0 1 0 1 1 1 1 1 0 1 1 1";
    QTest::addRow("40") << 40
                        << "1 2 2 2 0 2 1 2 0 0 0 0 10 50 25 0 4 2 0 0 0 0 1 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0";
    QTest::addRow("41")
        << 41 << "2 4 2 4 0 4 1 4 4 1 10 10 10 50 25 2 4 4 15 15 160 1 1 1 1 1 1 1 0 1 1 1 1 1 0 1 1 1";
    QTest::addRow("42")
        << 42 << "2 2 1 2 0 2 1 2 4 1 10 10 10 50 25 2 4 2 15 15 160 1 1 1 1 1 1 1 0 0 0 0 0 0 0 1 1 1";
    QTest::addRow("45") << 45
                        << "2 4 4 0 0 0 0 0 4 0 0 0 0 50 25 0 4 0 15 15 0 0 1 1 0 1 1 0 0 1 1 1 1 1 0 1 0 0";
    QTest::addRow("48")
        << 48 << "1 2 2 2 0 2 1 2 4 1 10 10 10 50 25 0 4 2 15 15 0 1 1 1 1 1 1 1 0 0 0 0 0 0 0 1 0 0";
    QTest::addRow("49") << 49
                        << "1 1 0 1 0 1 0 1 4 0 0 0 10 50 25 1 4 1 15 15 0 1 1 1 0 1 1 1 0 0 0 0 0 0 0 1 0 0";
    QTest::addRow("50")
        << 50 << "2 4 4 4 0 4 1 4 4 1 10 10 10 50 25 1 4 4 15 15 160 1 1 1 1 1 1 1 0 1 1 1 1 1 1 1 1 1";
    QTest::addRow("51")
        << 51 << "1 2 2 2 0 2 1 2 4 1 10 10 10 50 25 0 4 2 15 15 160 1 1 1 1 1 1 0 0 0 0 0 0 0 0 1 1 1";
    // Differs from code 53 only in the 35th value.
    QTest::addRow("52")
        << 52 << "1 2 2 2 0 2 1 2 4 1 10 10 10 50 25 0 4 2 15 15 160 1 1 1 1 1 1 1 0 0 0 0 0 0 1 1 1 1";
    // The values equal those of code 37, so in columns() only the check of appliedCode() tells the
    // two apart.
    QTest::addRow("53")
        << 53 << "1 2 2 2 0 2 1 2 4 1 10 10 10 50 25 0 4 2 15 15 160 1 1 1 1 1 1 1 0 0 0 0 0 0 0 1 1 1";
}

void TestDeviceProfile::columns()
{
    QFETCH(int, code);
    QFETCH(QString, values);
    // The values are read back through the store, so this covers the lookup, the copy into the
    // store and the table row together.
    QVERIFY(apply_device_profile(quint8(code)));
    QCOMPARE(device_profile_store().appliedCode(), quint8(code));
    QCOMPARE(column(current_device_profile()), values);
}

void TestDeviceProfile::noAnalogOutputsOrBatteryCharge()
{
    // Goes through the table itself, so a new row is covered at once and the current profile stays
    // as it is.
    for (const TDeviceProfileEntry &e : device_profile_table) {
        QCOMPARE(e.profile.analog_outputs, quint8(0));
        QCOMPARE(e.profile.has_battery_charge, quint8(0));
    }
}

void TestDeviceProfile::code54AfterCode37KeepsCode37()
{
    QVERIFY(apply_device_profile(37));
    // A copy taken before the failing call, so that a change to the store would show in the
    // comparison.
    const TDeviceProfile p37 = current_device_profile();
    QVERIFY(!apply_device_profile(54));
    QVERIFY(current_device_profile() == p37);
    QCOMPARE(device_profile_store().appliedCode(), quint8(37));
}

void TestDeviceProfile::unknownCodesChangeNothing_data()
{
    QTest::addColumn<int>("code");
    // The values are both ends of the 8-bit range, the neighbours 35 and 54 of the first and last
    // code, and the gaps 43, 44, 46 and 47 between them.
    for (int code : {0, 1, 35, 43, 44, 46, 47, 54, 55, 255})
        QTest::addRow("%d", code) << code;
}

void TestDeviceProfile::unknownCodesChangeNothing()
{
    QFETCH(int, code);
    // Applied again for each row, so the starting state is known whatever the previous test left
    // behind.
    QVERIFY(apply_device_profile(41));
    QVERIFY(!apply_device_profile(quint8(code)));
    QVERIFY(current_device_profile() == *find_device_profile(41));
}

// These zeros are what makes settings such as 3254 and 5035 absent for this type when the setting
// map is asked for them.
void TestDeviceProfile::code40HasNoOptionalUnits()
{
    QVERIFY(apply_device_profile(40));
    const TDeviceProfile p = current_device_profile();
    QCOMPARE(p.fuel_sensors, quint8(0));
    QCOMPARE(p.onewire_keys, quint8(0));
    QCOMPARE(p.onewire_temp_sensors, quint8(0));
    QCOMPARE(p.has_extension_unit, quint8(0));
    QCOMPARE(p.radio_tags, quint8(0));
    QCOMPARE(p.has_can, quint8(0));
    QCOMPARE(p.has_tenzo_scales, quint8(0));
}

// A type with digital inputs and outputs but no other kind of input; the zero counts must not pull
// the digital ones down.
void TestDeviceProfile::code45()
{
    QVERIFY(apply_device_profile(45));
    const TDeviceProfile p = current_device_profile();
    QCOMPARE(p.analog_inputs, quint8(0));
    QCOMPARE(p.frequency_inputs, quint8(0));
    QCOMPARE(p.pulse_inputs, quint8(0));
    QCOMPARE(p.multifunction_inputs, quint8(0));
    QCOMPARE(p.digital_inputs, quint8(4));
    QCOMPARE(p.digital_outputs, quint8(4));
    QCOMPARE(p.has_can, quint8(1));
}

// The settings image has room for at most these many elements of each numbered kind.
void TestDeviceProfile::countsFitTheirSettings()
{
    // The same limits appear as maxCount in TestSettingMap::tableRowsDisjoint(), which proves that
    // so many elements fit without overlap, for example 25 scenarios or 160 radio tags. Raising a
    // limit here without doing so there would leave the extra elements unchecked.
    for (const TDeviceProfileEntry &e : device_profile_table) {
        const TDeviceProfile &p = e.profile;
        QVERIFY(p.sim_cards <= 2);
        QVERIFY(p.digital_inputs <= 4);
        QVERIFY(p.pulse_inputs <= 4);
        QVERIFY(p.frequency_inputs <= 4);
        QVERIFY(p.frequency_outputs <= 1);
        QVERIFY(p.multifunction_inputs <= 4);
        QVERIFY(p.fuel_sensors <= 4);
        QVERIFY(p.onewire_keys <= 10);
        QVERIFY(p.onewire_temp_sensors <= 10);
        QVERIFY(p.phone_numbers <= 10);
        QVERIFY(p.geozones <= 50);
        QVERIFY(p.scenarios <= 25);
        QVERIFY(p.radio_tags <= 160);
        QVERIFY(p.ext_inputs <= 15 && p.ext_outputs <= 15);
    }
}

QTEST_GUILESS_MAIN(TestDeviceProfile)
#include "TestDeviceProfile.moc"
