// The main window with the real worker thread against the simulator: over a pseudo-terminal and
// through the relay server.
#include "TestConfigFile.h"
#include "TestWindow.h"
#include "WindowLink.h"

#include "app/Accelerators.h"
#include "app/DevicePages.h"
#include "app/MainWindow.h"
#include "app/connection_window.h"
#include "labels/LabelInputs.h"
#include "model/Configuration.h"
#include "model/DeviceCommandCodes.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingFieldTable.h"
#include "model/SettingMap.h"
#include "model/SettingRecords.h"
#include "model/SettingsDiff.h"
#include "model/SettingsHistory.h"
#include "model/SettingsImage.h"
#include "model/SettingsPayload.h"
#include "link/Frame.h"
#include "pages/PageEvents.h"
#include "app/EditMarks.h"
#include "scenarios/ScenarioRecord.h"
#include "scenarios/scenario_widget.h"
#include "settings/check_edit_widget.h"
#include "tools/sim/SimRelayServer.h"
#include "tools/sim/SimSettingsValues.h"
#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"
#include "worker/usb_handler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTreeView>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QStatusBar>
#include <QTest>
#include <QTextCodec>

#include <functional>
#include <QThread>

#include <memory>

namespace {

constexpr int kConnectTimeoutMs = 20000;
const QString kImei = QStringLiteral("860000000000017");
const QString kConnectionLost = QStringLiteral("Потеряно соединение с устройством, проверьте подключение");

// The PINs a tracker was sent, in order (PIN frames: type 5, the PIN's bytes as payload).
QStringList pinsSent(SimTracker *tracker)
{
    QStringList pins;
    for (const QByteArray &f : tracker->received()) {
        if (frameType(f) == 5 && f.size() >= 7)
            pins.append(QString::fromLatin1(f.mid(3, f.size() - 7)));
    }
    return pins;
}

// The window's settings image holds exactly these settings of a type-36 tracker.
bool windowHolds(const QByteArray &records)
{
    return SettingsDiff::compare(SettingRecords::build(*find_device_profile(36), settings_image().snapshot()), records)
        .isEmpty();
}

const QByteArray kKeyedConfig = "[device]\ndefault_pin=1234\nmac_key=00112233445566778899AABBCCDDEEFF\n";

// A tracker with settings, state values and the configured key.
void prepare(SimTracker *tracker)
{
    tracker->setMacKey(*Configuration::parseMacKey(QStringLiteral("00112233445566778899AABBCCDDEEFF")));
    SimSettingsValues::install(tracker);
    SimStateValues::install(tracker);
}

// Connects the window to the tracker and downloads its settings (the window then names it).
void connectAndDownload(MainWindow *w, SerialTracker &serial)
{
    connectSerial(w, serial.path);
    QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kConnectTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(LabelInputs::stateImei(), serial.tracker->imei(), kConnectTimeoutMs);
    child<QCommandLinkButton>(w, "DownloadSettings")->click();
    QTRY_VERIFY_WITH_TIMEOUT(windowHolds(serial.tracker->settingsBase()), kConnectTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>(w, "SettingsOrigin")->text().contains(serial.tracker->imei()),
                             kConnectTimeoutMs);
}

// The requests for the settings base a tracker was sent (file requests, frame type 8, "BASE").
int baseRequests(SimTracker *tracker)
{
    int n = 0;
    for (const QByteArray &f : tracker->received())
        n += frameType(f) == 8 && f.mid(3, 4) == "BASE";
    return n;
}

// Something a page asks of the tracker.
using PageRequest = std::function<void(PageEvents *)>;

} // namespace

Q_DECLARE_METATYPE(PageRequest)

class TestMainWindowLink : public QObject
{
    Q_OBJECT

private:
    static QString statusText(MainWindow *w) { return child<QStatusBar>(w, "statusBar")->currentMessage(); }

    static void verifyConnectedLook(MainWindow *w)
    {
        for (const char *name : {"UpdateFirmware", "DownloadSettings", "UploadSettings"})
            QVERIFY2(!child<QWidget>(w, name)->isHidden(), name);
        QCOMPARE(Accelerators::plainText(child<QCommandLinkButton>(w, "ConnectToDevice")->text()), QStringLiteral("Отключиться"));
        QVERIFY(!child<QComboBox>(w, "DevtypeCombo")->isEnabled());
    }

    static void verifyOfflineLook(MainWindow *w)
    {
        for (const char *name : {"UpdateFirmware", "DownloadSettings", "UploadSettings"})
            QVERIFY2(child<QWidget>(w, name)->isHidden(), name);
        QCOMPARE(Accelerators::plainText(child<QCommandLinkButton>(w, "ConnectToDevice")->text()), QStringLiteral("Соединиться"));
        QVERIFY(child<QComboBox>(w, "DevtypeCombo")->isEnabled());
    }

private slots:
    void connectOverSerialAndDisconnect()
    {
        TestConfigFile config("[device]\ndefault_pin=1234\n");
        SerialTracker serial(50, QStringLiteral("RX-50"), QStringLiteral("1234"));
        QVERIFY(!serial.path.isEmpty());
        SimTracker *tracker = serial.tracker;
        const QString path = serial.path;

        TestWindow w = TestWindow::make();
        auto status = recordStatus(w.get());
        connectSerial(w.get(), path);
        QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kConnectTimeoutMs);
        verifyConnectedLook(w.get());
        // The device type read after connecting is announced and the selector follows it.
        QTRY_COMPARE_WITH_TIMEOUT(int(w->deviceTypeCode()), 50, kConnectTimeoutMs);
        QCOMPARE(child<QComboBox>(w.get(), "DevtypeCombo")->currentText(), QStringLiteral("ZARVO RX-50"));
        QTRY_VERIFY_WITH_TIMEOUT(status->contains(QStringLiteral("Устройство подключено")), kConnectTimeoutMs);
        QVERIFY(status->contains(QStringLiteral("Поиск устройства")));
        QVERIFY(status->contains(QStringLiteral("Устройство найдено, авторизация")));
        QCOMPARE(pinsSent(tracker), QStringList{QStringLiteral("1234")});

        child<QCommandLinkButton>(w.get(), "ConnectToDevice")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w->isDeviceConnected(), kConnectTimeoutMs);
        verifyOfflineLook(w.get());
        QTRY_COMPARE(statusText(w.get()), QStringLiteral("Устройство отключено"));
        QVERIFY(w.prompts->boxes.isEmpty());
    }

    void connectCanBeCancelledAndTheWindowClosedMeanwhile()
    {
        TestConfigFile config("[device]\ndefault_pin=1234\n");
        SerialTracker serial(50, QStringLiteral("RX-50"), QStringLiteral("1234"));
        QVERIFY(!serial.path.isEmpty());
        // The PIN goes unanswered: the connect would wait for the whole answer time-out.
        serial.tracker->faults().set(SimFault::Silence);
        TestWindow w = TestWindow::make();
        auto status = recordStatus(w.get());
        auto *button = child<QCommandLinkButton>(w.get(), "ConnectToDevice");
        connectSerial(w.get(), serial.path);
        QTRY_VERIFY(status->contains(QStringLiteral("Устройство найдено, авторизация")));
        // While it connects the button offers to end it, and does.
        QTRY_COMPARE(Accelerators::plainText(button->text()), QStringLiteral("Отключиться"));
        button->click();
        QTRY_COMPARE(statusText(w.get()), QStringLiteral("Устройство отключено"));
        verifyOfflineLook(w.get());
        QVERIFY(!w->isDeviceConnected());
        QVERIFY(w.prompts->boxes.isEmpty());

        // Closing the window during a connect ends the worker's thread within its bound.
        connectSerial(w.get(), serial.path);
        QTRY_COMPARE(Accelerators::plainText(button->text()), QStringLiteral("Отключиться"));
        QThread *thread = w->workerThread();
        // Counted in this thread (a spy would count in the worker's, beside this thread's reads).
        QObject finishedHere;
        int finished = 0;
        connect(thread, &QThread::finished, &finishedHere, [&finished] { ++finished; });
        QElapsedTimer clock;
        clock.start();
        w->shutdownWorker();
        // Within the window's bound, not after the 10 s the PIN answer may take.
        QVERIFY(clock.elapsed() < qint64(MainWindow::kWorkerStopTimeoutMs));
        QTRY_COMPARE(finished, 1);
        QVERIFY(!w->workerThread());
    }

    void wrongPinPromptsAndDefaultPinComesBack()
    {
        TestConfigFile config("[device]\ndefault_pin=1234\n");
        SerialTracker serial(36, QStringLiteral("RX-40"), QStringLiteral("4321"));
        QVERIFY(!serial.path.isEmpty());
        SimTracker *tracker = serial.tracker;
        const QString path = serial.path;

        TestWindow w = TestWindow::make();
        auto status = recordStatus(w.get());
        // The first prompt gets a five-digit PIN: ignored, no new attempt.
        w.prompts->answers = QStringList{QStringLiteral("43210")};
        connectSerial(w.get(), path);
        QTRY_COMPARE_WITH_TIMEOUT(w.prompts->secretTitles.size(), 1, kConnectTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(status->contains(QStringLiteral("Ошибка авторизации")), kConnectTimeoutMs);
        const int rejected = status->indexOf(QStringLiteral("Введен неверный пин-код"));
        QVERIFY(rejected >= 0);
        QVERIFY(rejected < status->indexOf(QStringLiteral("Ошибка авторизации")));
        QTest::qWait(300);
        QCOMPARE(pinsSent(tracker), QStringList{QStringLiteral("1234")});
        QVERIFY(!w->isDeviceConnected());

        // A prompt answered with the right PIN connects with it, to the same port.
        w.prompts->answers = QStringList{QStringLiteral("4321")};
        w->if_pin_request();
        QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kConnectTimeoutMs);
        QCOMPARE(pinsSent(tracker), (QStringList{QStringLiteral("1234"), QStringLiteral("4321")}));
        verifyConnectedLook(w.get());

        // After a disconnection the next connection sends the default PIN again.
        child<QCommandLinkButton>(w.get(), "ConnectToDevice")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w->isDeviceConnected(), kConnectTimeoutMs);
        w.prompts->answers.clear(); // the prompt that follows is cancelled
        connectSerial(w.get(), path);
        QTRY_COMPARE_WITH_TIMEOUT(pinsSent(tracker).size(), 3, kConnectTimeoutMs);
        QCOMPARE(pinsSent(tracker).last(), QStringLiteral("1234"));
        QTRY_COMPARE_WITH_TIMEOUT(w.prompts->secretTitles.size(), 3, kConnectTimeoutMs);
        QVERIFY(!w->isDeviceConnected());
        QCOMPARE(w.prompts->count(QStringLiteral("critical")), 0);
    }

    // With no default PIN configured, connecting asks the user for the PIN; nothing is sent before.
    void withoutDefaultPinThePromptAsks()
    {
        TestConfigFile config("[relay]\nhost=127.0.0.1\n");
        SerialTracker serial(36, QStringLiteral("RX-40"), QStringLiteral("4321"));
        QVERIFY(!serial.path.isEmpty());
        SimTracker *tracker = serial.tracker;
        const QString path = serial.path;
        TestWindow w = TestWindow::make();
        child<QCommandLinkButton>(w.get(), "ConnectToDevice")->click();
        QVERIFY(w->connectionWindow()->isVisible());
        QVERIFY(w.prompts->boxes.isEmpty());
        w.prompts->answers = QStringList{QStringLiteral("4321")};
        connectSerial(w.get(), path);
        QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kConnectTimeoutMs);
        QCOMPARE(w.prompts->secretTitles, QStringList{QStringLiteral("Введите pin-код")});
        QCOMPARE(pinsSent(tracker), QStringList{QStringLiteral("4321")});
        // After a disconnection the entered PIN is forgotten: the next connection asks again.
        child<QCommandLinkButton>(w.get(), "ConnectToDevice")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w->isDeviceConnected(), kConnectTimeoutMs);
        connectSerial(w.get(), path);
        QTRY_COMPARE_WITH_TIMEOUT(w.prompts->secretTitles.size(), 2, kConnectTimeoutMs);
        QTest::qWait(300);
        QCOMPARE(pinsSent(tracker), QStringList{QStringLiteral("4321")});
        QVERIFY(!w->isDeviceConnected());
    }

    // What a page asks through the page events reaches the tracker through the window's worker.
    void pageRequestsReachTheTracker_data()
    {
        QTest::addColumn<PageRequest>("request");
        QTest::addColumn<QStringList>("sent");
        using E = PageEvents;
        QTest::addRow("odometer reset") << PageRequest([](E *e) { emit e->counterResetRequested(E::CounterOdometer); })
                                        << QStringList{"write 113"};
        QTest::addRow("traffic 2 reset") << PageRequest([](E *e) { emit e->counterResetRequested(E::CounterTraffic2); })
                                         << QStringList{"write 2009", "write 2013"};
        QTest::addRow("photo") << PageRequest([](E *e) { emit e->commandRequested(8); })
                               << QStringList{"command 8"};
        QTest::addRow("output 2 on") << PageRequest([](E *e) { emit e->outputRequested(2, true); })
                                     << QStringList{"write 1062"};
        QTest::addRow("extension output 3 off")
            << PageRequest([](E *e) { emit e->extensionOutputRequested(3, false); })
            << QStringList{"write 1343"};
    }

    void pageRequestsReachTheTracker()
    {
        QFETCH(PageRequest, request);
        QFETCH(QStringList, sent);
        TestConfigFile config("[device]\ndefault_pin=1234\n");
        SerialTracker serial(36, QStringLiteral("RX-40"), QStringLiteral("1234"));
        QVERIFY(!serial.path.isEmpty());
        SimTracker *tracker = serial.tracker;
        const QString path = serial.path;
        TestWindow w = TestWindow::make();
        connectSerial(w.get(), path);
        QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kConnectTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(int(w->deviceTypeCode()), 36, kConnectTimeoutMs);
        QCOMPARE(requestsSent(tracker), QStringList());
        request(w->pageEvents());
        QTRY_COMPARE_WITH_TIMEOUT(requestsSent(tracker), sent, kConnectTimeoutMs);
    }

    // A write from the window: the settings of this connection's download are kept before it, the
    // read-back finds the value the tracker stored differently and names it, and the kept settings
    // come back into the window through "Предыдущие настройки".
    void settingsWriteIsKeptCheckedAndRestorable()
    {
        TestConfigFile config(kKeyedConfig);
        SerialTracker serial(36, QStringLiteral("RX-36"), QStringLiteral("1234"), kImei);
        prepare(serial.tracker);
        const QByteArray original = serial.tracker->settingsBase();
        QDir(SettingsHistory::standardRoot()).removeRecursively();

        settings_image().replace(SettingsImage::Bytes{}); // the window starts with no edits
        TestWindow w = TestWindow::make();
        auto status = recordStatus(w.get());
        connectAndDownload(w.get(), serial);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!child<QWidget>(w.get(), "PreviousSettings")->isHidden());

        const TNamedField edited = find_setting_field(QStringLiteral("track.time_interval"), *find_device_profile(36));
        const TSettingPlace place = resolve_setting(edited.id, edited.subid);
        QByteArray value = read_setting(place);
        value[edited.row->byte] = char(value.at(edited.row->byte) + 5);
        QVERIFY(write_setting(place, value));
        serial.tracker->faults().set(SimFault::AlterStoredSetting, 1, 0, edited.id);
        const int oneDownload = baseRequests(serial.tracker);
        QVERIFY(oneDownload > 2);
        status->clear();
        w.prompts->questionAnswers << true; // what the write will change: confirmed
        child<QCommandLinkButton>(w.get(), "UploadSettings")->click();
        QCOMPARE(w.prompts->writePreviews.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(w.prompts->count(QStringLiteral("critical")), 1, kConnectTimeoutMs);
        const QString box = w.prompts->boxes.last().text;
        QVERIFY2(box.contains(QStringLiteral("track.time_interval")) && box.contains(edited.caption(false)), qPrintable(box));
        QVERIFY2(!status->contains(QStringLiteral("Настройки переданы")), qPrintable(status->join('|')));
        // The download of this connection is what was kept: no second download before the write,
        // only the read-back after it.
        QCOMPARE(baseRequests(serial.tracker), 2 * oneDownload);
        const QList<TSettingsHistoryEntry> kept = SettingsHistory().entries(kImei);
        QCOMPARE(kept.size(), 1);
        QFile file(kept.first().path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().mid(SettingsPayload::RecordsOffset), original);

        QSignalSpy views(w.get(), &MainWindow::update_set_views);
        w.prompts->keptChoices << kept.first().path;
        child<QPushButton>(w.get(), "PreviousSettings")->click();
        QCOMPARE(w.prompts->keptImeis, QStringList{kImei});
        QCOMPARE(views.count(), 1);
        QVERIFY(windowHolds(original));
    }


    // Tracker A's settings in the window, tracker B connected: the pages say whose settings they
    // are, nothing says "downloaded", and "Сохранить" asks before it writes A's settings into B.
    void anotherTrackersSettingsAreNamedAndAsked()
    {
        TestConfigFile config(kKeyedConfig);
        const QString imeiA = QStringLiteral("860000000000025");
        const QString imeiB = QStringLiteral("860000000000033");
        SerialTracker a(36, QStringLiteral("RX-36"), QStringLiteral("1234"), imeiA);
        SerialTracker b(36, QStringLiteral("RX-36"), QStringLiteral("1234"), imeiB);
        prepare(a.tracker);
        prepare(b.tracker);
        settings_image().replace(SettingsImage::Bytes{}); // the window starts with no edits
        TestWindow w = TestWindow::make();
        QLabel *origin = child<QLabel>(w.get(), "SettingsOrigin");
        QCOMPARE(origin->text(), QStringLiteral("Настройки не загружены"));
        auto status = recordStatus(w.get());

        connectSerial(w.get(), a.path);
        QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kConnectTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(LabelInputs::stateImei(), imeiA, kConnectTimeoutMs);
        child<QCommandLinkButton>(w.get(), "DownloadSettings")->click();
        QTRY_VERIFY_WITH_TIMEOUT(windowHolds(a.tracker->settingsBase()), kConnectTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(origin->text().startsWith(QStringLiteral("Настройки устройства %1 от ").arg(imeiA)),
                                 kConnectTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(status->contains(QStringLiteral("Настройки загружены")), kConnectTimeoutMs);
        child<QCommandLinkButton>(w.get(), "ConnectToDevice")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w->isDeviceConnected(), kConnectTimeoutMs);

        status->clear();
        connectSerial(w.get(), b.path);
        QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kConnectTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(LabelInputs::stateImei(), imeiB, kConnectTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(origin->text().contains(QStringLiteral("подключено другое устройство: %1").arg(imeiB)),
                                 kConnectTimeoutMs);
        QTest::qWait(300); // the CAN information read of the connection
        QVERIFY2(!status->contains(QStringLiteral("Настройки загружены")), qPrintable(status->join('|')));

        // Declined: nothing is written into B.
        child<QCommandLinkButton>(w.get(), "UploadSettings")->click();
        QCOMPARE(w.prompts->count(QStringLiteral("question")), 1);
        const QString asked = w.prompts->boxes.last().text;
        QVERIFY2(asked.contains(imeiA) && asked.contains(imeiB), qPrintable(asked));
        QTest::qWait(300);
        QCOMPARE(b.tracker->chunksReceived(), 0);
        // Confirmed: written, and the settings are now B's.
        w.prompts->questionAnswers << true;
        child<QCommandLinkButton>(w.get(), "UploadSettings")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!b.tracker->uploaded("SETTINGS").isEmpty(), kConnectTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(origin->text().startsWith(QStringLiteral("Настройки устройства %1 от ").arg(imeiB)),
                                 kConnectTimeoutMs);
        QCOMPARE(w.prompts->count(QStringLiteral("question")), 2);
        QCOMPARE(w.prompts->count(QStringLiteral("critical")), 0);
    }

    // A flash or a restarting command ends the connection on success: its own text stays.
    void successTextOfARestartStays_data()
    {
        QTest::addColumn<bool>("firmware");
        QTest::addColumn<QString>("text");
        QTest::addRow("firmware") << true << QStringLiteral("Прошивка успешно загружена - устройство отключено");
        QTest::addRow("restart") << false
                                 << QStringLiteral("Отправлена команда на перезагрузку устройства - устройство отключено");
    }

    void successTextOfARestartStays()
    {
        QFETCH(bool, firmware);
        QFETCH(QString, text);
        TestConfigFile config("[device]\ndefault_pin=1234\n");
        SerialTracker serial(36, QStringLiteral("RX-36"), QStringLiteral("1234"), kImei);
        SimStateValues::install(serial.tracker);
        QTemporaryDir dir;
        const QString fw = dir.filePath(QStringLiteral("fw.zbf"));
        {
            QFile f(fw);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(1200, 'F'));
        }
        TestWindow w = TestWindow::make();
        connectSerial(w.get(), serial.path);
        QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kConnectTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(LabelInputs::stateImei(), kImei, kConnectTimeoutMs);
        if (firmware) {
            w.prompts->fileNames << fw;
            w.prompts->questionAnswers << true;
            child<QCommandLinkButton>(w.get(), "UpdateFirmware")->click();
            QCOMPARE(w.prompts->count(QStringLiteral("question")), 1);
            QVERIFY(w.prompts->boxes.last().text.contains(kImei));
        } else {
            w->worker()->requestCommand(DeviceCommand::Reboot);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!w->isDeviceConnected(), kConnectTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(statusText(w.get()), text, kConnectTimeoutMs);
        QTest::qWait(200);
        QCOMPARE(statusText(w.get()), text);
        QCOMPARE(w.prompts->count(QStringLiteral("critical")), 0);
    }

    // "Сохранить" first shows what will change against the tracker's last download: nothing after
    // visiting every page in both languages (so nothing is written), exactly the edited fields
    // after two edits; a confirmation writes those and nothing else.
    void writePreviewListsExactlyTheEdits()
    {
        TestConfigFile config(kKeyedConfig);
        SerialTracker serial(36, QStringLiteral("RX-36"), QStringLiteral("1234"), kImei);
        prepare(serial.tracker);
        const QByteArray original = serial.tracker->settingsBase();
        settings_image().replace(SettingsImage::Bytes{}); // the window starts with no edits
        TestWindow w = TestWindow::make();
        connectAndDownload(w.get(), serial);
        if (QTest::currentTestFailed())
            return;

        // Every settings page shown, in both languages: the editors change nothing.
        auto *tabs = child<QTabWidget>(w.get(), "sysSettingsTabs");
        for (int language : {1, 0}) {
            setLanguage(w.get(), language);
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
            }
        }
        QVERIFY(windowHolds(original));
        child<QCommandLinkButton>(w.get(), "UploadSettings")->click();
        QCOMPARE(w.prompts->count(QStringLiteral("information")), 1);
        QVERIFY(w.prompts->writePreviews.isEmpty());

        const TDeviceProfile &profile = *find_device_profile(36);
        const TNamedField interval = find_setting_field(QStringLiteral("track.time_interval"), profile);
        const TNamedField address = find_setting_field(QStringLiteral("server2.address"), profile);
        QByteArray value = read_setting(resolve_setting(interval.id, interval.subid));
        value[interval.row->byte] = char(value.at(interval.row->byte) + 7);
        QVERIFY(write_setting(resolve_setting(interval.id, interval.subid), value));
        value = read_setting(resolve_setting(address.id, address.subid));
        value.replace(address.row->byte, 12, QByteArray("gw.example.n"));
        QVERIFY(write_setting(resolve_setting(address.id, address.subid), value));

        child<QCommandLinkButton>(w.get(), "UploadSettings")->click(); // declined
        QCOMPARE(w.prompts->writePreviews.size(), 1);
        QStringList keys;
        for (const TSettingChange &c : w.prompts->writePreviews.first())
            keys << c.key;
        keys.sort();
        QCOMPARE(keys, (QStringList{QStringLiteral("server2.address"), QStringLiteral("track.time_interval")}));
        QTest::qWait(200);
        QCOMPARE(serial.tracker->chunksReceived(), 0);

        w.prompts->questionAnswers << true;
        auto status = recordStatus(w.get()); // the state polling soon replaces the last text
        child<QCommandLinkButton>(w.get(), "UploadSettings")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!serial.tracker->uploaded("SETTINGS").isEmpty(), kConnectTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(status->contains(QStringLiteral("Настройки переданы")), kConnectTimeoutMs);
        QStringList changed;
        for (const TSettingDifference &d : SettingsDiff::compare(original, serial.tracker->settingsBase()))
            changed << QStringLiteral("%1/%2").arg(d.id).arg(d.subid);
        changed.sort();
        QCOMPARE(changed, (QStringList{QStringLiteral("%1/%2").arg(address.id).arg(address.subid),
                                       QStringLiteral("%1/%2").arg(interval.id).arg(interval.subid)}));
        // Written and read back: nothing is left to write.
        child<QCommandLinkButton>(w.get(), "UploadSettings")->click();
        QCOMPARE(w.prompts->count(QStringLiteral("information")), 2);
    }

    // An edit is counted above the pages; downloading again, loading a file, disconnecting or
    // closing first asks: cancelled, nothing happens; written, the write preview opens; dropped,
    // the downloaded values come back.
    void editsAreAskedAboutBeforeTheyAreLost()
    {
        TestConfigFile config(kKeyedConfig);
        SerialTracker serial(36, QStringLiteral("RX-36"), QStringLiteral("1234"), kImei);
        prepare(serial.tracker);
        const QByteArray original = serial.tracker->settingsBase();
        settings_image().replace(SettingsImage::Bytes{}); // the window starts with no edits
        TestWindow w = TestWindow::make();
        QLabel *origin = child<QLabel>(w.get(), "SettingsOrigin");
        connectAndDownload(w.get(), serial);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!origin->text().contains(QStringLiteral("изменено")));

        const TNamedField f = find_setting_field(QStringLiteral("track.time_interval"), *find_device_profile(36));
        QByteArray value = read_setting(resolve_setting(f.id, f.subid));
        value[f.row->byte] = char(value.at(f.row->byte) + 3);
        QVERIFY(write_setting(resolve_setting(f.id, f.subid), value));
        QTRY_VERIFY_WITH_TIMEOUT(origin->text().contains(QStringLiteral("изменено настроек: 1")), 5000);

        const int downloads = baseRequests(serial.tracker);
        w.prompts->unsavedAnswers << EUnsavedEdits::Cancel << EUnsavedEdits::Cancel << EUnsavedEdits::Cancel
                                  << EUnsavedEdits::Cancel;
        child<QCommandLinkButton>(w.get(), "DownloadSettings")->click();
        child<QPushButton>(w.get(), "SettingsFromFile")->click();
        child<QCommandLinkButton>(w.get(), "ConnectToDevice")->click();
        QVERIFY(!w->close());
        QCOMPARE(w.prompts->unsavedCounts, (QList<int>{1, 1, 1, 1}));
        QVERIFY(w.prompts->fileCaptions.isEmpty());
        QTest::qWait(300);
        QVERIFY(w->isDeviceConnected());
        QCOMPARE(baseRequests(serial.tracker), downloads);
        QVERIFY(!windowHolds(original));

        // "Write them": the write and its preview instead of the download (declined here).
        w.prompts->unsavedAnswers << EUnsavedEdits::Write;
        child<QCommandLinkButton>(w.get(), "DownloadSettings")->click();
        QCOMPARE(w.prompts->writePreviews.size(), 1);
        QCOMPARE(w.prompts->writePreviews.first().first().key, QStringLiteral("track.time_interval"));

        // "Drop them": the downloaded values come back, then the tracker is disconnected.
        w.prompts->unsavedAnswers << EUnsavedEdits::Drop;
        child<QCommandLinkButton>(w.get(), "ConnectToDevice")->click();
        QVERIFY(windowHolds(original));
        QTRY_VERIFY_WITH_TIMEOUT(!w->isDeviceConnected(), kConnectTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!origin->text().contains(QStringLiteral("изменено")), 5000);
        QCOMPARE(serial.tracker->chunksReceived(), 0);
        QCOMPARE(w.prompts->unsavedCounts.size(), 6);
    }

    // An edit made in a real editor marks the editor and its tab (by font and sign, not colour
    // alone); "Показать изменённые" leaves only its row; the confirmed write clears the marks.
    void editedFieldsAreMarkedAndCanBeShownAlone()
    {
        TestConfigFile config(kKeyedConfig);
        SerialTracker serial(36, QStringLiteral("RX-36"), QStringLiteral("1234"), kImei);
        prepare(serial.tracker);
        settings_image().replace(SettingsImage::Bytes{}); // the window starts with no edits
        TestWindow w = TestWindow::make();
        connectAndDownload(w.get(), serial);
        if (QTest::currentTestFailed())
            return;

        // The "filter stops" check box of the track page, ticked or unticked by the user.
        auto *tabs = child<QTabWidget>(w.get(), "sysSettingsTabs");
        QWidget *track = child<QWidget>(w.get(), "Track");
        w->pages()->buildAll(); // the track page is not shown yet
        const TNamedField f = find_setting_field(QStringLiteral("track.filter_stops"), *find_device_profile(36));
        check_edit_widget *editor = nullptr;
        for (check_edit_widget *e : track->findChildren<check_edit_widget *>()) {
            if (e->field().field().id == f.id && e->checkBox())
                editor = e;
        }
        QVERIFY(editor);
        const QString trackTitle = tabs->tabText(tabs->indexOf(track));
        QVERIFY(!EditMarks::isSet(editor));
        tabs->setCurrentWidget(track);
        editor->checkBox()->click();
        QTRY_VERIFY_WITH_TIMEOUT(EditMarks::isSet(editor), 5000);
        QVERIFY(editor->font().bold());
        QCOMPARE(tabs->tabText(tabs->indexOf(track)), trackTitle + QStringLiteral(" \u270E"));
        QVERIFY(child<QLabel>(w.get(), "SettingsOrigin")->text().contains(QStringLiteral("изменено настроек: 1")));
        QCOMPARE(child<QCommandLinkButton>(w.get(), "UploadSettings")->description(), QStringLiteral("изменено настроек: 1"));

        // A scenario edited (here its SMS text, as its action dialog writes it) is marked as a whole.
        QWidget *scenarios = child<QWidget>(w.get(), "Scenaries");
        const QList<scenario_widget *> scenarioWidgets = scenarios->findChildren<scenario_widget *>();
        QVERIFY(scenarioWidgets.size() > 1);
        scenario_widget *second = scenarioWidgets.at(1);
        const TSettingPlace record = resolve_setting(ScenarioRecord::kSetting, quint16(second->index()));
        QByteArray bytes = read_setting(record);
        bytes[ScenarioRecord::fieldOf(ScenarioRecord::EField::SmsText).offset] = 'Z';
        QVERIFY(write_setting(record, bytes));
        QTRY_VERIFY_WITH_TIMEOUT(EditMarks::isSet(second), 5000);
        QVERIFY(!EditMarks::isSet(scenarioWidgets.at(0)));
        QVERIFY(tabs->tabText(tabs->indexOf(scenarios)).endsWith(QStringLiteral(" \u270E")));
        QVERIFY(child<QLabel>(w.get(), "SettingsOrigin")->text().contains(QStringLiteral("изменено настроек: 2")));

        // Only the edited row stays visible on the track page.
        auto *only = child<QCheckBox>(w.get(), "ShowChangedOnly");
        auto shownEditors = [track] {
            QList<check_edit_widget *> shown;
            for (check_edit_widget *e : track->findChildren<check_edit_widget *>()) {
                if (!e->isHidden())
                    shown << e;
            }
            return shown;
        };
        const int all = shownEditors().size();
        QVERIFY(all > 1);
        only->setChecked(true);
        QCOMPARE(shownEditors(), QList<check_edit_widget *>{editor});
        only->setChecked(false);
        QCOMPARE(shownEditors().size(), all);

        w.prompts->questionAnswers << true;
        auto status = recordStatus(w.get()); // the state polling soon replaces the last text
        child<QCommandLinkButton>(w.get(), "UploadSettings")->click();
        QCOMPARE(w.prompts->writePreviews.size(), 1);
        QStringList previewed;
        for (const TSettingChange &c : w.prompts->writePreviews.first())
            previewed << c.key;
        QCOMPARE(previewed.size(), 2);
        QVERIFY2(previewed.contains(QStringLiteral("track.filter_stops")), qPrintable(previewed.join(',')));
        QTRY_VERIFY_WITH_TIMEOUT(status->contains(QStringLiteral("Настройки переданы")), kConnectTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!EditMarks::isSet(editor), 5000);
        QVERIFY(!EditMarks::isSet(second));
        QCOMPARE(tabs->tabText(tabs->indexOf(track)), trackTitle);
        QVERIFY(child<QCommandLinkButton>(w.get(), "UploadSettings")->description().isEmpty());
    }

    // Reading the log again replaces the log shown, also with an empty log; a reading that fails
    // before its first block leaves the log shown as it was.
    void logReadAgainReplacesTheView()
    {
        TestConfigFile config("[device]\ndefault_pin=1234\n");
        SerialTracker serial(36, QStringLiteral("RX-40"), QStringLiteral("1234"));
        QVERIFY(!serial.path.isEmpty());
        // Several blocks of 488 bytes and a remainder, in Windows-1251 ("Рестарт" and a number).
        QByteArray log;
        for (int line = 1; log.size() < 3 * 488 + 100; ++line)
            log += QByteArray("\xd0\xe5\xf1\xf2\xe0\xf0\xf2 ") + QByteArray::number(line) + '\n';
        serial.tracker->setLog(log);

        TestWindow w = TestWindow::make();
        connectSerial(w.get(), serial.path);
        QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kConnectTimeoutMs);
        // Every log block reaches the window before the outcome of its reading.
        QList<TWorkerOutcome> readings;
        QObject here;
        connect(w->worker(), &usb_handler::job_finished, &here, [&readings](const TWorkerOutcome &o) {
            if (o.job == EWorkerJob::Log)
                readings.append(o);
        });
        auto *view = child<QPlainTextEdit>(w.get(), "LOGOutput");
        auto *getLog = child<QPushButton>(w.get(), "GetLOG");

        getLog->click();
        QTRY_COMPARE_WITH_TIMEOUT(readings.size(), 1, kConnectTimeoutMs);
        QCOMPARE(readings.last().outcome, EOutcome::Done);
        const QString once = view->toPlainText();
        QCOMPARE(once, QTextCodec::codecForName("Windows-1251")->toUnicode(log));

        getLog->click();
        QTRY_COMPARE_WITH_TIMEOUT(readings.size(), 2, kConnectTimeoutMs);
        QCOMPARE(readings.last().outcome, EOutcome::Done);
        QCOMPARE(view->toPlainText(), once);

        // An empty log, read well, replaces it too.
        serial.tracker->setLog(QByteArray());
        getLog->click();
        QTRY_COMPARE_WITH_TIMEOUT(readings.size(), 3, kConnectTimeoutMs);
        QCOMPARE(readings.last().outcome, EOutcome::Done);
        QCOMPARE(view->toPlainText(), QString());
        serial.tracker->setLog(log);
        getLog->click();
        QTRY_COMPARE_WITH_TIMEOUT(readings.size(), 4, kConnectTimeoutMs);
        QCOMPARE(view->toPlainText(), once);

        // The size request is answered "busy": the reading ends before any block (and the
        // connection with it, as a failed transfer does).
        serial.tracker->faults().set(SimFault::FileBusy, 1);
        getLog->click();
        QTRY_COMPARE_WITH_TIMEOUT(readings.size(), 5, kConnectTimeoutMs);
        QCOMPARE(readings.last().outcome, EOutcome::Refused);
        QCOMPARE(readings.last().trackerCode, 1);
        QCOMPARE(view->toPlainText(), once);
    }

    void relayCloseNoticeShowsOneLostBox()
    {
        Simulator sim;
        SimTracker *tracker = sim.addTracker(kImei, 36, QStringLiteral("RX-40"), QStringLiteral("1234"));
        const quint16 port = sim.startRelay(0);
        QVERIFY(port != 0);
        TestConfigFile config(QStringLiteral("[device]\ndefault_pin=1234\n[relay]\nhost=127.0.0.1\nport=%1\n")
                                  .arg(port)
                                  .toLatin1());

        TestWindow w = TestWindow::make();
        emit w->connectionWindow()->start_connection(TDeviceToConnect::relay(tracker->entry()));
        QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kConnectTimeoutMs);
        verifyConnectedLook(w.get());

        sim.sendCloseNotice();
        QTRY_VERIFY_WITH_TIMEOUT(!w->isDeviceConnected(), kConnectTimeoutMs);
        QTest::qWait(500);
        QCOMPARE(w.prompts->count(QStringLiteral("critical")), 1);
        QCOMPARE(w.prompts->boxes.last().text, kConnectionLost);
        verifyOfflineLook(w.get());
    }

    void closingWhileConnectedSendsCloseNotice()
    {
        Simulator sim;
        SimTracker *tracker = sim.addTracker(kImei, 36, QStringLiteral("RX-40"), QStringLiteral("1234"));
        const quint16 port = sim.startRelay(0);
        QVERIFY(port != 0);
        TestConfigFile config(QStringLiteral("[device]\ndefault_pin=1234\n[relay]\nhost=127.0.0.1\nport=%1\n")
                                  .arg(port)
                                  .toLatin1());

        TestWindow w = TestWindow::make();
        w->show();
        emit w->connectionWindow()->start_connection(TDeviceToConnect::relay(tracker->entry()));
        QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kConnectTimeoutMs);
        // Let state polling run, so the worker is busy with exchanges when the window closes.
        QTest::qWait(1500);

        auto closeNotices = [&] {
            int n = 0;
            for (const QByteArray &f : sim.relay()->received())
                n += frameType(f) == 16;
            return n;
        };
        QCOMPARE(closeNotices(), 0);
        QPointer<usb_handler> worker(w->worker());
        QThread *thread = w->workerThread();
        QVERIFY(thread->isRunning());
        QObject finishedHere;
        int finished = 0;
        connect(thread, &QThread::finished, &finishedHere, [&finished] { ++finished; });

        QElapsedTimer clock;
        clock.start();
        QVERIFY(w->close());
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed < qint64(MainWindow::kWorkerStopTimeoutMs), qPrintable(QString::number(elapsed)));
        QTRY_COMPARE(finished, 1);
        QVERIFY(worker.isNull());
        QVERIFY(w->workerThread() == nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(closeNotices(), 1, 5000);
        QVERIFY(w.prompts->boxes.isEmpty());
    }
};

QTEST_MAIN(TestMainWindowLink)
#include "TestMainWindowLink.moc"
