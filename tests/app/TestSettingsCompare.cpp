// Comparing the window's settings with a settings file or a kept configuration, driven through the
// window: what the list shows, and taking the file's values one by one or all at once.
#include "TestConfigFile.h"
#include "TestWindow.h"

#include "app/SettingsCompareDialog.h"
#include "model/Configuration.h"
#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingFieldTable.h"
#include "model/SettingMap.h"
#include "model/SettingRecords.h"
#include "model/SettingsHistory.h"
#include "model/SettingsImage.h"
#include "model/SettingsPayload.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// The mac_key is the same hex that macKey() parses. Files the tests build with macKey() therefore
// match the window's own key and open without a question.
const QByteArray kIni = "[device]\ndefault_pin=1234\nmac_key=00112233445566778899AABBCCDDEEFF\n";
const QString kImei = QStringLiteral("867530900000042");

constexpr int kPageColumn = 0;
constexpr int kCaptionColumn = 1;
constexpr int kWindowColumn = 2;
constexpr int kFileColumn = 3;

// Dereferences the parse result unchecked, which holds because the literal is a fixed string of 32
// hex digits.
TMacKey macKey()
{
    return *Configuration::parseMacKey(QStringLiteral("00112233445566778899AABBCCDDEEFF"));
}

// Neighbouring bytes differ by 7 and wrap at 256: with seed 3, bytes 0, 1 and 2 are 3, 10 and 17,
// and byte 37 is 262 - 256 = 6. A value read from a wrong offset nearby is thus noticed, and two
// seeds less than 256 apart give images that differ in every byte.
SettingsImage::Bytes patternImage(int seed)
{
    SettingsImage::Bytes image{};
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = quint8(i * 7 + seed);
    return image;
}

// The first byte of a field in an image.
quint8 &byteOf(SettingsImage::Bytes &image, const TNamedField &f)
{
    // The setting's offset depends on the device profile, so the current profile must be the one
    // the image is laid out for. The returned reference lets callers flip bits in place.
    return image[resolve_setting(f.id, f.subid, current_device_profile()).offset + f.row->byte];
}

// Ends the whole run on an unknown key. QVERIFY can't be used here, since it returns without a
// value.
TNamedField field(const char *key)
{
    const TNamedField f = find_setting_field(QString::fromLatin1(key), current_device_profile());
    if (!f.isValid())
        qFatal("no field %s", key);
    return f;
}

// The file is flushed and closed when f goes out of scope, so its bytes are on disk before the
// window opens it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The file's image: the window's with three fields changed, and one bit of a byte that other bit
// fields share.
struct TFileImage {
    // Both images start from the same seed, so the only differences are those fileImage() makes.
    SettingsImage::Bytes window = patternImage(3);
    SettingsImage::Bytes file = patternImage(3);
    // The keys the dialog is expected to list, one for each change, in no particular order.
    QStringList keys;
};

// The image offset of the byte between the first server's address and its period.
int serverSpareByte()
{
    const TNamedField address = field("server1.address");
    const TNamedField period = field("server1.connect_period");
    // Requires exactly one byte between the two fields. An address at byte 2 with width 30 ends
    // before byte 32, so the period has to start at byte 33 and byte 32 is the spare one.
    if (address.id != period.id || address.row->byte + address.row->width + 1 != period.row->byte)
        qFatal("the server setting has no spare byte");
    return resolve_setting(address.id, address.subid, current_device_profile()).offset + address.row->byte +
           address.row->width;
}

TFileImage fileImage()
{
    TFileImage t;
    for (const char *key : {"track.time_interval", "server1.address"}) {
        // Flipping the lowest bit changes the first byte whatever it holds, so the field is sure
        // to differ.
        byteOf(t.file, field(key)) ^= 0x01;
        t.keys << QString::fromLatin1(key);
    }
    // A check box: off in the window, on in the file.
    byteOf(t.window, field("power.wake_on_movement")) = 0;
    // Both sides are set outright, because the pattern's byte could be something other than 0 or
    // 1.
    byteOf(t.file, field("power.wake_on_movement")) = 1;
    t.keys << QStringLiteral("power.wake_on_movement");
    const TNamedField bit = field("scenario2.can_blinker_flash");
    if (bit.row->type != EFieldType::Bit)
        qFatal("scenario2.can_blinker_flash is no bit field");
    // The mask touches one bit only: for bit 3 it is 0x08, and the other seven bits of the byte
    // stay equal in both images.
    byteOf(t.file, bit) ^= quint8(1u << bit.row->bit);
    t.keys << bit.key;
    // A byte of the first server's setting that no field shows (after the address, before the period).
    t.file[size_t(serverSpareByte())] ^= 0x01;
    // A difference in bytes that no field covers is listed under a key made for the setting, not
    // for a field.
    t.keys << QStringLiteral("setting.3001.0");
    return t;
}

// The click is handled before click() returns, so file names and answers must be queued in the
// prompts beforehand. The result is null when no dialog was opened.
SettingsCompareDialog *openCompare(MainWindow *w)
{
    child<QPushButton>(w, "CompareSettings")->click();
    return w->findChild<SettingsCompareDialog *>();
}

// Relies on table row n showing differences().at(n), since the tests select table rows by this
// index. Gives -1 when the key is not listed.
int rowOfKey(SettingsCompareDialog *d, const QString &key)
{
    for (int row = 0; row < d->differences().size(); ++row) {
        if (d->differences().at(row).key == key)
            return row;
    }
    return -1;
}

// Sorted, so that tests compare which keys are listed and not the order in which the dialog shows
// them.
QStringList listedKeys(SettingsCompareDialog *d)
{
    QStringList keys;
    for (const TSettingChange &c : d->differences())
        keys << c.key;
    keys.sort();
    return keys;
}

} // namespace

class TestSettingsCompare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each test function and each data row. Field offsets depend on the current
    // profile, so every test has to start from the same type.
    void init() { QVERIFY(apply_device_profile(36)); }

    void listsEachDifferenceByPageAndCaption();
    void takesOneFieldThenAll();
    void uncheckableFilesAreAskedAboutOrRefused_data();
    void uncheckableFilesAreAskedAboutOrRefused();
    void keptConfigurationsOfTheTrackerAreOffered();
    void anotherTypesFileIsComparedWithAWarning();

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_data;
};

void TestSettingsCompare::initTestCase()
{
    QVERIFY(m_dir.isValid() && m_data.isValid());
    // Kept configurations and the folder used last go to the test's own folders.
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (m_data.path() + QStringLiteral("/config")).toLocal8Bit());
    // Proves that the redirection took effect. If it did not, the tests are not run and nothing is
    // written to the user's own folders.
    QVERIFY(SettingsHistory::standardRoot().startsWith(m_data.path()));
    QVERIFY(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).startsWith(m_data.path()));
}

void TestSettingsCompare::listsEachDifferenceByPageAndCaption()
{
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    const TFileImage t = fileImage();
    const QString path = m_dir.filePath(QStringLiteral("customer.zsf"));
    writeFile(path, SettingsPayload::build(macKey(), current_device_profile(), t.file));
    settings_image().replace(t.window);
    w.prompts->fileNames << path;
    SettingsCompareDialog *d = openCompare(w.get());
    QVERIFY(d);
    QVERIFY(d->isVisible());
    // No box at all: a file that passes its check is compared without asking.
    QCOMPARE(w.prompts->boxes.size(), 0);
    QStringList expected = t.keys;
    expected.sort();
    QCOMPARE(listedKeys(d), expected);
    QTableWidget *table = d->table();
    QCOMPARE(table->rowCount(), expected.size());
    const int row = rowOfKey(d, QStringLiteral("track.time_interval"));
    QVERIFY(row >= 0);
    const TNamedField f = field("track.time_interval");
    QCOMPARE(table->item(row, kPageColumn)->text(), QStringLiteral("Трек"));
    QCOMPARE(table->item(row, kCaptionColumn)->text(), f.caption(false));
    const SettingsImage::Bytes &win = t.window;
    const int at = resolve_setting(f.id, f.subid, current_device_profile()).offset + f.row->byte;
    // The interval is two bytes, low byte first. With 10 and 17 in the window the cell shows 10 +
    // 17 * 256 = 4362, and the file's column, with the lowest bit flipped, shows 4363.
    QCOMPARE(table->item(row, kWindowColumn)->text(), QString::number(win[at] | win[at + 1] << 8));
    QCOMPARE(table->item(row, kFileColumn)->text(), QString::number((win[at] ^ 1) | win[at + 1] << 8));
    // Nothing is taken by looking.
    QVERIFY(settings_image().snapshot() == t.window);
    // Taking one value needs a selected row, while taking all needs only that differences exist.
    QVERIFY(!d->takeButton()->isEnabled());
    QVERIFY(d->takeAllButton()->isEnabled());
}

void TestSettingsCompare::takesOneFieldThenAll()
{
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    const TFileImage t = fileImage();
    const QString path = m_dir.filePath(QStringLiteral("fleet.zsf"));
    writeFile(path, SettingsPayload::build(macKey(), current_device_profile(), t.file));
    settings_image().replace(t.window);
    w.prompts->fileNames << path;
    // Counts how often the window is told to reload its views: once for each take, whether of one
    // field or of all.
    QSignalSpy reloads(w.get(), &MainWindow::update_set_views);
    SettingsCompareDialog *d = openCompare(w.get());
    QVERIFY(d);

    // One bit field: only its bit of the shared byte is taken.
    const TNamedField bit = field("scenario2.can_blinker_flash");
    const int row = rowOfKey(d, bit.key);
    QVERIFY(row >= 0);
    d->table()->selectRow(row);
    QVERIFY(d->takeButton()->isEnabled());
    d->takeButton()->click();
    QCOMPARE(reloads.count(), 1);
    // Follows the window's image through the takes. Each step adds just the bits that should have
    // changed, so a take that touches anything else fails the comparison.
    SettingsImage::Bytes expected = t.window;
    byteOf(expected, bit) ^= quint8(1u << bit.row->bit);
    QVERIFY(settings_image().snapshot() == expected);
    QCOMPARE(rowOfKey(d, bit.key), -1);
    QCOMPARE(d->table()->rowCount(), t.keys.size() - 1);

    // Bytes no field shows: only they, not the address of the same setting.
    d->table()->selectRow(rowOfKey(d, QStringLiteral("setting.3001.0")));
    d->takeButton()->click();
    expected[size_t(serverSpareByte())] ^= 0x01;
    QVERIFY(settings_image().snapshot() == expected);
    QVERIFY(rowOfKey(d, QStringLiteral("server1.address")) >= 0);

    // A text field, then the rest.
    d->table()->selectRow(rowOfKey(d, QStringLiteral("server1.address")));
    d->takeButton()->click();
    byteOf(expected, field("server1.address")) ^= 0x01;
    QVERIFY(settings_image().snapshot() == expected);
    d->takeAllButton()->click();
    // Three single takes and one take of all the rest.
    QCOMPARE(reloads.count(), 4);
    const TDeviceProfile profile = current_device_profile();
    // Compares the records built from both images for this profile, not the raw bytes.
    QCOMPARE(SettingRecords::build(profile, settings_image().snapshot()),
             SettingRecords::build(profile, t.file));
    QCOMPARE(d->table()->rowCount(), 0);
    QVERIFY(!d->takeAllButton()->isEnabled());
}

void TestSettingsCompare::uncheckableFilesAreAskedAboutOrRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("compared");
    QByteArray damaged = SettingsPayload::build(macKey(), current_device_profile(), patternImage(9));
    // Flipping one bit of the last byte leaves a file that still looks like a settings file but
    // fails its check, so the user is asked.
    damaged[damaged.size() - 1] = char(damaged.at(damaged.size() - 1) ^ 0x40);
    QTest::addRow("damaged, declined") << damaged << QList<bool>{false} << "question" << false;
    QTest::addRow("damaged, compared anyway") << damaged << QList<bool>{true} << "question" << true;
    // These bytes are no settings file at all, so there is an error box, no question and no answer
    // to queue.
    QTest::addRow("not a settings file") << QByteArray(200, 'x') << QList<bool>{} << "critical" << false;
}

void TestSettingsCompare::uncheckableFilesAreAskedAboutOrRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, box);
    QFETCH(bool, compared);
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    settings_image().replace(patternImage(3));
    const QString path = m_dir.filePath(QStringLiteral("odd.zsf"));
    writeFile(path, bytes);
    w.prompts->fileNames << path;
    w.prompts->questionAnswers = answers;
    SettingsCompareDialog *d = openCompare(w.get());
    QCOMPARE(w.prompts->boxes.size(), 1);
    QCOMPARE(w.prompts->boxes.first().kind, box);
    // The dialog exists exactly when the row expects a comparison; a refusal or a declined
    // question leaves null.
    QCOMPARE(d != nullptr, compared);
    // Holds for the accepted file too: opening the comparison alone changes nothing in the window.
    QVERIFY(settings_image().snapshot() == patternImage(3));
}

void TestSettingsCompare::keptConfigurationsOfTheTrackerAreOffered()
{
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    const TFileImage t = fileImage();
    QString error;
    const QString kept = SettingsHistory().keep(
        kImei, SettingsPayload::build(macKey(), current_device_profile(), t.file), &error);
    QVERIFY2(!kept.isEmpty(), qPrintable(error));
    settings_image().replace(t.window);

    // No tracker: the folder used last.
    w.prompts->fileNames << QString();
    QVERIFY(!openCompare(w.get()));
    QVERIFY(w.prompts->fileStarts.last() != QFileInfo(kept).path());

    // The tracker connected: its kept configurations.
    const int size = state_buffer().value(state_param_row(kImeiId)).size();
    // The IMEI is padded with zero bytes, or cut, to the exact size of its state parameter. It
    // must be stored before the connection is reported, as it decides whose kept configurations
    // are offered.
    QVERIFY(state_buffer().storeById(kImeiId, kImei.toLatin1().leftJustified(size, '\0', true)));
    w->if_Device_connected();
    w.prompts->fileNames << kept;
    SettingsCompareDialog *d = openCompare(w.get());
    QCOMPARE(w.prompts->fileStarts.last(), QFileInfo(kept).path());
    QVERIFY(d);
    QStringList expected = t.keys;
    expected.sort();
    QCOMPARE(listedKeys(d), expected);
    d->takeAllButton()->click();
    QCOMPARE(d->table()->rowCount(), 0);
}

// A file of type 50 against the window's type 36: what both types hold is compared, with a warning.
void TestSettingsCompare::anotherTypesFileIsComparedWithAWarning()
{
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    const TDeviceProfile &other = *find_device_profile(50);
    SettingsImage::Bytes image = patternImage(3);
    const TNamedField f = find_setting_field(QStringLiteral("track.time_interval"), other);
    // Resolved with the other profile because the file is laid out for type 50. byteOf() would use
    // the window's type and might hit a different byte.
    image[resolve_setting(f.id, f.subid, other).offset + f.row->byte] ^= 0x01;
    const QString path = m_dir.filePath(QStringLiteral("type50.zsf"));
    writeFile(path, SettingsPayload::build(macKey(), other, image));
    settings_image().replace(patternImage(3));
    w.prompts->fileNames << path;
    SettingsCompareDialog *d = openCompare(w.get());
    QVERIFY(d);
    QCOMPARE(w.prompts->boxes.size(), 1);
    QCOMPARE(w.prompts->boxes.first().kind, QStringLiteral("warning"));
    QVERIFY(rowOfKey(d, QStringLiteral("track.time_interval")) >= 0);
    // Each listed difference needs a value on the window's side and a setting that exists in type
    // 36, or it could not be taken.
    for (const TSettingChange &c : d->differences())
        QVERIFY2(!c.before.isNull() && resolve_setting(c.id, c.subid, current_device_profile()).exists(),
                 qPrintable(c.key));
    d->takeAllButton()->click();
    QCOMPARE(d->table()->rowCount(), 0);
}

// The moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestSettingsCompare)
#include "TestSettingsCompare.moc"
