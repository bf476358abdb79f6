/*
 * Checks the table of state parameters against what the rest of the model builds on it: row order,
 * sizes, buffer slots, names, groups and availability per device profile. Most tests go from a
 * parameter id to its row, and from the row to the size, type and slot kept there. Availability is
 * a separate question, answered from an id and a profile, so an id can be available without having
 * a row and can have a row without being available. The storage tests write to the process-wide
 * buffer, which nothing resets between tests, so each of them stores the values it depends on
 * first.
 */
#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"

#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <vector>

// Qt Test runs the private slots in the order they are declared and calls a slot named x_data()
// before x(), which then runs once per data row.
class TestStateTable : public QObject
{
    Q_OBJECT

private slots:
    void rowCountAndUniqueIds();
    void rowPositions_data();
    void rowPositions();
    void tableOrderOddities();
    void sizesMatchTypes();
    void slotsInsideBufferWithoutOverlap();
    void names_data();
    void names();
    void lookup();
    void lookupUnknown_data();
    void lookupUnknown();
    void groups_data();
    void groups();
    void undefinedGroups();
    void availabilityCounts_data();
    void availabilityCounts();
    void neverAvailable();
    void geozoneBoundary();
    void canSpecialFlags();
    void protocolVersionReadsOne();
    void wrongSizeIsNotStored();
    void textBoundedBySlot();
    void outputsWithoutRows();
};

void TestStateTable::rowCountAndUniqueIds()
{
    QCOMPARE(int(state_param_count), 381);
    QSet<int> ids;
    for (const TStateParam &p : state_params)
        ids.insert(p.id);
    // The set drops duplicates, so 381 distinct ids out of 381 rows means no id occurs twice and a
    // lookup by id has a single answer.
    QCOMPARE(ids.size(), 381);
}

// The pairs pin rows at the ends of id runs. For example 101 is row 20 and 166 is row 85, the same
// distance of 65, so a row added or dropped between them shifts the second one. Ids do not rise
// with rows throughout: 1259 is row 106 while 1258 is row 134.
void TestStateTable::rowPositions_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("row");
    QTest::addRow("1") << 1 << 0;
    QTest::addRow("12") << 12 << 11;
    QTest::addRow("20") << 20 << 19;
    QTest::addRow("101") << 101 << 20;
    QTest::addRow("117") << 117 << 36;
    QTest::addRow("166") << 166 << 85;
    QTest::addRow("1001") << 1001 << 86;
    QTest::addRow("1259") << 1259 << 106;
    QTest::addRow("1258") << 1258 << 134;
    QTest::addRow("1260") << 1260 << 135;
    QTest::addRow("1355") << 1355 << 210;
    QTest::addRow("2001") << 2001 << 211;
    QTest::addRow("2101") << 2101 << 226;
    QTest::addRow("2151") << 2151 << 262;
    QTest::addRow("2201") << 2201 << 285;
    QTest::addRow("2251") << 2251 << 307;
    QTest::addRow("2303") << 2303 << 359;
    QTest::addRow("2998") << 2998 << 360;
    QTest::addRow("2997") << 2997 << 365;
    QTest::addRow("1650") << 1650 << 366;
    QTest::addRow("1672") << 1672 << 380;
}

void TestStateTable::rowPositions()
{
    QFETCH(int, id);
    QFETCH(int, row);
    QCOMPARE(state_param_row(quint16(id)), row);
}

void TestStateTable::tableOrderOddities()
{
    auto row = [](int id) { return state_param_row(quint16(id)); };
    // The table is not sorted by id: 1259 stands between 1145 and 1181, and 2294 comes directly
    // after 2252. A binary search by id over the rows would miss entries.
    QVERIFY(row(1145) < row(1259) && row(1259) < row(1181));
    QCOMPARE(row(1259), row(1145) + 1);
    QCOMPARE(row(2294), row(2252) + 1);
    QCOMPARE(row(2253), row(2301) + 1);
    QList<int> tail;
    // The last 21 rows, 360 to 380, are compared as a whole list because their ids jump back and
    // forth and two end points would not fix the order.
    for (int r = 360; r < 381; ++r)
        tail << state_params[r].id;
    QCOMPARE(tail, (QList<int>{2998, 2999, 2994, 2995, 2996, 2997, 1650, 1651, 1652, 1653, 1654,
                               1655, 1656, 1657, 1658, 1659, 1660, 1661, 1670, 1671, 1672}));
}

void TestStateTable::sizesMatchTypes()
{
    // QCOMPARE returns from the function when it fails, so the loop stops at the first row whose
    // size and type disagree.
    for (const TStateParam &p : state_params) {
        switch (p.type) {
        case ValueU8:
        case ValueFlag:
            QCOMPARE(int(p.size), 1);
            break;
        case ValueU16:
            QCOMPARE(int(p.size), 2);
            break;
        case ValueU32:
        case ValueFloat:
            QCOMPARE(int(p.size), 4);
            break;
        case ValueBits64:
            // Ids are unique, so tying the type to id 2997 also proves that no other row is of
            // this type. ValueBinary is bound to 2998 in the same way.
            QCOMPARE(int(p.id), 2997);
            QCOMPARE(int(p.size), 8);
            break;
        case ValueBinary:
            QCOMPARE(int(p.id), 2998);
            QCOMPARE(int(p.size), 36);
            break;
        case ValueText:
            QVERIFY(p.size >= 16 && p.size <= 50);
            break;
        // A value type added to the table needs a case of its own above, or this branch fails the
        // test.
        default:
            QFAIL(qPrintable(QString("row %1 has type %2").arg(p.id).arg(p.type)));
        }
    }
}

void TestStateTable::slotsInsideBufferWithoutOverlap()
{
    std::vector<std::pair<int, int>> ranges; // [begin, end)
    for (const TStateParam &p : state_params) {
        // Parameters 1 and 12 carry special slot constants instead of buffer offsets, so they must
        // stay out of the range checks below.
        if (p.id == 1) {
            QCOMPARE(int(p.slot), state_slot_device_type);
            continue;
        }
        if (p.id == 12) {
            QCOMPARE(int(p.slot), state_slot_protocol_version);
            continue;
        }
        QVERIFY(p.slot >= 0);
        QVERIFY(p.slot + p.size <= state_buffer_size);
        ranges.push_back({p.slot, p.slot + p.size});
    }
    // These three areas of the buffer belong to no table row. They are added by hand so that a row
    // placed over one of them shows up as an overlap.
    ranges.push_back({state_slot_can_program_number, state_slot_can_program_number + 2});
    ranges.push_back({state_slot_can_frame_interval, state_slot_can_frame_interval + 1});
    ranges.push_back({state_slot_analog_outputs, state_slot_analog_outputs + 4 * state_analog_output_slots});
    QCOMPARE(state_slot_can_program_number,
             state_params[state_param_row(2998)].slot + 36); // right after the boot information
    // Pairs sort by their begin, so comparing neighbours is enough to prove that no two ranges
    // overlap. The ends are exclusive: a slot 0 to 16 followed by one starting at 16 passes, while
    // one starting at 15 fails.
    std::sort(ranges.begin(), ranges.end());
    for (size_t i = 1; i < ranges.size(); ++i)
        QVERIFY2(ranges[i - 1].second <= ranges[i].first, qPrintable(QString::number(ranges[i].first)));
    // Without overlaps the last range also has the greatest end, so this one check bounds the
    // three areas added by hand, which the loop did not test.
    QVERIFY(ranges.back().second <= state_buffer_size);
}

// The texts must match the table to the character, down to the trailing space in the Russian name
// of 2201, so a change of wording there has to be made here too. Qt Test decodes these literals as
// UTF-8, so the file has to stay in that encoding.
void TestStateTable::names_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("ru");
    QTest::addColumn<QString>("en");
    QTest::addRow("1") << 1 << "Тип устройства"
                       << "Device type";
    QTest::addRow("13") << 13 << "Сообщений в ЧЯ 1"
                        << "Black box 1 message count";
    QTest::addRow("20") << 20 << "Соединение с сервером 4"
                        << "Server 4 connection status";
    QTest::addRow("105") << 105 << "Высота"
                         << "Heading";
    QTest::addRow("166") << 166 << "Геозона 50"
                         << "Geozone 50";
    QTest::addRow("1044") << 1044 << "Цифровой вход 4"
                          << "Dihgital input 4";
    QTest::addRow("1190") << 1190 << "Внешний датчик температуры 10"
                          << "External temperature sensor 10";
    QTest::addRow("1259") << 1259 << "Текущий ключ 1-Wire"
                          << "Current key 1-Wire";
    QTest::addRow("1315") << 1315 << "Внешний импульсный вход 15"
                          << "External pulse input 15";
    QTest::addRow("2012") << 2012 << "Принято байт от сервера 1"
                          << "Server 1 RX kbytes";
    QTest::addRow("2127") << 2127 << "CAN: Обороты молотильного барабана, rpm"
                          << "CAN tresher rpm";
    QTest::addRow("2129") << 2129 << "CAN: Пробег до сервисного обслуживания"
                          << "CAN mileage before maintanence, km";
    QTest::addRow("2201") << 2201 << "CAN: Ключ в замке зажигания "
                          << "CAN key in ignition lock";
    QTest::addRow("2220") << 2220 << "CAN: CAN-модуль вошел в режим «sleep»"
                          << "CAN module in sleep mode";
    QTest::addRow("2296") << 2296 << "CAN: Включена трятья передняя гидравлика"
                          << "CAN third front hydraulics is on";
    QTest::addRow("2291") << 2291 << "CAN: Мойка высокого давления (Kерхер)"
                          << "CAN karcher is on";
    QTest::addRow("2994") << 2994 << "CAN: Специальные флаги"
                          << "CAN: Special flags";
    QTest::addRow("1659") << 1659 << "Состояние батарей группы радиометок 4"
                          << "NRF beacons group 4 battry state";
    QTest::addRow("1660") << 1660 << "Группа радиометок 5"
                          << "NRF beacons group 5";
    QTest::addRow("1672") << 1672 << "Тензо-М вес брутто (сырые данные)"
                          << "Tenzo-M gross (raw data)";
}

void TestStateTable::names()
{
    QFETCH(int, id);
    QFETCH(QString, ru);
    QFETCH(QString, en);
    QString name;
    QVERIFY(lookup_state_param(quint16(id), StateLanguageRussian, &name) > 0);
    QCOMPARE(name, ru);
    // The same variable is reused, so a second call that left the name alone would fail against
    // the English text.
    QVERIFY(lookup_state_param(quint16(id), StateLanguageEnglish, &name) > 0);
    QCOMPARE(name, en);
}

void TestStateTable::lookup()
{
    QString name;
    int row = -1;
    quint8 type = 0;
    // The return value is the size of the parameter in bytes, and 0 stands for an unknown id.
    // Name, row and type are optional outputs, as the last call here shows by passing the id
    // alone.
    QCOMPARE(lookup_state_param(1, StateLanguageRussian, &name, &row, &type), quint8(1));
    QCOMPARE(row, 0);
    QCOMPARE(type, quint8(ValueU8));
    QCOMPARE(lookup_state_param(2998, StateLanguageEnglish, &name, &row, &type), quint8(36));
    QCOMPARE(name, QString("CAN bootloader info"));
    QCOMPARE(type, quint8(ValueBinary));
    QCOMPARE(lookup_state_param(5), quint8(16));
}

void TestStateTable::lookupUnknown_data()
{
    QTest::addColumn<int>("id");
    // The ids cover both ends of the quint16 range, the id just after the last geozone, and holes
    // inside runs: 2164 is missing between 2151 and 2174, which is why that group has 23 rows for
    // 24 numbers.
    for (int id : {0, 167, 1242, 1254, 2164, 3000, 1063, 1083, 1103, 65535})
        QTest::addRow("%d", id) << id;
}

void TestStateTable::lookupUnknown()
{
    QFETCH(int, id);
    // The outputs start with recognisable values so that any write by a failed lookup is noticed.
    // Callers can therefore preset their own defaults.
    QString name = "untouched";
    int row = -7;
    quint8 type = 99;
    QCOMPARE(lookup_state_param(quint16(id), StateLanguageRussian, &name, &row, &type), quint8(0));
    QCOMPARE(name, QString("untouched"));
    QCOMPARE(row, -7);
    QCOMPARE(type, quint8(99));
    QVERIFY(state_buffer().valueById(quint16(id)).isEmpty());
}

// A group is an unbroken span of rows, and firstId and lastId are the ids at its ends in row
// order. The twelve spans cover 374 of the 381 rows; 2994 to 2997 and 1670 to 1672 lie in none of
// them.
void TestStateTable::groups_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("firstId");
    QTest::addColumn<int>("lastId");
    QTest::addColumn<int>("rows");
    QTest::addRow("0 system") << 0 << 2 << 20 << 19;
    QTest::addRow("1 navigation") << 1 << 101 << 166 << 66;
    QTest::addRow("2 inputs/outputs") << 2 << 1001 << 1258 << 49;
    QTest::addRow("3 network") << 3 << 2001 << 2015 << 15;
    QTest::addRow("4 CAN numeric") << 4 << 2101 << 2136 << 36;
    QTest::addRow("5 CAN dashboard") << 5 << 2151 << 2174 << 23;
    QTest::addRow("6 CAN guard") << 6 << 2201 << 2222 << 22;
    QTest::addRow("7 CAN special") << 7 << 2251 << 2303 << 53;
    QTest::addRow("8 CAN update") << 8 << 2998 << 2999 << 2;
    QTest::addRow("9 device type") << 9 << 1 << 1 << 1;
    QTest::addRow("10 extension") << 10 << 1260 << 1355 << 76;
    QTest::addRow("12 radio tags") << 12 << 1650 << 1661 << 12;
}

void TestStateTable::groups()
{
    QFETCH(int, group);
    QFETCH(int, firstId);
    QFETCH(int, lastId);
    QFETCH(int, rows);
    int first = -1, last = -1;
    QVERIFY(state_group_rows(group, &first, &last));
    QCOMPARE(int(state_params[first].id), firstId);
    QCOMPARE(int(state_params[last].id), lastId);
    QCOMPARE(last - first + 1, rows);
    if (group == 2) {
        // 1259 belongs to the group although its number is above the last id, 1258: its row 106
        // lies between rows 86 and 134. Membership has to be decided by row, not by comparing ids.
        const int r1259 = state_param_row(1259);
        QVERIFY(r1259 > first && r1259 < last);
    }
    if (group == 7) {
        QVERIFY(state_param_row(2294) > first && state_param_row(2301) < last);
    }
    if (group == 0)
        QVERIFY(state_param_row(12) >= first && state_param_row(12) <= last);
}

void TestStateTable::undefinedGroups()
{
    // 11 is a hole between the defined groups 10 and 12. An undefined group returns false and
    // leaves both outputs as they were.
    for (int g : {-1, 11, 13, 100}) {
        int first = -5, last = -5;
        QVERIFY(!state_group_rows(g, &first, &last));
        QCOMPARE(first, -5);
        QCOMPARE(last, -5);
    }
}

void TestStateTable::availabilityCounts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("available");
    // Each pair is a device type code and the number of table rows available to it. The totals act
    // as a checksum, so a new row or a changed profile field usually means updating them.
    const int counts[][2] = {{36, 361}, {37, 223}, {38, 345}, {39, 362}, {40, 113}, {41, 367}, {42, 224},
                             {45, 327}, {48, 208}, {49, 191}, {50, 366}, {51, 222}, {52, 223}, {53, 223}};
    for (const auto &c : counts)
        QTest::addRow("%d", c[0]) << c[0] << c[1];
}

void TestStateTable::availabilityCounts()
{
    QFETCH(int, code);
    QFETCH(int, available);
    const TDeviceProfile *p = find_device_profile(quint8(code));
    QVERIFY(p);
    int n = 0;
    for (const TStateParam &sp : state_params)
        n += state_param_available(sp.id, *p) ? 1 : 0;
    QCOMPARE(n, available);
    // The process-wide variant follows the applied profile.
    QVERIFY(apply_device_profile(quint8(code)));
    // Applying a profile outlasts this test, so the later availability tests pass their profile
    // explicitly.
    int m = 0;
    for (const TStateParam &sp : state_params)
        m += state_param_available(sp.id) ? 1 : 0;
    QCOMPARE(m, available);
}

void TestStateTable::neverAvailable()
{
    for (const TDeviceProfileEntry &e : device_profile_table) {
        // These ids stay unavailable under every profile in the table, even 12, whose value can
        // still be read from the buffer.
        for (int id : {1, 6, 7, 12, 111, 1246, 1247, 1248, 2006, 2007, 2998, 2999})
            QVERIFY2(!state_param_available(quint16(id), e.profile),
                     qPrintable(QString("%1/%2").arg(e.code).arg(id)));
    }
    TDeviceProfile all;
    // With every byte set, no profile field is zero, so an id refused here is not waiting for some
    // unit to be present. 1246 to 1248 are left out of this second list.
    std::memset(static_cast<void *>(&all), 0xFF, sizeof all);
    for (int id : {1, 6, 7, 12, 111, 2006, 2007, 2998, 2999, 0, 3000})
        QVERIFY(!state_param_available(quint16(id), all));
}

void TestStateTable::geozoneBoundary()
{
    const TDeviceProfile &p = *find_device_profile(36);
    QCOMPARE(p.geozones, quint8(50));
    // The profile has 50 geozones and 166 is the one named Geozone 50, so 167 would be the 51st
    // and is refused by both the profile and the table.
    QVERIFY(state_param_available(166, p));
    QVERIFY(!state_param_available(167, p));
    QCOMPARE(lookup_state_param(167), quint8(0));
}

void TestStateTable::canSpecialFlags()
{
    // Works on a copy, because clearing a field through the pointer would touch the shared
    // profile.
    TDeviceProfile p = *find_device_profile(36);
    QVERIFY(state_param_available(2994, p));
    QVERIFY(state_param_available(2997, p));
    p.can_special = 0;
    QVERIFY(!state_param_available(2997, p));
    QVERIFY(!state_param_available(2994, p));
    // The row remains when the profile hides the parameter; only availability changes.
    QVERIFY(state_param_row(2997) >= 0);
    QVERIFY(state_param_available(2995, p)); // guard
    QVERIFY(state_param_available(2996, p)); // dashboard
}

void TestStateTable::protocolVersionReadsOne()
{
    QCOMPARE(state_buffer().valueById(12), QByteArray(1, '\1'));
    // Parameter 12 is a constant: a store of the right size is still refused and the next read
    // gives 1 again.
    QVERIFY(!state_buffer().storeById(12, QByteArray(1, '\7')));
    QCOMPARE(state_buffer().valueById(12), QByteArray(1, '\1'));
}

void TestStateTable::wrongSizeIsNotStored()
{
    StateBuffer &b = state_buffer();
    // The explicit length of 16 keeps the zero byte in the array: 15 digits and the terminator
    // fill the slot exactly.
    QVERIFY(b.storeById(5, QByteArray("123456789012345\0", 16)));
    const StateBuffer::Bytes before = b.snapshot();
    // One byte too few and one too many are both refused outright. Nothing is padded or cut, and
    // the snapshot proves that no part was written.
    QVERIFY(!b.storeById(5, QByteArray("999999999999999"))); // 15 bytes
    QVERIFY(!b.storeById(5, QByteArray(17, '9')));
    QCOMPARE(b.snapshot(), before);
    QCOMPARE(b.text(state_param_row(5)), QString("123456789012345"));
    // Parameter 1 is the device type byte outside the buffer.
    QVERIFY(b.storeById(1, QByteArray(1, char(50))));
    QCOMPARE(b.deviceType(), quint8(50));
    QCOMPARE(b.snapshot(), before);
}

void TestStateTable::textBoundedBySlot()
{
    StateBuffer &b = state_buffer();
    const int row5 = state_param_row(5);
    const int row6 = state_param_row(6);
    QCOMPARE(state_params[row6].slot, state_params[row5].slot + 16); // the serial follows the IMEI
    // Non-zero bytes go right behind the IMEI slot, so a read running past its 16 bytes would
    // return extra characters after the sevens.
    QVERIFY(b.store(row6, QByteArray("ABCD")));
    QVERIFY(b.store(row5, QByteArray(16, '7'))); // no terminator
    QCOMPARE(b.text(row5), QString(16, '7'));
}

void TestStateTable::outputsWithoutRows()
{
    // Outputs, pulse and frequency inputs 3 and 4 exist for type 50 but have no row.
    const TDeviceProfile &p = *find_device_profile(50);
    for (int id : {1063, 1064, 1083, 1084, 1103, 1104}) {
        // Availability does not consult the rows, so code that walks available ids must cope with
        // a size of 0, an empty value and a refused store.
        QVERIFY(state_param_available(quint16(id), p));
        QCOMPARE(lookup_state_param(quint16(id)), quint8(0));
        QVERIFY(state_buffer().valueById(quint16(id)).isEmpty());
        QVERIFY(!state_buffer().storeById(quint16(id), QByteArray(1, '\1')));
    }
}

// The table, profiles and buffer need no GUI, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestStateTable)
#include "TestStateTable.moc"
