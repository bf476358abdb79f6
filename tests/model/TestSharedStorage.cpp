/*
 * Races one writer thread against the test's own thread over the process-wide state buffer,
 * settings image and current device profile. Each writer alternates between two known values and
 * sets an atomic flag when finished; meanwhile the reader counts results that match neither and
 * expects zero. The storage is shared, so what one test stores remains for the next.
 */
#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingMap.h"
#include "model/SettingRecords.h"
#include "model/SettingsImage.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"

#include <QtTest>

#include <atomic>
#include <thread>

// The process-wide storage is written by one thread while another reads it: a reader must see every
// value whole, either before or after a change.
class TestSharedStorage : public QObject
{
    Q_OBJECT

private slots:
    void stateValuesAreNeverTorn();
    void settingsImageChangesAreWhole();
    void profileIsReadWhole();
};

namespace
{
constexpr int rounds = 20000;
}

void TestSharedStorage::stateValuesAreNeverTorn()
{
    const int row = state_param_row(2); // a 50-byte text
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < rounds; ++i)
            state_buffer().store(row, QByteArray(50, i % 2 ? 'A' : 'B'));
        done = true;
    });
    int torn = 0, reads = 0;
    // At least 100 reads happen even if the writer finishes before the loop starts.
    while (!done || reads < 100) {
        const QByteArray v = state_buffer().value(row);
        // Fifty zero bytes are accepted too, since a read may come before the first store.
        if (v != QByteArray(50, 'A') && v != QByteArray(50, 'B') && v != QByteArray(50, '\0'))
            ++torn;
        ++reads;
    }
    // Joined before the check: QCOMPARE returns on failure, and destroying a joinable std::thread
    // terminates the process.
    writer.join();
    QCOMPARE(torn, 0);
}

void TestSharedStorage::settingsImageChangesAreWhole()
{
    QVERIFY(apply_device_profile(36));
    const TDeviceProfile p = current_device_profile();
    SettingsImage::Bytes a{}, b{};
    a.fill(0xAA);
    b.fill(0xBB);
    const QByteArray recordsA = SettingRecords::build(p, a);
    const QByteArray recordsB = SettingRecords::build(p, b);
    // Starts from a uniform image, so bytes left from earlier cannot count as mixed before the
    // first apply.
    settings_image().replace(a);
    std::atomic<bool> done{false};
    std::thread worker([&] { // a download applying a whole settings base at a time
        for (int i = 0; i < 300; ++i)
            SettingRecords::apply(i % 2 ? recordsA : recordsB, p, ERecordSource::SettingsBase);
        done = true;
    });
    int mixed = 0;
    const TSettingPlace first = resolve_setting(3001, 0, p);
    const TSettingPlace last = resolve_setting(5035, 159, p);
    while (!done) {
        const SettingsImage::Bytes s = settings_image().snapshot();
        // Both bytes come from one snapshot, so 0xAA beside 0xBB means it caught an apply half
        // done.
        if (s[first.offset] != s[last.offset])
            ++mixed;
    }
    worker.join();
    QCOMPARE(mixed, 0);
}

void TestSharedStorage::profileIsReadWhole()
{
    const TDeviceProfile p36 = *find_device_profile(36);
    const TDeviceProfile p40 = *find_device_profile(40);
    std::atomic<bool> done{false};
    std::thread gui([&] {
        for (int i = 0; i < rounds; ++i)
            apply_device_profile(i % 2 ? 36 : 40);
        done = true;
    });
    int other = 0;
    while (!done) {
        // One copy serves both comparisons; reading twice could straddle a switch and miscount.
        const TDeviceProfile p = current_device_profile();
        if (p != p36 && p != p40)
            ++other;
    }
    gui.join();
    QCOMPARE(other, 0);
}

QTEST_GUILESS_MAIN(TestSharedStorage)
#include "TestSharedStorage.moc"
