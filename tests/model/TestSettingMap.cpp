/*
 * Checks where the value of a setting lives: resolve_setting() turns id, subid and device profile
 * into a storage, an offset and a size, and enumerate_setting() lists the settings of a profile by
 * position. The two must agree, and no two settings may share a byte. Calls without a profile use
 * the process-wide one, so those tests apply a device code first. read_setting() and
 * write_setting() then use the resolved place on the settings image or the state buffer, which are
 * shared by the whole process and keep what a test wrote.
 */
#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingMap.h"
#include "model/SettingTable.h"
#include "model/SettingsImage.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"

#include <QSet>
#include <QtTest>

#include <algorithm>
#include <vector>

// Lets the enum travel through QVariant as a data column for QFETCH.
Q_DECLARE_METATYPE(ESettingStorage)

class TestSettingMap : public QObject
{
    Q_OBJECT

private slots:
    void tableRows();
    void tableRowsDisjoint();
    void settingsOfEveryProfileDisjoint_data();
    void settingsOfEveryProfileDisjoint();
    void resolve_data();
    void resolve();
    void resolveUsesProcessWideProfile();
    void enumerationCounts_data();
    void enumerationCounts();
    void enumerationOfType36();
    void enumerationEndsAndNegative();
    void writeSettingTouchesOnlyItsBytes();
    void writeSettingToStateBuffer();
    void textFieldsBounded();
};

void TestSettingMap::tableRows()
{
    QCOMPARE(setting_table_count, 74);
    QSet<QPair<int, int>> keys;
    for (const TSettingRow &r : setting_table) {
        QVERIFY(r.size > 0);
        QVERIFY(r.offset + r.size <= SettingsImage::Size);
        keys.insert({r.id, r.subid});
    }
    // As many different pairs as rows means that no id and subid pair occurs twice.
    QCOMPARE(keys.size(), 74);
    // The first and last row are fixed because positions 0 to 73 of the enumeration follow this
    // table.
    QCOMPARE(int(setting_table[0].id), 3001);
    QCOMPARE(int(setting_table[73].id), 5037);
    QCOMPARE(element_setting_count, 14);
}

// Every fixed setting and every element at the largest count occupy bytes of their own.
void TestSettingMap::tableRowsDisjoint()
{
    // Each pair is a start and the byte after the end, so ranges that merely touch do not overlap.
    std::vector<std::pair<int, int>> ranges;
    for (const TSettingRow &r : setting_table)
        ranges.push_back({r.offset, r.offset + r.size});
    // The largest number of elements any device type may have, by setting id.
    const QMap<int, int> maxCount{{3002, 2},   {3003, 2}, {3253, 10}, {3254, 10}, {3301, 50},
                                  {3367, 4},   {3351, 4}, {3352, 4},  {3353, 1},  {3371, 4},
                                  {5035, 160}, {3354, 4}, {3356, 10}, {4001, 25}};
    // value() returns 0 for an id that is not in the map, and such elements would be left out
    // unnoticed; the equal counts guard against a forgotten entry.
    QCOMPARE(maxCount.size(), element_setting_count);
    for (const TElementSetting &e : element_settings) {
        for (int i = 0; i < maxCount.value(e.id); ++i)
            ranges.push_back({e.elementOffset(i), e.elementOffset(i) + e.size});
    }
    // The transmission settings, one for each state parameter, form a single block.
    ranges.push_back({transmission_offset, transmission_offset + transmission_size * state_param_count});
    // After sorting by start, comparing each range with the one before it is enough to find any
    // overlap.
    std::sort(ranges.begin(), ranges.end());
    QVERIFY(ranges.front().first >= 0);
    QVERIFY(ranges.back().second <= SettingsImage::Size);
    for (size_t i = 1; i < ranges.size(); ++i) {
        QVERIFY2(ranges[i - 1].second <= ranges[i].first,
                 qPrintable(QString("bytes %1 and %2").arg(ranges[i - 1].first).arg(ranges[i].first)));
    }
}

void TestSettingMap::settingsOfEveryProfileDisjoint_data()
{
    QTest::addColumn<int>("code");
    // The rows come from the table, so a new profile is tested without a change here.
    for (const TDeviceProfileEntry &e : device_profile_table)
        QTest::addRow("%d", e.code) << int(e.code);
}

void TestSettingMap::settingsOfEveryProfileDisjoint()
{
    QFETCH(int, code);
    const TDeviceProfile &p = *find_device_profile(quint8(code));
    // For each byte of the image, the position of the setting that claimed it, or -1 while it is
    // free.
    std::vector<int> owner(SettingsImage::Size, -1);
    for (int i = 0; i < setting_enum_limit; ++i) {
        const TSettingEntry e = enumerate_setting(i, p);
        if (e.kind == ESettingEnum::End)
            break;
        if (e.kind == ESettingEnum::Skip)
            continue;
        // The enumeration offers only settings in the image; counters and outputs in the state
        // buffer are reached through resolve_setting() alone.
        QCOMPARE(e.place.storage, ESettingStorage::SettingsImage);
        // The enumerated place is the one that resolve gives.
        const TSettingPlace r = resolve_setting(e.id, e.subid, p);
        QCOMPARE(r.storage, e.place.storage);
        QCOMPARE(r.offset, e.place.offset);
        QCOMPARE(r.size, e.place.size);
        for (int b = e.place.offset; b < e.place.offset + e.place.size; ++b) {
            QVERIFY2(owner[size_t(b)] < 0,
                     qPrintable(QString("%1/%2 overlaps at %3").arg(e.id).arg(e.subid).arg(b)));
            owner[size_t(b)] = i;
        }
    }
}

void TestSettingMap::resolve_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("subid");
    QTest::addColumn<ESettingStorage>("storage");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    const auto img = ESettingStorage::SettingsImage;
    const auto st = ESettingStorage::StateBuffer;
    const auto none = ESettingStorage::None;
    // Takes the expected offset from the parameter table, so these rows stay right when the state
    // buffer is laid out anew.
    auto slot = [](int id) { return int(state_params[state_param_row(quint16(id))].slot); };
    QTest::addRow("3001/0") << 36 << 3001 << 0 << img << 13 << 35;
    // The fourth value of 35 bytes: 13 + 3 * 35 = 118. Subid 4 is already past the last one.
    QTest::addRow("3001/3") << 36 << 3001 << 3 << img << 118 << 35;
    QTest::addRow("3001/4 none") << 36 << 3001 << 4 << none << 0 << 0;
    // The elements are 8 bytes each, so the tenth starts 9 * 8 = 72 bytes in. It exists only where
    // the profile has ten of them, hence none for type 40.
    QTest::addRow("3254/9 type 36") << 36 << 3254 << 9 << img << 2479 + 72 << 8;
    QTest::addRow("3254/9 type 40") << 40 << 3254 << 9 << none << 0 << 0;
    QTest::addRow("3254/10 type 36") << 36 << 3254 << 10 << none << 0 << 0;
    // The subid of 3004 is the id of a state parameter, not an index. Parameter 117 is in row 36,
    // and each row takes 4 bytes: 293 + 144 = 437.
    QTest::addRow("3004/117") << 36 << 3004 << 117 << img << 293 + 4 * 36 << 4;
    QTest::addRow("3004/1") << 36 << 3004 << 1 << img << 293 << 4;
    QTest::addRow("3004/1672") << 36 << 3004 << 1672 << img << 293 + 4 * 380 << 4;
    // No parameter has this id, so there is no row to point to.
    QTest::addRow("3004/3000") << 36 << 3004 << 3000 << none << 0 << 0;
    QTest::addRow("3370/0 type 36") << 36 << 3370 << 0 << img << 6463 << 3;
    QTest::addRow("3370/0 type 37") << 37 << 3370 << 0 << none << 0 << 0;
    QTest::addRow("3002/1 type 36") << 36 << 3002 << 1 << none << 0 << 0;
    // The second element follows the first directly: 153 + 62 = 215.
    QTest::addRow("3002/1 type 50") << 50 << 3002 << 1 << img << 153 + 62 << 62;
    QTest::addRow("3006/2") << 36 << 3006 << 2 << img << 2321 << 1;
    QTest::addRow("3007/3") << 36 << 3007 << 3 << img << 2328 << 5;
    // enumerationOfType36() shows that the enumeration skips 3357 for this type, yet resolving it
    // still gives its place.
    QTest::addRow("3357 no condition") << 36 << 3357 << 0 << img << 3945 << 1;
    QTest::addRow("5016") << 36 << 5016 << 0 << img << 3178 << 1;
    QTest::addRow("5030") << 36 << 5030 << 0 << img << 3206 << 1;
    QTest::addRow("5031") << 36 << 5031 << 0 << img << 3176 << 1;
    QTest::addRow("4001/24") << 36 << 4001 << 24 << img << 3963 + 1200 << 50;
    QTest::addRow("3351/1 type 50") << 50 << 3351 << 1 << img << 3164 << 1;
    // The third and fourth element lie apart from the first two. Counting on from 3164 would give
    // 3165, which belongs to 3352/0.
    QTest::addRow("3351/2 type 50 moved") << 50 << 3351 << 2 << img << 6459 << 1;
    QTest::addRow("3351/3 type 41 moved") << 41 << 3351 << 3 << img << 6460 << 1;
    QTest::addRow("3351/2 type 36") << 36 << 3351 << 2 << none << 0 << 0;
    QTest::addRow("3352/0 type 50") << 50 << 3352 << 0 << img << 3165 << 1;
    // Moved for the same reason: the next byte in line would be 3167, where 3353/0 lives.
    QTest::addRow("3352/2 type 50 moved") << 50 << 3352 << 2 << img << 6461 << 1;
    QTest::addRow("3352/3 type 50 moved") << 50 << 3352 << 3 << img << 6462 << 1;
    QTest::addRow("3353/0") << 50 << 3353 << 0 << img << 3167 << 1;
    QTest::addRow("3371/0") << 50 << 3371 << 0 << img << 3168 << 2;
    QTest::addRow("3371/3") << 50 << 3371 << 3 << img << 3174 << 2;
    QTest::addRow("113 counter") << 36 << 113 << 0 << st << slot(113) << 4;
    // A state parameter is found by its id alone, so subid 7 gives the same slot.
    QTest::addRow("1258 counter") << 40 << 1258 << 7 << st << slot(1258) << 4;
    QTest::addRow("2015 counter") << 36 << 2015 << 0 << st << slot(2015) << 4;
    QTest::addRow("1061 output") << 36 << 1061 << 0 << st << slot(1061) << 1;
    QTest::addRow("1062 output") << 36 << 1062 << 0 << st << slot(1062) << 1;
    QTest::addRow("1063 type 36") << 36 << 1063 << 0 << none << 0 << 0;
    QTest::addRow("1063 type 50 no row") << 50 << 1063 << 0 << none << 0 << 0;
    // A count in the profile is not enough: type 45 has four digital outputs, but without a row in
    // the state table there is no place.
    QTest::addRow("1064 type 45 no row") << 45 << 1064 << 0 << none << 0 << 0;
    QTest::addRow("1061 type 49") << 49 << 1061 << 0 << none << 0 << 0;
    QTest::addRow("1341 ext output") << 36 << 1341 << 0 << st << slot(1341) << 1;
    QTest::addRow("1355 ext output") << 36 << 1355 << 0 << st << slot(1355) << 1;
    QTest::addRow("1341 type 40") << 40 << 1341 << 0 << none << 0 << 0;
    QTest::addRow("1 not a setting") << 36 << 1 << 0 << none << 0 << 0;
    QTest::addRow("9999") << 36 << 9999 << 0 << none << 0 << 0;
}

void TestSettingMap::resolve()
{
    QFETCH(int, code);
    QFETCH(int, id);
    QFETCH(int, subid);
    QFETCH(ESettingStorage, storage);
    QFETCH(int, offset);
    QFETCH(int, size);
    const TSettingPlace p = resolve_setting(quint16(id), quint16(subid), *find_device_profile(quint8(code)));
    QCOMPARE(p.storage, storage);
    QCOMPARE(int(p.size), size);
    // For an absent setting only the storage and the size count, so its offset is not compared.
    if (size) {
        QCOMPARE(int(p.offset), offset);
        // Each storage has a length of its own, and the place must end inside the one it names.
        const int limit = storage == ESettingStorage::StateBuffer ? state_buffer_size : SettingsImage::Size;
        QVERIFY(p.offset + p.size <= limit);
    }
}

// Asking for the same setting before and after the switch shows that the answer follows the
// current profile.
void TestSettingMap::resolveUsesProcessWideProfile()
{
    QVERIFY(apply_device_profile(36));
    QCOMPARE(int(resolve_setting(3370, 0).size), 3);
    QVERIFY(apply_device_profile(37));
    QCOMPARE(int(resolve_setting(3370, 0).size), 0);
}

// The second number is the position where the enumeration ends, the third how many positions
// before it hold a setting. The difference is what is skipped: 735 - 714 = 21 for code 36.
void TestSettingMap::enumerationCounts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("positions");
    QTest::addColumn<int>("settings");
    const int counts[][3] = {{36, 735, 714}, {37, 735, 573}, {38, 713, 674}, {39, 737, 718}, {40, 551, 270},
                             {41, 745, 730}, {42, 737, 576}, {45, 542, 479}, {48, 575, 395}, {49, 550, 349},
                             {50, 745, 729}, {51, 735, 572}, {52, 735, 573}, {53, 735, 573}};
    for (const auto &c : counts)
        QTest::addRow("%d", c[0]) << c[0] << c[1] << c[2];
}

void TestSettingMap::enumerationCounts()
{
    QFETCH(int, code);
    QFETCH(int, positions);
    QFETCH(int, settings);
    const TDeviceProfile &p = *find_device_profile(quint8(code));
    // If the end is not met within setting_enum_limit, end stays -1 and the comparison fails.
    int end = -1, offered = 0;
    for (int i = 0; i < setting_enum_limit; ++i) {
        const TSettingEntry e = enumerate_setting(i, p);
        if (e.kind == ESettingEnum::End) {
            end = i;
            break;
        }
        offered += e.kind == ESettingEnum::Setting ? 1 : 0;
    }
    QCOMPARE(end, positions);
    QCOMPARE(offered, settings);
    // 745 is reached by types 41 and 50.
    QVERIFY(positions <= 745);
}

void TestSettingMap::enumerationOfType36()
{
    QVERIFY(apply_device_profile(36));
    QList<int> skipped;
    // Here position i is row i of the table. A skipped row keeps its position, so the ones after
    // it do not move.
    for (int i = 0; i < setting_table_count; ++i) {
        const TSettingEntry e = enumerate_setting(i);
        if (e.kind == ESettingEnum::Skip)
            skipped << setting_table[i].id;
        else
            QCOMPARE(e.id, setting_table[i].id);
    }
    QCOMPARE(skipped, QList<int>{3357}); // ignition_needs_can is set; 3365 and 3366 are offered
    // The elements start right after the 74 fixed rows. This type has one each of 3002 and 3003,
    // so they take positions 74 and 75.
    TSettingEntry e = enumerate_setting(74);
    QCOMPARE(int(e.id), 3002);
    QCOMPARE(int(e.subid), 0);
    e = enumerate_setting(75);
    QCOMPARE(int(e.id), 3003);
    QCOMPARE(int(e.place.offset), 277);
    QCOMPARE(enumerate_setting(76).kind, ESettingEnum::Skip); // 3004 for parameter 1
    // Position 77 is the second state parameter, so its 4 bytes start at 293 + 4 = 297.
    e = enumerate_setting(77);
    QCOMPARE(int(e.id), 3004);
    QCOMPARE(int(e.subid), 2);
    QCOMPARE(int(e.place.offset), 297);
    // The 381 state parameters take positions 76 to 456, whether offered or skipped, and the next
    // element setting follows.
    e = enumerate_setting(76 + 381);
    QCOMPARE(int(e.id), 3367);
    QCOMPARE(int(e.subid), 0);
    // The last of 160 elements; the following position is the end.
    e = enumerate_setting(734);
    QCOMPARE(int(e.id), 5035);
    QCOMPARE(int(e.subid), 159);
    QCOMPARE(enumerate_setting(735).kind, ESettingEnum::End);
}

void TestSettingMap::enumerationEndsAndNegative()
{
    // Any position outside the list, even a negative one, must report the end and not read outside
    // a table.
    const TDeviceProfile &p = *find_device_profile(50);
    QCOMPARE(enumerate_setting(745, p).kind, ESettingEnum::End);
    QCOMPARE(enumerate_setting(1023, p).kind, ESettingEnum::End);
    QCOMPARE(enumerate_setting(-1, p).kind, ESettingEnum::End);
    // A profile of zeros still offers the first fixed setting, as that one depends on no count.
    QCOMPARE(enumerate_setting(0, TDeviceProfile()).kind, ESettingEnum::Setting);
}

void TestSettingMap::writeSettingTouchesOnlyItsBytes()
{
    SettingsImage &img = settings_image();
    SettingsImage::Bytes pattern;
    for (int i = 0; i < SettingsImage::Size; ++i)
        pattern[size_t(i)] = quint8(i * 7 + 3);
    img.replace(pattern);
    QVERIFY(apply_device_profile(50));
    // Editing pulse input 3 leaves frequency input 1 alone.
    const TSettingPlace pulse3 = resolve_setting(3351, 2);
    QVERIFY(write_setting(pulse3, QByteArray(1, '\x42')));
    QVERIFY(!write_setting(pulse3, QByteArray(2, '\x42')));              // wrong size
    QVERIFY(!write_setting(resolve_setting(3351, 4), QByteArray(1, 1))); // absent
    // Taken after the two refused writes as well, so these must not have changed a byte either.
    const SettingsImage::Bytes after = img.snapshot();
    for (int i = 0; i < SettingsImage::Size; ++i) {
        // The place of 3351/2. The pattern holds 0xA0 there (6459 * 7 + 3 modulo 256), so the
        // written 0x42 is a visible change.
        if (i == 6459)
            QCOMPARE(after[size_t(i)], quint8(0x42));
        else
            QCOMPARE(after[size_t(i)], pattern[size_t(i)]);
    }
    QCOMPARE(read_setting(pulse3), QByteArray(1, '\x42'));
    // A default place has no storage and reads as empty.
    QVERIFY(read_setting(TSettingPlace()).isEmpty());
}

void TestSettingMap::writeSettingToStateBuffer()
{
    QVERIFY(apply_device_profile(36));
    const StateBuffer::Bytes before = state_buffer().snapshot();
    const TSettingPlace odo = resolve_setting(113, 0);
    QCOMPARE(odo.storage, ESettingStorage::StateBuffer);
    QVERIFY(write_setting(odo, QByteArray("\1\2\3\4", 4)));
    QCOMPARE(state_buffer().valueById(113), QByteArray("\1\2\3\4", 4));
    QCOMPARE(read_setting(odo), QByteArray("\1\2\3\4", 4));
    StateBuffer::Bytes after = state_buffer().snapshot();
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i)
        changed += after[i] != before[i] ? 1 : 0;
    // At most four and not exactly four, because a byte may have held the written value before.
    QVERIFY(changed <= 4);
    // The state buffer outlives this test, so the counter is set to zero again.
    QVERIFY(write_setting(odo, QByteArray(4, '\0')));
}

void TestSettingMap::textFieldsBounded()
{
    SettingsImage &img = settings_image();
    // An APN field of 62 bytes filled to the end, followed by the next SIM's bytes.
    QVERIFY(img.write(153, QByteArray(62, 'a')));
    // 215 is 153 + 62, the first byte after the field.
    QVERIFY(img.write(215, QByteArray(8, 'b')));
    // The field is full and has no closing zero, so text() must stop at the given length and not
    // run on into the next one.
    QCOMPARE(img.text(153, 62), QString(62, 'a'));
    QVERIFY(img.setText(153, 62, QString::fromUtf8("интернет")));
    QCOMPARE(img.text(153, 62), QString::fromUtf8("интернет"));
    // The eight Cyrillic letters take one byte each, not two as in UTF-8, and the other 54 bytes
    // are cleared so that nothing of the old text remains.
    QCOMPARE(img.read(153 + 8, 54), QByteArray(54, '\0'));
    // Text that is too long is cut to the field, fills it without a closing zero and still counts
    // as success.
    QVERIFY(img.setText(153, 4, QString("abcdefgh")));
    QCOMPARE(img.read(153, 4), QByteArray("abcd"));
    // This read and the write below would both end at 6467, one byte past the image, whose last
    // setting ends at 6463 + 3 = 6466. They are refused whole, not shortened.
    QVERIFY(img.read(6460, 7).isEmpty());
    QVERIFY(!img.write(6465, QByteArray(2, 'x')));
    QVERIFY(!img.write(-1, QByteArray(1, 'x')));
}

QTEST_GUILESS_MAIN(TestSettingMap)
#include "TestSettingMap.moc"
