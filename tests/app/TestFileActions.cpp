// The main window's file actions: the firmware file, saving the log, saving and loading settings files.

#include "TestConfigFile.h"
#include "TestWindow.h"
#include "tests/common/LogCapture.h"

#include "app/SettingsChangesDialog.h"
#include "app/SettingsHistoryDialog.h"
#include "model/DeviceProfileStore.h"
#include "model/SettingFieldTable.h"
#include "model/SettingMap.h"
#include "model/SettingsHistory.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingsFit.h"
#include "model/PayloadMac.h"
#include "model/SettingsImage.h"
#include "model/SettingRecords.h"
#include "model/SettingsPayload.h"


#include <QPlainTextEdit>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {
// The tests read the key back with *Configuration().macKey().value and do not check that there is
// one, so a TestConfigFile made from this text must be alive whenever they do. The 32 hex digits
// make a 16-byte key.
const QByteArray kIni = "[device]\ndefault_pin=1234\nmac_key=00112233445566778899AABBCCDDEEFF\n";
// The same file without its mac_key line, for the two tests that cover saving and loading when no
// key is configured.
const QByteArray kIniWithoutKey = "[device]\ndefault_pin=1234\n";

// While it lives, every file stops growing at 1 KiB, as on a full disk.
struct FullDisk {
    // The limit found on entry, put back by the destructor. It must be read before the limit is
    // lowered.
    struct rlimit saved;
    void (*previous)(int);
    // SIGXFSZ is ignored before the limit drops: its default action ends the process at the first
    // write past the limit. Once ignored, that write fails with an error instead, which is what
    // the code under test has to handle.
    FullDisk()
    {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without special rights.
        small.rlim_cur = 1024;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // Undone in reverse: the limit goes back up before the old signal handler returns, so there is
    // no moment when a long write could meet the default action.
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
};

// Byte i is (i * 7 + seed) modulo 256. With seed 3 the image starts 3, 10, 17, reaches 255 at i =
// 36 and wraps to 6 at i = 37. Two seeds less than 256 apart differ in every byte, so an image can
// be told from another one wherever it is looked at.
SettingsImage::Bytes patternImage(int seed)
{
    SettingsImage::Bytes image{};
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = quint8(i * 7 + seed);
    return image;
}

// A file that cannot be opened reads as empty, so comparing the result with a text that is not
// empty also proves that the file exists.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY here marks the test as failed but returns only from this helper; the calling
// test runs on. The file is closed, and so flushed, by the destructor of f before the caller goes
// on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

// Each test puts a TestConfigFile in place, makes a window, queues answers in w.prompts, calls a
// slot of the window and then checks the boxes and captions that prompts recorded. The settings
// image is shared by the whole process, so a test that depends on its content fills it itself.
class TestFileActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cancelledDialogsChangeNothing_data();
    void cancelledDialogsChangeNothing();
    void firmwareNeedsAConnection();
    void firmwareFileIsHandedOn_data();
    void firmwareFileIsHandedOn();
    void logSavedTwiceHoldsTheSecondText();
    void logThatCannotBeSavedShowsTheError();
    void settingsRoundTripThroughAFile();
    void anotherTypesFileWarnsWhatItApplied();
    void previousSettingsListNewestFirstWithTheirDifferences();
    void writePreviewShowsEachChange();
    void saveDialogsProposeAndCompleteTheName();
    void notASettingsFileIsRefused();
    void damagedSettingsFileNeedsConfirmation_data();
    void damagedSettingsFileNeedsConfirmation();
    void settingsFileThatCannotBeWritten();
    void writeErrorsHaveTheirOwnText_data();
    void writeErrorsHaveTheirOwnText();
    void settingsAreNotSavedWithoutAKey();
    void settingsLoadWithoutAKeyWithAWarning();

private:
    // One folder for the whole run, removed with the test object. Files of earlier tests and rows
    // stay in it, so a new test needs file names of its own.
    QTemporaryDir m_dir;
};

// Qt Test runs this before every test function and every data row, and skips the test if a check
// here fails. It selects type 36 again each time, because the selected profile is shared; the
// settings image is not reset here.
void TestFileActions::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(apply_device_profile(36));
}

void TestFileActions::cancelledDialogsChangeNothing_data()
{
    QTest::addColumn<QString>("slot");
    // The slots travel as names, so that one test body can call all four of them through the
    // meta-object system.
    for (const char *s : {"on_UpdateFirmware_clicked", "on_SaveLOG_clicked", "on_SettingsToFile_clicked",
                          "on_SettingsFromFile_clicked"})
        QTest::addRow("%s", s) << QString::fromLatin1(s);
}

void TestFileActions::cancelledDialogsChangeNothing()
{
    QFETCH(QString, slot);
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    // Without a connection the firmware slot stops at a warning and never reaches its file dialog,
    // so that row would not test a cancelled dialog.
    w->if_Device_connected();
    settings_image().replace(patternImage(3));
    QSignalSpy views(w.get(), &MainWindow::update_set_views);
    QSignalSpy firmware(w.get(), &MainWindow::Start_firmware_update);
    // invokeMethod returns false for a name that is not a slot, so a renamed slot fails here. The
    // window lives in this thread, so the slot has finished when the call returns.
    QVERIFY(QMetaObject::invokeMethod(w.get(), slot.toLatin1().constData()));
    // One caption proves that the slot got as far as its dialog. Without this check the zero
    // counts below would also pass for a slot that does nothing.
    QCOMPARE(w.prompts->fileCaptions.size(), 1);
    QVERIFY(w.prompts->boxes.isEmpty());
    QCOMPARE(views.count(), 0);
    QCOMPARE(firmware.count(), 0);
    QVERIFY(settings_image().snapshot() == patternImage(3));
}

void TestFileActions::firmwareNeedsAConnection()
{
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    // A name is queued although no dialog is expected: if one did open, it would have an answer
    // and the checks below would show the difference. The file itself is not created.
    w.prompts->fileNames << m_dir.filePath(QStringLiteral("fw.zbf"));
    QSignalSpy firmware(w.get(), &MainWindow::Start_firmware_update);
    w->on_UpdateFirmware_clicked();
    QCOMPARE(w.prompts->boxes.size(), 1);
    QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("warning"));
    QCOMPARE(w.prompts->boxes[0].title, QStringLiteral("Загрузка невозможна"));
    QCOMPARE(w.prompts->boxes[0].text, QStringLiteral("Для загрузки ПО необходимо подключить устройство"));
    QVERIFY(w.prompts->fileCaptions.isEmpty()); // no dialog
    QCOMPARE(firmware.count(), 0);
}

void TestFileActions::firmwareFileIsHandedOn_data()
{
    QTest::addColumn<int>("size");
    // An empty error means that the file is accepted and the user is asked to confirm; otherwise
    // it is the text of the only box.
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("confirmed");
    QTest::addRow("a firmware file") << 1000 << QString() << true;
    QTest::addRow("a firmware file, not confirmed") << 1000 << QString() << false;
    // The answer in this row is not used: the error is the only box, so no question is asked.
    QTest::addRow("an empty file") << 0 << QStringLiteral("Файл прошивки пуст") << true;
}

void TestFileActions::firmwareFileIsHandedOn()
{
    QFETCH(int, size);
    QFETCH(QString, error);
    QFETCH(bool, confirmed);
    TestConfigFile config(kIni);
    // The size is part of the name, giving fw1000.zbf or fw0.zbf. The check of the question below
    // has "fw1000.zbf (1000 байт)" written out, so a new accepted row with another size needs that
    // check changed too.
    const QString path = m_dir.filePath(QStringLiteral("fw%1.zbf").arg(size));
    writeAll(path, QByteArray(size, 'f'));
    TestWindow w = TestWindow::make();
    w->if_Device_connected();
    w.prompts->fileNames << path;
    w.prompts->questionAnswers << confirmed;
    QSignalSpy firmware(w.get(), &MainWindow::Start_firmware_update);
    w->on_UpdateFirmware_clicked();
    QCOMPARE(w.prompts->fileCaptions, QStringList{QStringLiteral("Выберите файл прошивки")});
    QCOMPARE(w.prompts->fileFilters, QStringList{QStringLiteral("Файлы прошивок Zarvo (*.zbf)")});
    if (error.isEmpty()) {
        // The user is asked first, with the file, its size and the tracker's type.
        QCOMPARE(w.prompts->boxes.size(), 1);
        QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("question"));
        const QString asked = w.prompts->boxes[0].text;
        // The type name expected here is that of profile 36, which init() selected.
        QVERIFY2(asked.contains(QStringLiteral("fw1000.zbf (1000 байт)")) && asked.contains(QStringLiteral("ZARVO RX-40")),
                 qPrintable(asked));
        // Declining must leave the signal unsent, and confirming must send it exactly once, with
        // the path as it was chosen.
        QCOMPARE(firmware.count(), confirmed ? 1 : 0);
        if (confirmed)
            QCOMPARE(firmware.at(0).at(0).toString(), path);
    } else {
        QCOMPARE(firmware.count(), 0);
        QCOMPARE(w.prompts->boxes.size(), 1);
        QCOMPARE(w.prompts->boxes[0].text, error);
    }
}

void TestFileActions::logSavedTwiceHoldsTheSecondText()
{
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    auto *log = w->findChild<QPlainTextEdit *>(QStringLiteral("LOGOutput"));
    QVERIFY(log);
    const QString path = m_dir.filePath(QStringLiteral("tracker.log"));
    // The first text is longer than the second on purpose. If the second save wrote over the old
    // file without cutting it, the rest of this text would still follow "Коротко".
    log->setPlainText(QStringLiteral("Первая запись журнала, длинная строка\nвторая строка"));
    // One name for each of the two clicks; both saves go to the same file.
    w.prompts->fileNames << path << path;
    w->on_SaveLOG_clicked();
    QCOMPARE(w.prompts->fileCaptions.last(), QStringLiteral("Укажите место сохранения"));
    QCOMPARE(w.prompts->fileFilters.last(), QStringLiteral("Файлы LOG (*.log)"));
    log->setPlainText(QStringLiteral("Коротко"));
    w->on_SaveLOG_clicked();
    // Whole-file comparison in UTF-8: 7 Cyrillic letters are 14 bytes, with nothing before or
    // after them, not even a line end.
    QCOMPARE(readAll(path), QStringLiteral("Коротко").toUtf8());
    QVERIFY(w.prompts->boxes.isEmpty());
}

void TestFileActions::logThatCannotBeSavedShowsTheError()
{
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    // A regular file stands where the path needs a folder. Opening a file below it fails whatever
    // rights the user running the test has, which would not be so for a write-protected folder.
    const QString blocker = m_dir.filePath(QStringLiteral("not-a-folder"));
    writeAll(blocker, "x");
    w.prompts->fileNames << blocker + QStringLiteral("/tracker.log");
    w->on_SaveLOG_clicked();
    QCOMPARE(w.prompts->boxes.size(), 1);
    QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("critical"));
    QCOMPARE(w.prompts->boxes[0].title, QStringLiteral("Ошибка"));
    QCOMPARE(w.prompts->boxes[0].text, QStringLiteral("Не удается открыть файл, возможно он открыт в другом приложении"));
    QCOMPARE(readAll(blocker), QByteArray("x"));
}

void TestFileActions::settingsRoundTripThroughAFile()
{
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    const QString path = m_dir.filePath(QStringLiteral("round.zsf"));
    settings_image().replace(patternImage(5));
    // Built from the shared image before the save, as the reference for both directions: the bytes
    // on disk after saving and the payload built again after loading.
    const QByteArray payload = SettingsPayload::build(*Configuration().macKey().value);
    w.prompts->fileNames << path;
    w->on_SettingsToFile_clicked();
    QVERIFY(w.prompts->boxes.isEmpty());
    QCOMPARE(readAll(path), payload); // the file is exactly the payload an upload sends

    // The image is zeroed so that the values can only come back from the file. Left as it was, the
    // last comparison would pass even if loading did nothing.
    settings_image().replace(SettingsImage::Bytes{});
    QSignalSpy views(w.get(), &MainWindow::update_set_views);
    w.prompts->fileNames << path;
    w->on_SettingsFromFile_clicked(); // no tracker connected: loading works all the same
    QCOMPARE(w.prompts->fileCaptions.last(), QStringLiteral("Выберите файл настроек"));
    QCOMPARE(views.count(), 1);
    QVERIFY(w.prompts->boxes.isEmpty()); // a file of the selected type: no warning
    // Payloads are compared, not images, so the test asks only for what the file format carries to
    // survive.
    QCOMPARE(SettingsPayload::build(*Configuration().macKey().value), payload);
}

// A type-40 file loaded while type 36 is selected: loaded as far as the types share settings (the
// rest keep their values), with a warning that names both types and counts what it did.
void TestFileActions::anotherTypesFileWarnsWhatItApplied()
{
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    // Guards the premise of the test: init() selected the type, and the window must agree, or the
    // file below would not belong to another type.
    QCOMPARE(int(w->deviceTypeCode()), 36);
    const TMacKey key = *Configuration().macKey().value;
    const QString path = m_dir.filePath(QStringLiteral("type40.zsf"));
    // This form of build takes the profile and the image as arguments, so a type-40 file can be
    // made while type 36 stays selected and without touching the shared image.
    writeAll(path, SettingsPayload::build(key, *find_device_profile(40), patternImage(11)));
    // Seed 12 against the file's 11: every byte differs, so a setting taken from the file can be
    // told from one that was kept.
    settings_image().replace(patternImage(12));
    w.prompts->fileNames << path;
    w->on_SettingsFromFile_clicked();
    QCOMPARE(w.prompts->boxes.size(), 1);
    QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("warning"));
    const QString text = w.prompts->boxes[0].text;
    QVERIFY2(text.contains(QStringLiteral("type40.zsf")) && text.contains(QStringLiteral("выбрано устройство ZARVO RX-40")),
             qPrintable(text));
    // The expected counts are worked out from the file's records, which start at RecordsOffset
    // behind the payload's head, against the profile selected in the window. At least one setting
    // must be kept, or the case of values missing from the file would not be covered.
    const TSettingsFit fit = SettingsFit::of(readAll(path).mid(SettingsPayload::RecordsOffset), *find_device_profile(36));
    QVERIFY(fit.kept > 0);
    QVERIFY2(text.contains(QStringLiteral("Применено настроек: %1, оставлено прежних: %2, неизвестно этому типу: %3")
                               .arg(fit.applied)
                               .arg(fit.kept)
                               .arg(fit.unknown)),
             qPrintable(text));
    // What the file lacks keeps the window's value.
    const SettingsImage::Bytes now = settings_image().snapshot();
    // Different from seed 12 means that something was applied; different from seed 11 means that
    // something was kept. Together they show a mixture.
    QVERIFY(now != patternImage(12));
    QVERIFY(now != patternImage(11));
}

// The kept settings, newest first, each with what differs from the window's settings; the one
// chosen is handed back.
void TestFileActions::previousSettingsListNewestFirstWithTheirDifferences()
{
    QTemporaryDir root;
    const SettingsHistory history(root.path());
    const QString imei = QStringLiteral("867530900000031");
    const TMacKey key = *Configuration::parseMacKey(QStringLiteral("00112233445566778899AABBCCDDEEFF"));
    const TDeviceProfile &profile = *find_device_profile(36);
    // The window's settings equal the set kept last, so the newer row has no difference and the
    // older row has exactly the one made below.
    settings_image().replace(patternImage(4));
    SettingsImage::Bytes other = patternImage(4);
    const TNamedField f = find_setting_field(QStringLiteral("track.time_interval"), profile);
    // Flips one bit of the field: the setting's offset in the image plus the field's byte within
    // the setting. Only this field changes, hence the "1: " expected in the table.
    other[resolve_setting(f.id, f.subid, profile).offset + f.row->byte] ^= 0x10;
    QString error;
    const QDateTime t(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);
    const QString older = history.keep(imei, SettingsPayload::build(key, profile, other), &error, t);
    // The times are given, 60 seconds apart, so the order in the list does not depend on how fast
    // the test runs.
    const QString newer = history.keep(imei, SettingsPayload::build(key, profile, patternImage(4)), &error, t.addSecs(60));
    QVERIFY(!older.isEmpty() && !newer.isEmpty());

    SettingsHistoryDialog dialog(imei, history, true);
    QTableWidget *table = dialog.table();
    QCOMPARE(table->rowCount(), 2);
    // The path returned by keep() is in the tool tip of the row's first cell, which identifies the
    // row independently of how its date is shown.
    QCOMPARE(table->item(0, 0)->toolTip(), newer);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Совпадают с текущими"));
    QVERIFY2(table->item(1, 1)->text().startsWith(QStringLiteral("1: ")) &&
                 table->item(1, 1)->text().contains(QStringLiteral("track.time_interval")),
             qPrintable(table->item(1, 1)->text()));
    // Nothing is selected at first, so there is nothing to load; selecting a row is what enables
    // the button.
    QVERIFY(!dialog.loadButton()->isEnabled());
    table->selectRow(1);
    QVERIFY(dialog.loadButton()->isEnabled());
    // The dialog is never run with exec(): the click sets its result directly and chosenFile() can
    // be read afterwards.
    dialog.loadButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosenFile(), older);

    // The same history asked for another tracker: the two sets kept above must not appear, and
    // without a choice the file name is empty.
    SettingsHistoryDialog empty(QStringLiteral("867530900000099"), history, false);
    QCOMPARE(empty.table()->rowCount(), 0);
    QVERIFY(empty.chosenFile().isEmpty());
}

// A name typed without a suffix gets the file type's; the dialogs propose the tracker (here none:
// "zarvo") and the date in the folder used last; each completed save or load says so.
void TestFileActions::saveDialogsProposeAndCompleteTheName()
{
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    auto *status = child<QStatusBar>(w.get(), "statusBar");
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    settings_image().replace(patternImage(6));
    w.prompts->fileNames << m_dir.filePath(QStringLiteral("truck"));
    w->on_SettingsToFile_clicked();
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("truck.zsf"))));
    // Only the end of the proposal is compared, since the folder used before this first save is
    // not set by the test.
    QVERIFY(w.prompts->fileStarts.last().endsWith(QStringLiteral("zarvo-%1.zsf").arg(today)));
    QCOMPARE(status->currentMessage(), QStringLiteral("Настройки сохранены в файл truck.zsf"));

    w.prompts->fileNames << m_dir.filePath(QStringLiteral("events"));
    w->on_SaveLOG_clicked();
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("events.log"))));
    // Now the whole path is known: the settings save before it used m_dir, and the log dialog
    // starts in that same folder.
    QCOMPARE(w.prompts->fileStarts.last(), m_dir.filePath(QStringLiteral("zarvo-%1.log").arg(today)));
    QCOMPARE(status->currentMessage(), QStringLiteral("LOG сохранён в файл events.log"));

    // Loads the file written by the first save, whose name got its suffix there.
    w.prompts->fileNames << m_dir.filePath(QStringLiteral("truck.zsf"));
    w->on_SettingsFromFile_clicked();
    // A load proposes the folder alone, without a file name, unlike the two saves.
    QCOMPARE(w.prompts->fileStarts.last(), m_dir.path());
    QCOMPARE(status->currentMessage(), QStringLiteral("Настройки загружены из файла truck.zsf"));
    QCOMPARE(child<QLabel>(w.get(), "SettingsOrigin")->text(), QStringLiteral("Файл truck.zsf"));
}

void TestFileActions::writePreviewShowsEachChange()
{
    // Made by hand, one row for each way of showing a value: numbers, booleans, and a setting with
    // no caption, no page and no value before. The two JSON values are the one before and the one
    // after.
    const QList<TSettingChange> changes = {
        {3101, 0, QStringLiteral("track.time_interval"), QStringLiteral("Интервал"), QStringLiteral("track"),
         QJsonValue(60), QJsonValue(300)},
        {3102, 0, QStringLiteral("track.filter_stops"), QStringLiteral("Фильтр"), QStringLiteral("track"),
         QJsonValue(false), QJsonValue(true)},
        {3999, 2, QStringLiteral("setting.3999.2"), QString(), QString(), QJsonValue(QJsonValue::Null),
         QJsonValue(QStringLiteral("0a0b"))},
    };
    // The function turns a page's key into its title; a page it does not know comes back
    // unchanged.
    SettingsChangesDialog dialog(changes, QStringLiteral("867530900000031"),
                                 [](const QString &page) { return page == QLatin1String("track") ? QStringLiteral("Трек") : page; });
    QTableWidget *table = dialog.table();
    QCOMPARE(table->rowCount(), 3);
    const QStringList first = {table->item(0, 0)->text(), table->item(0, 1)->text(), table->item(0, 2)->text(),
                               table->item(0, 3)->text()};
    // The columns are the page's title, the caption, the value before and the value after.
    QCOMPARE(first, (QStringList{"Трек", "Интервал", "60", "300"}));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("выкл."));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("вкл."));
    QCOMPARE(table->item(2, 1)->text(), QStringLiteral("setting.3999.2")); // no caption: the key
    // A null value before is shown as a dash (U+2014), so it cannot be mistaken for an empty text
    // or a zero.
    QCOMPARE(table->item(2, 2)->text(), QStringLiteral("\u2014"));
    QCOMPARE(table->item(0, 1)->toolTip(), QStringLiteral("track.time_interval"));
    dialog.writeButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestFileActions::notASettingsFileIsRefused()
{
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    const QString path = m_dir.filePath(QStringLiteral("photo.zsf"));
    // 200 equal bytes under the right suffix: the file has to be judged by its content, not by its
    // name.
    writeAll(path, QByteArray(200, 'j'));
    settings_image().replace(patternImage(9));
    QSignalSpy views(w.get(), &MainWindow::update_set_views);
    w.prompts->fileNames << path;
    w->on_SettingsFromFile_clicked();
    // One critical box and no question: unlike a file whose MAC does not match, this one is not
    // offered for loading. The views and the image stay as they were.
    QCOMPARE(w.prompts->boxes.size(), 1);
    QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("critical"));
    QCOMPARE(w.prompts->boxes[0].text, QStringLiteral("Файл не является файлом настроек"));
    QCOMPARE(views.count(), 0);
    QVERIFY(settings_image().snapshot() == patternImage(9));
}

void TestFileActions::damagedSettingsFileNeedsConfirmation_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addRow("declined") << false;
    QTest::addRow("confirmed") << true;
}

void TestFileActions::damagedSettingsFileNeedsConfirmation()
{
    QFETCH(bool, confirm);
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    settings_image().replace(patternImage(11));
    QByteArray payload = SettingsPayload::build(*Configuration().macKey().value);
    // One bit is changed and the length and all the other bytes stay, so the file is still
    // recognised and only its check fails.
    payload[0] = char(payload.at(0) ^ 0x01); // the MAC no longer matches
    const QString path = m_dir.filePath(QStringLiteral("damaged.zsf"));
    writeAll(path, payload);
    // Zeroed after the payload is built, so that a load, and only a load, leaves a nonzero image.
    settings_image().replace(SettingsImage::Bytes{});
    QSignalSpy views(w.get(), &MainWindow::update_set_views);
    w.prompts->fileNames << path;
    w.prompts->questionAnswers << confirm;
    w->on_SettingsFromFile_clicked();
    // Questions and critical boxes are counted separately from the rest, so a box of another kind
    // would not fail this test.
    QCOMPARE(w.prompts->count(QStringLiteral("question")), 1);
    QCOMPARE(w.prompts->count(QStringLiteral("critical")), 0);
    QCOMPARE(views.count(), confirm ? 1 : 0);
    // Both rows in one check: declined, the image is still zero and true equals true; confirmed,
    // it is not zero and false equals false.
    QCOMPARE(settings_image().snapshot() == SettingsImage::Bytes{}, !confirm);
}

void TestFileActions::settingsFileThatCannotBeWritten()
{
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    const QString blocker = m_dir.filePath(QStringLiteral("plain-file"));
    writeAll(blocker, "keep");
    // A path below a regular file again, so that opening fails for any user. The box has a shorter
    // text than the one for the log.
    w.prompts->fileNames << blocker + QStringLiteral("/settings.zsf");
    w->on_SettingsToFile_clicked();
    QCOMPARE(w.prompts->boxes.size(), 1);
    QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("critical"));
    QCOMPARE(w.prompts->boxes[0].text, QStringLiteral("Не удается открыть файл"));
    QCOMPARE(readAll(blocker), QByteArray("keep"));
}

// A save that fails while writing (the disk is full) keeps the old file, says so in its own words,
// and writes one diagnostic line.
void TestFileActions::writeErrorsHaveTheirOwnText_data()
{
    QTest::addColumn<QString>("slot");
    // The beginning expected of the diagnostic line; what follows it is left free.
    QTest::addColumn<QString>("line");
    QTest::addRow("log") << "on_SaveLOG_clicked" << "Error file writing";
    QTest::addRow("settings") << "on_SettingsToFile_clicked" << "Error file writing";
}

void TestFileActions::writeErrorsHaveTheirOwnText()
{
    QFETCH(QString, slot);
    QFETCH(QString, line);
    TestConfigFile config(kIni);
    TestWindow w = TestWindow::make();
    // 4000 one-byte letters, well over the 1024 bytes that FullDisk allows, so the log cannot be
    // written whole.
    w->findChild<QPlainTextEdit *>(QStringLiteral("LOGOutput"))->setPlainText(QString(4000, QLatin1Char('l')));
    settings_image().replace(patternImage(13));
    const QString path = m_dir.filePath(slot);
    writeAll(path, "old");
    w.prompts->fileNames << path;
    QStringList lines;
    {
        // The limit covers only the call of the slot. Both objects end with this block, FullDisk
        // first, so the checks and their output run with the normal limit again. The lines are
        // copied out because the capture ends here too.
        LogCapture log;
        FullDisk full;
        QVERIFY(QMetaObject::invokeMethod(w.get(), slot.toLatin1().constData()));
        lines = log.lines();
    }
    QCOMPARE(w.prompts->boxes.size(), 1);
    QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("critical"));
    QCOMPARE(w.prompts->boxes[0].title, QStringLiteral("Ошибка"));
    QCOMPARE(w.prompts->boxes[0].text, QStringLiteral("Не удается записать файл"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith(line), qPrintable(lines[0]));
    QCOMPARE(readAll(path), QByteArray("old"));
}

// The key is checked before anything is asked: without one there is no settings file to write.
void TestFileActions::settingsAreNotSavedWithoutAKey()
{
    TestConfigFile config(kIniWithoutKey);
    TestWindow w = TestWindow::make();
    // Queued so that a dialog opened by mistake would have a name to work with; the last check
    // then looks for that file.
    w.prompts->fileNames << m_dir.filePath(QStringLiteral("nokey.zsf"));
    w->on_SettingsToFile_clicked();
    QVERIFY(w.prompts->fileCaptions.isEmpty()); // no dialog
    QCOMPARE(w.prompts->boxes.size(), 1);
    QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("critical"));
    // The message has to name the missing entry, so that the user knows what to add to the
    // configuration.
    QVERIFY2(w.prompts->boxes[0].text.contains(QLatin1String("device/mac_key")), qPrintable(w.prompts->boxes[0].text));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("nokey.zsf"))));
}

// A settings file loads without a key too; the user is told that its MAC was not checked.
void TestFileActions::settingsLoadWithoutAKeyWithAWarning()
{
    const QString path = m_dir.filePath(QStringLiteral("loaded-without-key.zsf"));
    QByteArray payload;
    {
        TestConfigFile config(kIni);
        settings_image().replace(patternImage(15));
        payload = SettingsPayload::build(*Configuration().macKey().value);
        payload[0] = char(payload.at(0) ^ 0x01); // a MAC that would not match: nobody can tell
        writeAll(path, payload);
    }
    TestConfigFile config(kIniWithoutKey);
    TestWindow w = TestWindow::make();
    settings_image().replace(SettingsImage::Bytes{});
    QSignalSpy views(w.get(), &MainWindow::update_set_views);
    w.prompts->fileNames << path;
    w->on_SettingsFromFile_clicked();
    QCOMPARE(w.prompts->boxes.size(), 1);
    QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("warning"));
    QVERIFY2(w.prompts->boxes[0].text.contains(QLatin1String("device/mac_key")), qPrintable(w.prompts->boxes[0].text));
    // With a key, the same damage leads to a question. None here shows that the MAC was not
    // compared at all; the warning takes its place.
    QCOMPARE(w.prompts->count(QStringLiteral("question")), 0);
    QCOMPARE(views.count(), 1);
    QVERIFY(settings_image().snapshot() != SettingsImage::Bytes{});
    // What loaded is what the file holds: written again, the records are the same bytes.
    QCOMPARE(SettingRecords::build(current_device_profile(), settings_image().snapshot()),
             payload.mid(SettingsPayload::RecordsOffset));
}

// Makes a QApplication, which the widgets need, and runs the slots. The .moc include after it is
// needed because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestFileActions)
#include "TestFileActions.moc"
