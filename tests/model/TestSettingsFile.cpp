/*
 * Checks how settings are saved to a file, read back into the settings image and compared as
 * records. Most tests fill the image with a seeded byte pattern, save it or write a hand-built
 * payload (MAC, 16-byte header, records), read that and compare the image, the counts and the log
 * lines with what is expected. The image and the current device profile are shared by the whole
 * program, so init() puts type 36 back before each test, while the tests that use the image fill
 * it themselves. The temporary folder is also shared, which is why tests use file names of their
 * own.
 */
#include "ReferenceMac.h"

#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingMap.h"
#include "model/SettingRecords.h"
#include "model/SettingsDiff.h"
#include "model/SettingsFile.h"
#include "model/SettingsPayload.h"
#include "model/StateBuffer.h"
#include "tests/common/LogCapture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

// The same key goes to the code under test and to ReferenceMac, so the two MACs are comparable.
const TMacKey test_key{{0x0BADF00Du, 0x12345678u, 0xCAFEBABEu, 0x0F1E2D3Cu}};

// Fills an image with byte i = i * (2 * seed + 1) + 17 * seed, modulo 256; seed 1 gives 17, 20, 23
// and so on. Patterns of neighbouring seeds differ at every offset: 3 and 4 are 2 * i + 17 apart,
// which is odd and so never 0 modulo 256. Tests that mix two such patterns can tell for each byte
// which one it came from.
SettingsImage::Bytes pattern(int seed)
{
    SettingsImage::Bytes img;
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = quint8(i * (2 * seed + 1) + 17 * seed);
    return img;
}

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty file in a
// comparison.
QByteArray read_all(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Replaces the file's whole content. True if the file opened and the write took all bytes.
bool write_raw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Builds a record with a 6-byte little-endian header. A negative declaredSize means the real size
// of the value; another number goes into the header as it is, so a record can promise more bytes
// than it has.
QByteArray record(quint16 id, quint16 subid, const QByteArray &value, int declaredSize = -1)
{
    uchar h[6];
    qToLittleEndian<quint16>(id, h);
    qToLittleEndian<quint16>(subid, h + 2);
    qToLittleEndian<quint16>(quint16(declaredSize < 0 ? value.size() : declaredSize), h + 4);
    return QByteArray(reinterpret_cast<const char *>(h), 6) + value;
}

// A payload with a correct MAC around the given records.
QByteArray payload_of(const QByteArray &records)
{
    // The MAC is computed over header and records and put in front of them. It takes 8 bytes and
    // the header 16, so a payload without records has 24 bytes.
    const QByteArray body = SettingsPayload::header() + records;
    return ReferenceMac::mac(body, test_key.k.data()) + body;
}

// Which bytes of the image the settings of a profile cover.
std::vector<bool> covered(const TDeviceProfile &p)
{
    // Walks the enumeration by index until it reports End; setting_enum_limit bounds the walk.
    // Entries that are not settings are passed over and mark no bytes.
    std::vector<bool> c(SettingsImage::Size, false);
    for (int i = 0; i < setting_enum_limit; ++i) {
        const TSettingEntry e = enumerate_setting(i, p);
        if (e.kind == ESettingEnum::End)
            break;
        if (e.kind == ESettingEnum::Setting)
            for (int b = e.place.offset; b < e.place.offset + e.place.size; ++b)
                c[size_t(b)] = true;
    }
    return c;
}

// Makes a folder refuse new entries, also for root (immutable flag), and undoes it when destroyed.
struct ReadOnlyFolder {
    QString path;
    // Set if the flag was really put on here, so that the destructor takes off no flag it did not
    // set.
    bool immutable = false;
    explicit ReadOnlyFolder(const QString &p) : path(p)
    {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Permission bits do not hold root back, so root also needs the immutable flag. Where the
        // file system has no such flag, this stays false and refusesNewFiles() tells the test.
        if (::geteuid() == 0)
            immutable = setImmutable(true);
    }
    ~ReadOnlyFolder()
    {
        // The flag has to go first: an immutable folder refuses a change of its permissions, and
        // without write permission the temporary folder could not be cleaned up.
        if (immutable)
            setImmutable(false);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool setImmutable(bool on)
    {
        // The flags are reached through an open descriptor. O_DIRECTORY makes the call fail if the
        // path is not a folder.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            // The flags are read first and one bit is changed, so the folder's other attributes
            // stay as they were.
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }
    bool refusesNewFiles() const
    {
        // Tests the effect and not the settings: if a file can be created, the folder is not
        // locked, and the probe is removed again.
        QFile probe(path + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            return false;
        }
        return true;
    }
};

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function, and for a test with a table before every
    // row.
    void init();
    void writeType36();
    void writeReadWriteIdentical();
    void readTouchesOnlySettingBytes();
    void type50FileUnderType36();
    void file24BytesAppliesNothing();
    void notASettingsFile_data();
    void notASettingsFile();
    void macMismatchNeedsConfirmation();
    void readOnlyFileLoads();
    void missingFile();
    void saveOverLongerFile();
    void saveIntoReadOnlyFolder();
    void saveOnFullDiskKeepsOldFile();
    void recordsNeverWriteStateBuffer();
    void truncatedRecordEndsReading();
    void settingsBaseDiagnostics();
    void emptyRecordOfUnknownSettingIsSkipped_data();
    void emptyRecordOfUnknownSettingIsSkipped();
    void texts();
    void recordsCompared_data();
    void recordsCompared();

private:
    // Deleted with all its files when the test object is destroyed.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

void TestSettingsFile::init()
{
    QVERIFY(m_dir.isValid());
    // type50FileUnderType36() switches the profile, and a test that fails leaves early, so each
    // test starts by setting the type again.
    QVERIFY(apply_device_profile(36));
}

void TestSettingsFile::writeType36()
{
    settings_image().replace(pattern(1));
    const TSettingsFileResult r = SettingsFile::save(path("a.zsf"), test_key);
    QVERIFY(r.ok());
    const QByteArray file = read_all(path("a.zsf"));
    QCOMPARE(file, SettingsPayload::build(test_key, *find_device_profile(36), pattern(1)));
    // The explicit length of 16 is needed because the name is followed by eight zero bytes, at
    // which a plain C string would end.
    QCOMPARE(file.mid(8, 16), QByteArray("SETTINGS\0\0\0\0\0\0\0\0", 16));
    QCOMPARE(file.left(8).toHex(), ReferenceMac::mac(file.mid(8), test_key.k.data()).toHex());
    const SettingsImage::Bytes img = pattern(1);
    // The first record: b90b is id 3001, 0000 the subid and 2300 the size 35, followed by the 35
    // bytes of the image from offset 13. That makes 6 + 35 = 41 bytes.
    QCOMPARE(file.mid(24, 41).toHex(), (QByteArray::fromHex("b90b00002300") +
                                        QByteArray(reinterpret_cast<const char *>(img.data()) + 13, 35))
                                           .toHex());
    // One record per enumerated setting.
    int pos = 24, n = 0;
    // Steps from header to header by 6 plus the declared size. Ending exactly at the end of the
    // file proves that the sizes add up and nothing trails the last record.
    while (pos + 6 <= file.size()) {
        pos += 6 + qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(file.constData()) + pos + 4);
        ++n;
    }
    QCOMPARE(pos, file.size());
    QCOMPARE(n, 714);
}

void TestSettingsFile::writeReadWriteIdentical()
{
    settings_image().replace(pattern(2));
    QVERIFY(SettingsFile::save(path("1.zsf"), test_key).ok());
    // Wipes the pattern, so that the second file can match the first just by what was read from
    // it.
    settings_image().replace(SettingsImage::Bytes{});
    // The callback declines, so if the MAC of a freshly saved file did not match, the read would
    // fail instead of being waved through.
    const TSettingsFileResult r = SettingsFile::read(path("1.zsf"), test_key, [] { return false; });
    QVERIFY(r.ok());
    QCOMPARE(r.records.applied, 714);
    QCOMPARE(r.records.skipped, 0);
    QVERIFY(!r.macMismatch);
    QVERIFY(SettingsFile::save(path("2.zsf"), test_key).ok());
    QCOMPARE(read_all(path("2.zsf")), read_all(path("1.zsf")));
}

void TestSettingsFile::readTouchesOnlySettingBytes()
{
    settings_image().replace(pattern(3));
    QVERIFY(SettingsFile::save(path("b.zsf"), test_key).ok());
    settings_image().replace(pattern(4));
    QVERIFY(SettingsFile::read(path("b.zsf"), test_key, {}).ok());
    const SettingsImage::Bytes after = settings_image().snapshot();
    const SettingsImage::Bytes written = pattern(3), guard = pattern(4);
    const std::vector<bool> c = covered(*find_device_profile(36));
    // Bytes that belong to a setting must come from the file, and the gaps between settings must
    // keep what the image held before.
    for (size_t i = 0; i < after.size(); ++i)
        QCOMPARE(after[i], c[i] ? written[i] : guard[i]);
}

void TestSettingsFile::type50FileUnderType36()
{
    QVERIFY(apply_device_profile(50));
    settings_image().replace(pattern(5));
    QVERIFY(SettingsFile::save(path("50.zsf"), test_key).ok());
    QVERIFY(apply_device_profile(36));
    settings_image().replace(pattern(6));
    LogCapture capture("zarvo.model");
    const TSettingsFileResult r = SettingsFile::read(path("50.zsf"), test_key, {});
    // Records that do not fit the current profile are logged and skipped one by one; the read as a
    // whole still succeeds.
    QVERIFY(r.ok());
    QCOMPARE(capture.lines(), (QStringList{
                                "Error setting size, ID = 3002 SIZE = 62",
                                "Error setting size, ID = 3003 SIZE = 8",
                                "Error setting size, ID = 3367 SIZE = 1",
                                "Error setting size, ID = 3367 SIZE = 1",
                                "Error setting size, ID = 3351 SIZE = 1",
                                "Error setting size, ID = 3351 SIZE = 1",
                                "Error setting size, ID = 3352 SIZE = 1",
                                "Error setting size, ID = 3352 SIZE = 1",
                                "Error setting size, ID = 3371 SIZE = 2",
                                "Error setting size, ID = 3371 SIZE = 2",
                            }));
    QCOMPARE(r.records.skipped, 10);
    // The file holds 729 records, and the ten logged above are those whose size differs from the
    // one type 36 expects.
    QCOMPARE(r.records.applied, 729 - 10);
    // The places of pulse and frequency inputs 3 and 4 keep their old bytes.
    const SettingsImage::Bytes after = settings_image().snapshot();
    const SettingsImage::Bytes guard = pattern(6);
    for (int b : {6459, 6460, 6461, 6462})
        QCOMPARE(after[size_t(b)], guard[size_t(b)]);
}

void TestSettingsFile::file24BytesAppliesNothing()
{
    const QByteArray file = payload_of(QByteArray());
    // The smallest file that counts as a settings file. One byte less is refused, as the "short"
    // row of notASettingsFile_data() shows.
    QCOMPARE(file.size(), 24);
    QVERIFY(write_raw(path("24.zsf"), file));
    settings_image().replace(pattern(7));
    const TSettingsFileResult r = SettingsFile::read(path("24.zsf"), test_key, {});
    QVERIFY(r.ok());
    QCOMPARE(r.records.applied, 0);
    QCOMPARE(r.records.skipped, 0);
    QCOMPARE(settings_image().snapshot(), pattern(7));
}

void TestSettingsFile::notASettingsFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A valid payload from which most rows are made by one change. The MAC is not computed again
    // after the changes, so those rows would fail the MAC check too; that the test expects no
    // question shows that the form is checked first.
    const QByteArray good = payload_of(record(3102, 0, QByteArray(1, 'x')));
    QByteArray wrongName = good;
    // Offset 15 is the last letter of the name, which stands at offsets 8 to 15.
    wrongName[15] = 'Z';
    QByteArray nonZero = good;
    // Offset 20 lies in the eight zero bytes after the name.
    nonZero[20] = 1;
    QByteArray canpro = good;
    canpro.replace(8, 8, QByteArray("CANPRO\0\0", 8));
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("short") << good.left(23);
    QTest::addRow("wrong name") << wrongName;
    QTest::addRow("non-zero reserved bytes") << nonZero;
    QTest::addRow("firmware payload") << canpro;
    // The MAC is correct here, so the length alone is the reason for refusal: 70000 + 24 is above
    // 65536.
    QTest::addRow("longer than 64 KiB") << payload_of(QByteArray(70000, '\0'));
}

void TestSettingsFile::notASettingsFile()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(write_raw(path("bad.zsf"), bytes));
    settings_image().replace(pattern(8));
    int asked = 0;
    // The callback would agree to go on, yet it must not be asked: confirmation can overrule a
    // wrong MAC but not a file of the wrong form.
    const TSettingsFileResult r = SettingsFile::read(path("bad.zsf"), test_key, [&] {
        ++asked;
        return true;
    });
    QCOMPARE(r.status, ESettingsFileStatus::NotSettingsFile);
    QCOMPARE(asked, 0);
    QCOMPARE(settings_image().snapshot(), pattern(8));
    QVERIFY(SettingsFile::needsErrorBox(r.status));
    QCOMPARE(SettingsFile::errorText(r.status), QString("Файл не является файлом настроек"));
}

void TestSettingsFile::macMismatchNeedsConfirmation()
{
    QByteArray file = payload_of(record(3102, 0, QByteArray(1, '\x55')));
    // Changes the last byte, which is the record's value. Header and size stay valid, so the MAC
    // is the single thing wrong.
    file[file.size() - 1] = '\x56'; // the value no longer matches the MAC
    QVERIFY(write_raw(path("mac.zsf"), file));
    settings_image().replace(pattern(9));
    int asked = 0;
    TSettingsFileResult r = SettingsFile::read(path("mac.zsf"), test_key, [&] {
        ++asked;
        return false;
    });
    QCOMPARE(r.status, ESettingsFileStatus::MacMismatch);
    QCOMPARE(asked, 1);
    // Declining is the user's own answer, so no error box follows it, and the image stays as it
    // was.
    QVERIFY(!SettingsFile::needsErrorBox(r.status));
    QCOMPARE(settings_image().snapshot(), pattern(9));
    // No confirmation callback counts as "no".
    QCOMPARE(SettingsFile::read(path("mac.zsf"), test_key, {}).status, ESettingsFileStatus::MacMismatch);
    r = SettingsFile::read(path("mac.zsf"), test_key, [&] {
        ++asked;
        return true;
    });
    QVERIFY(r.ok());
    // After a "yes" the status is ok, but the mismatch stays visible in the result for the caller.
    QVERIFY(r.macMismatch);
    QCOMPARE(asked, 2);
    // Setting 3102 is the single byte at offset 7 of the image; several tests below rely on this
    // place.
    QCOMPARE(settings_image().read(7, 1), QByteArray(1, '\x56'));
}

void TestSettingsFile::readOnlyFileLoads()
{
    QVERIFY(write_raw(path("ro.zsf"), payload_of(record(3104, 0, QByteArray(1, '\x21')))));
    // Without write permission the file opens just for reading, so read() must not ask for more.
    QVERIFY(QFile::setPermissions(path("ro.zsf"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    settings_image().replace(pattern(10));
    const TSettingsFileResult r = SettingsFile::read(path("ro.zsf"), test_key, {});
    QVERIFY(r.ok());
    QCOMPARE(r.records.applied, 1);
    // Setting 3104 is the byte at offset 9.
    QCOMPARE(settings_image().read(9, 1), QByteArray(1, '\x21'));
}

void TestSettingsFile::missingFile()
{
    settings_image().replace(pattern(11));
    LogCapture capture("zarvo.model");
    const TSettingsFileResult r = SettingsFile::read(path("nope.zsf"), test_key, {});
    QCOMPARE(r.status, ESettingsFileStatus::OpenError);
    QCOMPARE(capture.lines(), QStringList{"Error file opening"});
    QCOMPARE(SettingsFile::errorText(r.status), QString("Не удается открыть файл"));
    QCOMPARE(settings_image().snapshot(), pattern(11));
}

void TestSettingsFile::saveOverLongerFile()
{
    // Longer than any settings file here, so writing over it without cutting it would leave a tail
    // of 'L' bytes.
    QVERIFY(write_raw(path("long.zsf"), QByteArray(100000, 'L')));
    settings_image().replace(pattern(12));
    QVERIFY(SettingsFile::save(path("long.zsf"), test_key).ok());
    QCOMPARE(read_all(path("long.zsf")), SettingsPayload::build(test_key));
}

void TestSettingsFile::saveIntoReadOnlyFolder()
{
    const QString folder = path("locked");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + "/old.zsf";
    const QByteArray old = payload_of(record(3102, 0, QByteArray(1, 'o')));
    QVERIFY(write_raw(file, old));
    {
        // Lives until the end of the block and is destroyed also when a failed check or QSKIP
        // leaves the test, so the folder is open again for the checks after it and for the
        // clean-up.
        ReadOnlyFolder lock(folder);
        if (!lock.refusesNewFiles())
            QSKIP("this file system lets the folder be written even when it is read-only");
        settings_image().replace(pattern(13));
        LogCapture capture("zarvo.model");
        const TSettingsFileResult r = SettingsFile::save(file, test_key);
        // The permissions of old.zsf are unchanged; the save fails because the folder accepts no
        // new entry. The new content therefore has to be written beside the old file first.
        QVERIFY(!r.ok());
        QVERIFY(SettingsFile::needsErrorBox(r.status));
        QCOMPARE(SettingsFile::errorText(r.status), QString("Не удается открыть файл"));
        QCOMPARE(capture.lines(), QStringList{"Error file opening"});
    }
    QCOMPARE(read_all(file), old);
    // Nothing half-written may stay next to the old file.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"old.zsf"});
}

// A file-size limit makes every write past it fail, as a full disk does.
void TestSettingsFile::saveOnFullDiskKeepsOldFile()
{
    const QString file = path("full.zsf");
    const QByteArray old(3000, 'k');
    QVERIFY(write_raw(file, old));
    settings_image().replace(pattern(14));
    struct rlimit saved;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write beyond the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write returns an error, and save() can report it.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Lowers just the soft limit; the hard limit stays, so the old value can be set again without
    // special rights. 1024 bytes are too few: the 714 record headers of type 36 alone take 4284.
    small.rlim_cur = 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    TSettingsFileResult r;
    {
        LogCapture capture("zarvo.model");
        r = SettingsFile::save(file, test_key);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        // Limit and signal handling belong to the whole process and are put back before the first
        // check, because a failing QCOMPARE would return and leave later tests with the small
        // limit.
        std::signal(SIGXFSZ, previous);
        QCOMPARE(capture.lines(), QStringList{"Error file writing"});
    }
    QCOMPARE(r.status, ESettingsFileStatus::WriteError);
    QVERIFY(SettingsFile::needsErrorBox(r.status));
    QCOMPARE(SettingsFile::errorText(r.status), QString("Не удается записать файл"));
    QCOMPARE(read_all(file), old);
    // The wildcard would also find a temporary file whose name starts with that of the target.
    QCOMPARE(QDir(m_dir.path()).entryList({"full.zsf*"}, QDir::Files), QStringList{"full.zsf"});
}

void TestSettingsFile::recordsNeverWriteStateBuffer()
{
    const StateBuffer::Bytes stateBefore = state_buffer().snapshot();
    settings_image().replace(pattern(15));
    // Ids 113, 1061 and 2008 are no settings of the profile, and each is skipped with a line. The
    // setting behind them still applies, so one foreign record does not end the reading.
    const QByteArray records = record(113, 0, QByteArray(4, '\x7f')) + record(1061, 0, QByteArray(1, '\1')) +
                               record(2008, 0, QByteArray(4, '\x7f')) +
                               record(3105, 0, QByteArray(1, '\x33'));
    QVERIFY(write_raw(path("state.zsf"), payload_of(records)));
    LogCapture capture("zarvo.model");
    const TSettingsFileResult r = SettingsFile::read(path("state.zsf"), test_key, {});
    QVERIFY(r.ok());
    QCOMPARE(r.records.applied, 1);
    QCOMPARE(r.records.skipped, 3);
    QCOMPARE(capture.lines(),
             (QStringList{"Error setting size, ID = 113 SIZE = 4", "Error setting size, ID = 1061 SIZE = 1",
                          "Error setting size, ID = 2008 SIZE = 4"}));
    QCOMPARE(state_buffer().snapshot(), stateBefore);
    SettingsImage::Bytes expected = pattern(15);
    // Setting 3105 is the byte at offset 10, the one place that may change.
    expected[10] = 0x33;
    QCOMPARE(settings_image().snapshot(), expected);
}

void TestSettingsFile::truncatedRecordEndsReading()
{
    settings_image().replace(pattern(16));
    // The second record declares 35 bytes but 10 follow. Reading ends there: the first record
    // stays applied, and none of the 10 bytes reaches the image.
    const QByteArray records =
        record(3102, 0, QByteArray(1, '\x44')) + record(3001, 0, QByteArray(10, 'x'), 35);
    QVERIFY(write_raw(path("cut.zsf"), payload_of(records)));
    const TSettingsFileResult r = SettingsFile::read(path("cut.zsf"), test_key, {});
    QVERIFY(r.ok());
    QCOMPARE(r.records.applied, 1);
    QVERIFY(r.records.truncated);
    SettingsImage::Bytes expected = pattern(16);
    expected[7] = 0x44;
    QCOMPARE(settings_image().snapshot(), expected);
}

void TestSettingsFile::settingsBaseDiagnostics()
{
    settings_image().replace(pattern(17));
    // Five whole records and a rest of 3 bytes, too short for a 6-byte header. 3102 and 3103
    // apply; 9999 is unknown, 3001 has 34 bytes instead of 35, and 1062 is no setting. These runs
    // go to apply() directly, without MAC or header.
    const QByteArray base = record(3102, 0, QByteArray(1, '\x11')) + record(9999, 3, QByteArray(2, 'z')) +
                            record(3001, 0, QByteArray(34, 'y')) + record(1062, 0, QByteArray(1, '\1')) +
                            record(3103, 0, QByteArray(1, '\x22')) + QByteArray("\1\2\3", 3);
    LogCapture capture("zarvo.model");
    const TRecordsResult r =
        SettingRecords::apply(base, current_device_profile(), ERecordSource::SettingsBase);
    QCOMPARE(r.applied, 2);
    QCOMPARE(r.skipped, 3);
    QVERIFY(r.truncated);
    // This source words its lines differently from a settings file: it tells an unknown setting
    // from a wrong size, and each line ends in a line break.
    QCOMPARE(capture.lines(), (QStringList{"Setting id=9999, subid=3 not found\n",
                                         "Error setting 3001 recv size: 34, while real_size is: 35\n",
                                         "Setting id=1062, subid=0 not found\n"}));
    SettingsImage::Bytes expected = pattern(17);
    expected[7] = 0x11;
    expected[8] = 0x22;
    QCOMPARE(settings_image().snapshot(), expected);
}

// A record of size 0 for a setting the profile does not have is no setting: it is skipped with its
// line like any other unknown one, and the records around it still apply.
void TestSettingsFile::emptyRecordOfUnknownSettingIsSkipped_data()
{
    // Stored as int and cast back in the test, so the enum needs no meta-type declaration.
    QTest::addColumn<int>("source");
    QTest::addColumn<QStringList>("lines");
    QTest::addRow("settings file") << int(ERecordSource::SettingsFile)
                                   << QStringList{"Error setting size, ID = 9999 SIZE = 0",
                                                  "Error setting size, ID = 1062 SIZE = 0"};
    QTest::addRow("settings base") << int(ERecordSource::SettingsBase)
                                   << QStringList{"Setting id=9999, subid=0 not found\n",
                                                  "Setting id=1062, subid=0 not found\n"};
}

void TestSettingsFile::emptyRecordOfUnknownSettingIsSkipped()
{
    QFETCH(int, source);
    QFETCH(QStringList, lines);
    settings_image().replace(pattern(18));
    // 9999 is no setting at all; 1062 is an output, which lives in the state buffer.
    const QByteArray records = record(9999, 0, QByteArray()) + record(3102, 0, QByteArray(1, '\x55')) +
                               record(1062, 0, QByteArray());
    LogCapture capture("zarvo.model");
    const TRecordsResult r = SettingRecords::apply(records, current_device_profile(), ERecordSource(source));
    QCOMPARE(r.applied, 1);
    QCOMPARE(r.skipped, 2);
    QVERIFY(!r.truncated);
    QCOMPARE(capture.lines(), lines);
    SettingsImage::Bytes expected = pattern(18);
    expected[7] = 0x55;
    QCOMPARE(settings_image().snapshot(), expected);
}

void TestSettingsFile::texts()
{
    QCOMPARE(SettingsFile::fileFilter(), QString("Файлы настроек (*.zsf)"));
    // This text is only required to exist, whereas the file filter is compared word for word.
    QVERIFY(!SettingsFile::macWarningText().isEmpty());
    QVERIFY(!SettingsFile::needsErrorBox(ESettingsFileStatus::Ok));
    QVERIFY(SettingsFile::errorText(ESettingsFileStatus::Ok).isEmpty());
}

// Two runs of records compared setting by setting: the order of the first run, then what only the
// second holds; a setting twice in a run counts with its last record.
void TestSettingsFile::recordsCompared_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<QStringList>("differences"); // "id/subid a b", "-" for a missing side
    // The value is given as a C string and ends at the first zero byte, so these values avoid
    // zeros.
    const QByteArray r1 = record(3102, 0, "\x01");
    const QByteArray r2 = record(3001, 2, "xy");
    QTest::addRow("equal") << r1 + r2 << r1 + r2 << QStringList{};
    QTest::addRow("order does not matter") << r1 + r2 << r2 + r1 << QStringList{};
    // The values appear in hex: "xy" is 7879 and "xz" is 787a.
    QTest::addRow("changed value") << r1 + r2 << r1 + record(3001, 2, "xz") << QStringList{"3001/2 7879 787a"};
    QTest::addRow("only in a, only in b") << r1 << r2 << QStringList{"3102/0 01 -", "3001/2 - 7879"};
    // `a` holds 3102 twice, first 01 and then 02. The later 02 equals the value in `b`, so there
    // is no difference.
    QTest::addRow("last record counts") << r1 + record(3102, 0, "\x02") << record(3102, 0, "\x02") << QStringList{};
    // The two extra bytes are 0x0c1e, which is 3102, low byte first: the start of a header that
    // breaks off, and so no second record.
    QTest::addRow("cut short record ignored") << r1 + QByteArray("\x1e\x0c", 2) << r1 << QStringList{};
}

void TestSettingsFile::recordsCompared()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(QStringList, differences);
    QStringList got;
    // A side without the setting shows as "-", while a setting with an empty value would show as
    // empty text, so the two cases stay apart.
    auto hex = [](const std::optional<QByteArray> &v) { return v ? QString::fromLatin1(v->toHex()) : QStringLiteral("-"); };
    for (const TSettingDifference &d : SettingsDiff::compare(a, b))
        got << QStringLiteral("%1/%2 %3 %4").arg(d.id).arg(d.subid).arg(hex(d.a), hex(d.b));
    QCOMPARE(got, differences);
}

// Like the other settings test it needs no display, and the moc output is included here because
// the class is defined in this source file.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "TestSettingsFile.moc"
