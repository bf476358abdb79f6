// The main window's behaviour on its own: start state, PIN prompt, log view, connected and
// disconnected states, transfers, learning modes, sections, state tabs, device type, shutdown.
#include "TestConfigFile.h"
#include "TestWindow.h"

#include "app/Accelerators.h"
#include "app/MainWindow.h"
#include "app/connection_window.h"
#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingMap.h"
#include "model/SettingsImage.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"
#include "worker/usb_handler.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kConnectionLost = QStringLiteral("Потеряно соединение с устройством, проверьте подключение");

} // namespace

// Qt Test calls the private slots in their order of declaration, and a slot whose name ends in
// _data supplies the rows for the slot it is named after. The tests make their TestWindow as a
// local, so a window does not outlive its test. The configuration file and the stores reached
// through free functions, such as state_buffer(), settings_image() and device_profile_store(), do
// outlive it.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestConfigFile> m_config;

private slots:
    // The file has to be there before the first window is made. Its default_pin is the 1234 that
    // connectedAndDisconnected expects in device_pin after a disconnection, so the two values
    // change together.
    void initTestCase()
    {
        m_config = std::make_unique<TestConfigFile>("[device]\ndefault_pin=1234\n");
    }

    void cleanupTestCase()
    {
        m_config.reset();
    }

    void startsOffline()
    {
        TestWindow w = TestWindow::make();
        QCOMPARE(statusText(w.get()), QStringLiteral("Соединение не установлено"));
        // isHidden() is asked, not !isVisible(). The window is not shown in this test, so
        // isVisible() would be false for its children whatever their own state, while isHidden()
        // is true for a child that was hidden itself.
        for (const char *name : {"UpdateFirmware", "DownloadSettings", "UploadSettings"})
            QVERIFY2(child<QWidget>(w.get(), name)->isHidden(), name);
        for (const char *name : {"StartTestButton", "PrinterSettingsBtn", "LabelButton", "PellarLogol", "HollinLogo"})
            QVERIFY2(child<QWidget>(w.get(), name)->isHidden(), name);
        QCOMPARE(Accelerators::plainText(child<QCommandLinkButton>(w.get(), "ConnectToDevice")->text()), QStringLiteral("Соединиться"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Конфигуратор 1.21"));
        QVERIFY(!w->isDeviceConnected());

        auto *devtype = child<QComboBox>(w.get(), "DevtypeCombo");
        QVERIFY(devtype->isEnabled());
        QCOMPARE(devtype->currentText(), QStringLiteral("ZARVO RX-40"));
        QCOMPARE(devtype->currentData().toInt(), 36);
        QCOMPARE(int(w->deviceTypeCode()), 36);
        QCOMPARE(int(device_profile_store().appliedCode()), 36);

        QCOMPARE(child<QStackedWidget>(w.get(), "stackedWidget")->currentIndex(), 0);
        QCOMPARE(child<QTabWidget>(w.get(), "sysStateTabs")->currentIndex(), 0);
        QCOMPARE(child<QTabWidget>(w.get(), "sysSettingsTabs")->currentIndex(), 5);

        QProgressBar *bar = w->progressBar();
        QVERIFY(bar);
        QVERIFY(child<QStatusBar>(w.get(), "statusBar")->isAncestorOf(bar));
        QCOMPARE(bar->value(), 0);
        QVERIFY(!bar->isTextVisible());
        QCOMPARE(bar->alignment(), Qt::Alignment(Qt::AlignRight));
        QCOMPARE(bar->minimumSize(), QSize(200, 10));
        QCOMPARE(bar->maximumSize(), QSize(200, 10));

        // The worker runs in its own thread, polling on, system group.
        QVERIFY(w->workerThread()->isRunning());
        QCOMPARE(w->worker()->thread(), w->workerThread());
        QVERIFY(w->worker()->statePolling());
        QCOMPARE(w->worker()->currentStateGroup(), 0);
        QVERIFY(w.prompts->boxes.isEmpty());
    }

    void pinValidation_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("four digits") << QStringLiteral("5678") << true;
        QTest::addRow("zeros") << QStringLiteral("0000") << true;
        QTest::addRow("three digits") << QStringLiteral("123") << false;
        QTest::addRow("five digits") << QStringLiteral("12345") << false;
        QTest::addRow("empty") << QStringLiteral("") << false;
        // The rows from here to the cyrillic one are four characters long, so they pass a check of
        // the length and fail on their characters alone. The sign row would also pass a conversion
        // with toInt(), which reads +123 as 123.
        QTest::addRow("letter") << QStringLiteral("12a4") << false;
        QTest::addRow("space") << QStringLiteral("12 4") << false;
        QTest::addRow("sign") << QStringLiteral("+123") << false;
        // QChar::isDigit() is true for these characters and for the fullwidth ones, since both are
        // decimal digits in Unicode. The expected false means that a PIN takes 0 to 9 in ASCII and
        // no other digits.
        QTest::addRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662\u0663\u0664") << false;
        QTest::addRow("fullwidth digits") << QString::fromUtf8("\uFF11\uFF12\uFF13\uFF14") << false;
        QTest::addRow("cyrillic") << QString::fromUtf8("абвг") << false;
    }

    void pinValidation()
    {
        QFETCH(QString, pin);
        QFETCH(bool, accepted);
        QCOMPARE(MainWindow::isAcceptablePin(pin), accepted);

        TestWindow w = TestWindow::make();
        w->connectionWindow()->setSerialPortName(QStringLiteral("/dev/zarvo-test-no-such-port"));
        QSignalSpy pins(w.get(), &MainWindow::device_pin);
        QSignalSpy starts(w.get(), &MainWindow::Start_device_connection);
        w.prompts->answers = QStringList{pin};
        w->if_pin_request();
        QCOMPARE(w.prompts->secretTitles, QStringList{QStringLiteral("Введите pin-код")});
        QCOMPARE(w.prompts->secretLabels, QStringList{QStringLiteral("PIN:")});
        QCOMPARE(w.prompts->secretHints.value(0), Qt::InputMethodHints(Qt::ImhPreferNumbers));
        if (!accepted) {
            QCOMPARE(pins.count(), 0);
            QCOMPARE(starts.count(), 0);
            return;
        }
        QCOMPARE(pins.count(), 1);
        QCOMPARE(pins.at(0).at(0).toString(), pin);
        QCOMPARE(starts.count(), 1);
        const auto target = starts.at(0).at(0).value<TDeviceToConnect>();
        // via_server 0 with a port name is the direct route; pinPromptThroughRelay has the other
        // one, 1 with an empty name.
        QCOMPARE(int(target.via_server), 0);
        QCOMPARE(target.port_name, QStringLiteral("/dev/zarvo-test-no-such-port"));
    }

    void pinPromptCancelled()
    {
        TestWindow w = TestWindow::make();
        QSignalSpy pins(w.get(), &MainWindow::device_pin);
        QSignalSpy starts(w.get(), &MainWindow::Start_device_connection);
        // A null QString as the queued answer makes the prompt end without a PIN. The size of 1
        // below shows that the question was put, so the missing signals come from the cancelled
        // answer and not from a prompt that did not open.
        w.prompts->answers = QStringList{QString()};
        w->if_pin_request();
        QCOMPARE(w.prompts->secretTitles.size(), 1);
        QCOMPARE(pins.count(), 0);
        QCOMPARE(starts.count(), 0);
    }

    void pinPromptThroughRelay()
    {
        TestWindow w = TestWindow::make();
        // Receiving a device list is what puts the window on the relay route, even when the list
        // is empty as here. if_pin_request() then asks for via_server 1 with no port name.
        w->if_Devlist_received({});
        QSignalSpy starts(w.get(), &MainWindow::Start_device_connection);
        w.prompts->answers = QStringList{QStringLiteral("4321")};
        w->if_pin_request();
        QCOMPARE(starts.count(), 1);
        const auto target = starts.at(0).at(0).value<TDeviceToConnect>();
        QCOMPARE(int(target.via_server), 1);
        QVERIFY(target.port_name.isEmpty());
        // A disconnection forgets the relay route.
        w->if_Device_disconnected(false);
        w.prompts->answers = QStringList{QStringLiteral("4321")};
        w->if_pin_request();
        QCOMPARE(starts.count(), 2);
        QCOMPARE(int(starts.at(1).at(0).value<TDeviceToConnect>().via_server), 0);
    }

    // A new block goes in front of the text already shown: after A and B the view holds B, then A,
    // and C gives C, B, A. The line break that ends a block keeps it apart from the older one
    // below.
    void logBlocksNewestFirst()
    {
        TestWindow w = TestWindow::make();
        w->if_log_data(QByteArray("A\n"));
        w->if_log_data(QByteArray("B\n"));
        w->if_log_data(QByteArray("C\n"));
        QCOMPARE(child<QPlainTextEdit>(w.get(), "LOGOutput")->toPlainText(), QStringLiteral("C\nB\nA\n"));
    }

    // The bytes decide between encodings: in Windows-1251 0xCF is П and 0xB9 is №, while as UTF-8
    // the sequence is malformed and would give replacement characters. The space after \xb9 also
    // ends the escape, which would otherwise take the 1 as another hex digit.
    void logIsWindows1251()
    {
        TestWindow w = TestWindow::make();
        w->if_log_data(QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2 \xb9 1"));
        QCOMPARE(child<QPlainTextEdit>(w.get(), "LOGOutput")->toPlainText(), QString::fromUtf8("Привет № 1"));
    }

    void connectedAndDisconnected()
    {
        TestWindow w = TestWindow::make();
        const int imeiRow = state_param_row(5);
        QByteArray imei = state_buffer().value(imeiRow);
        QVERIFY(!imei.isEmpty());
        imei.fill('7');
        QVERIFY(state_buffer().store(imeiRow, imei));

        w->if_Device_connected();
        for (const char *name : {"UpdateFirmware", "DownloadSettings", "UploadSettings"})
            QVERIFY2(!child<QWidget>(w.get(), name)->isHidden(), name);
        QCOMPARE(Accelerators::plainText(child<QCommandLinkButton>(w.get(), "ConnectToDevice")->text()), QStringLiteral("Отключиться"));
        QVERIFY(!child<QComboBox>(w.get(), "DevtypeCombo")->isEnabled());
        QVERIFY(w->isDeviceConnected());
        // No device name (USB): the title stays.
        QCOMPARE(w->windowTitle(), QStringLiteral("Конфигуратор 1.21"));

        QSignalSpy pins(w.get(), &MainWindow::device_pin);
        // The window is reset before the box opens: nothing of the tracker shows as live meanwhile.
        bool resetBeforeBox = false;
        // Runs while the critical box is open, that is, inside if_Device_disconnected(true). It
        // captures locals by reference and is taken off again right after the call. The flag
        // starts as false, so the test fails as well if the box does not open.
        w.prompts->whileCritical = [&] {
            resetBeforeBox = !w->isDeviceConnected()
                             && Accelerators::plainText(child<QCommandLinkButton>(w.get(), "ConnectToDevice")->text()) == QStringLiteral("Соединиться")
                             && child<QWidget>(w.get(), "UpdateFirmware")->isHidden()
                             && state_buffer().value(imeiRow).at(0) == char(0) && pins.count() == 1;
        };
        w->if_Device_disconnected(true);
        w.prompts->whileCritical = nullptr;
        QVERIFY(resetBeforeBox);
        QCOMPARE(w.prompts->boxes.size(), 1);
        QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("critical"));
        QCOMPARE(w.prompts->boxes[0].title, QStringLiteral("Ошибка"));
        QCOMPARE(w.prompts->boxes[0].text, kConnectionLost);
        for (const char *name : {"UpdateFirmware", "DownloadSettings", "UploadSettings"})
            QVERIFY2(child<QWidget>(w.get(), name)->isHidden(), name);
        QCOMPARE(Accelerators::plainText(child<QCommandLinkButton>(w.get(), "ConnectToDevice")->text()), QStringLiteral("Соединиться"));
        QCOMPARE(statusText(w.get()), QStringLiteral("Устройство отключено"));
        QVERIFY(child<QComboBox>(w.get(), "DevtypeCombo")->isEnabled());
        QVERIFY(!w->isDeviceConnected());
        QCOMPARE(pins.count(), 1);
        QCOMPARE(pins.at(0).at(0).toString(), QStringLiteral("1234"));
        // The value is cleared by a 0 in its first byte, and the bytes behind it stay as they
        // were. Code that looks past the first byte would still see the old number.
        QCOMPARE(state_buffer().value(imeiRow).at(0), char(0));
        QCOMPARE(state_buffer().value(imeiRow).at(1), '7');

        // An ordinary disconnection shows no box.
        w->if_Device_connected();
        // The argument decides about the box, not about the reset: the box count stays 1 while
        // device_pin is sent a second time.
        w->if_Device_disconnected(false);
        QCOMPARE(w.prompts->boxes.size(), 1);
        QCOMPARE(pins.count(), 2);
    }

    void statusAndProgress()
    {
        TestWindow w = TestWindow::make();
        w->if_status_bar_message(QStringLiteral("Чтение параметра IMEI"));
        QCOMPARE(statusText(w.get()), QStringLiteral("Чтение параметра IMEI"));
        w->if_bar_percentage(42);
        QCOMPARE(w->progressBar()->value(), 42);
        w->if_bar_percentage(0);
        QCOMPARE(w->progressBar()->value(), 0);
    }

    void connectButton()
    {
        TestWindow w = TestWindow::make();
        w->show();
        auto *button = child<QCommandLinkButton>(w.get(), "ConnectToDevice");
        QSignalSpy stops(w.get(), &MainWindow::Stop_device_connection);
        // Offline: the connection window opens.
        button->click();
        QVERIFY(w->connectionWindow()->isVisible());
        QVERIFY(w->connectionWindow()->windowFlags().testFlag(Qt::Dialog));
        QVERIFY(w->connectionWindow()->windowFlags().testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!w->connectionWindow()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(stops.count(), 0);
        w->connectionWindow()->hide();
        // Connected: disconnect, and stop a state read in progress.
        w->if_Device_connected();
        // Clears the interrupt flag, so that finding it set after the click can be put down to the
        // click.
        w->worker()->reset_irq();
        button->click();
        QCOMPARE(stops.count(), 1);
        QVERIFY(w->worker()->interruptRequested());
        QVERIFY(!w->connectionWindow()->isVisible());
        QVERIFY(w.prompts->boxes.isEmpty());
    }

    void missingDefaultPin()
    {
        // This file has no [device] section and so no default_pin. It is declared before the
        // window and thus destroyed after it, because locals go in reverse order.
        TestConfigFile config("[relay]\nhost=127.0.0.1\n");
        TestWindow w = TestWindow::make();
        // The window starts as usual ...
        QCOMPARE(statusText(w.get()), QStringLiteral("Соединение не установлено"));
        QVERIFY(w->workerThread()->isRunning());
        // ... and a connection can still be asked for: the PIN is then asked of the user.
        child<QCommandLinkButton>(w.get(), "ConnectToDevice")->click();
        QVERIFY(w.prompts->boxes.isEmpty());
        QVERIFY(w->connectionWindow()->isVisible());
    }

    void uploadRefusesEmptySettings()
    {
        TestWindow w = TestWindow::make();
        // The image is shared with the other tests, so its bytes are kept here and put back at the
        // end.
        const SettingsImage::Bytes saved = settings_image().snapshot();
        settings_image().replace(SettingsImage::Bytes{});
        QSignalSpy uploads(w.get(), &MainWindow::upload_settings);
        w->if_Device_connected();
        w->worker()->reset_irq();

        child<QCommandLinkButton>(w.get(), "UploadSettings")->click();
        QCOMPARE(uploads.count(), 0);
        QCOMPARE(w.prompts->boxes.size(), 1);
        QCOMPARE(w.prompts->boxes[0].title, QStringLiteral("Ошибка"));
        QCOMPARE(w.prompts->boxes[0].text, QStringLiteral("Попытка передачи пустых настроек"));
        QVERIFY(!w->worker()->interruptRequested());

        // One byte in one setting is enough to make the image count as not empty.
        // inSettingsImage() is checked first, because writing to a place elsewhere would leave the
        // image as it is, and the next click would meet the first refusal again.
        const TSettingPlace pin = resolve_setting(3251, 0);
        QVERIFY(pin.inSettingsImage());
        QByteArray value(pin.size, 0);
        value[0] = '1';
        QVERIFY(write_setting(pin, value));
        // Settings neither downloaded nor loaded: written only when the user says so.
        child<QCommandLinkButton>(w.get(), "UploadSettings")->click();
        // No answer has been queued, and the question then counts as declined: the box appears but
        // nothing is sent.
        QCOMPARE(uploads.count(), 0);
        QCOMPARE(w.prompts->boxes.size(), 2);
        QCOMPARE(w.prompts->boxes[1].kind, QStringLiteral("question"));
        w.prompts->questionAnswers << true;
        child<QCommandLinkButton>(w.get(), "UploadSettings")->click();
        QCOMPARE(uploads.count(), 1);
        QCOMPARE(w.prompts->boxes.size(), 3);
        QVERIFY(w->worker()->interruptRequested());
        settings_image().replace(saved);
    }

    void downloadAndLogButtons()
    {
        TestWindow w = TestWindow::make();
        QSignalSpy downloads(w.get(), &MainWindow::download_settings);
        QSignalSpy logs(w.get(), &MainWindow::download_log);
        w->if_Device_connected();
        w->worker()->reset_irq();
        child<QCommandLinkButton>(w.get(), "DownloadSettings")->click();
        QCOMPARE(downloads.count(), 1);
        QVERIFY(w->worker()->interruptRequested());
        child<QPushButton>(w.get(), "GetLOG")->click();
        QCOMPARE(logs.count(), 1);
    }

    void settingsUpdatedRefreshesViews()
    {
        TestWindow w = TestWindow::make();
        QSignalSpy views(w.get(), &MainWindow::update_set_views);
        w->if_Settings_updated();
        QCOMPARE(views.count(), 1);
    }

    void learningModesOffline()
    {
        TestWindow w = TestWindow::make();
        QSignalSpy temp(w.get(), &MainWindow::start_add_dallas_temp);
        QSignalSpy keys(w.get(), &MainWindow::start_add_dallas_keys);
        w->add_temp_sensor();
        w->add_key();
        QCOMPARE(temp.count(), 0);
        QCOMPARE(keys.count(), 0);
        QCOMPARE(w.prompts->boxes.size(), 2);
        QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("critical"));
        QCOMPARE(w.prompts->boxes[0].title, QStringLiteral("Добавление невозможно"));
        QCOMPARE(w.prompts->boxes[0].text, QStringLiteral("Для добавления датчиков необходимо подключить устройство"));
        QCOMPARE(w.prompts->boxes[1].title, QStringLiteral("Добавление невозможно"));
        QCOMPARE(w.prompts->boxes[1].text, QStringLiteral("Для добавления ключей необходимо подключить устройство"));
    }

    void learningModesConnected()
    {
        TestWindow w = TestWindow::make();
        w->if_Device_connected();
        QSignalSpy tempStart(w.get(), &MainWindow::start_add_dallas_temp);
        QSignalSpy tempStop(w.get(), &MainWindow::stop_add_dallas_temp);
        QSignalSpy keyStart(w.get(), &MainWindow::start_add_dallas_keys);
        QSignalSpy keyStop(w.get(), &MainWindow::stop_add_dallas_keys);
        QSignalSpy views(w.get(), &MainWindow::update_set_views);
        // Takes one list of counts per opened box, in the order sensor start, sensor stop, key
        // start, key stop, view updates. The callback runs while the box is open and so shows
        // which signals were sent before it closed.
        QList<QList<int>> whileOpen;
        w.prompts->whileInformation = [&] {
            whileOpen.append({tempStart.count(), tempStop.count(), keyStart.count(), keyStop.count(), views.count()});
        };

        w->add_temp_sensor();
        QCOMPARE(w.prompts->boxes.size(), 1);
        QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("information"));
        QCOMPARE(w.prompts->boxes[0].title, QStringLiteral("Режим добавления датчиков"));
        QCOMPARE(w.prompts->boxes[0].text,
                 QStringLiteral("Включен режм добавления. Подключите новые датчики к устройству, затем нажмите ок. "
                                "Датчики будут добавлены автоматически."));
        // Just the start has gone out when the box opens; the stop and the view update follow
        // after it closes, and the two checks below find them at 1. value(0) gives an empty list
        // if no box opened, which fails the comparison without reading out of range.
        QCOMPARE(whileOpen.value(0), (QList<int>{1, 0, 0, 0, 0}));
        QCOMPARE(tempStop.count(), 1);
        QCOMPARE(views.count(), 1);

        w->add_key();
        QCOMPARE(w.prompts->boxes.size(), 2);
        QCOMPARE(w.prompts->boxes[1].title, QStringLiteral("Режим добавления ключей"));
        QCOMPARE(w.prompts->boxes[1].text,
                 QStringLiteral("Включен режм добавления. Подключите новые ключи к устройству по одному, затем нажмите "
                                "ок. Ключи будут добавлены автоматически."));
        // The first mode has left one start, one stop and one view update. Added to these is the
        // key start, so the counts read 1, 1, 1, 0, 1 while the second box is open.
        QCOMPARE(whileOpen.value(1), (QList<int>{1, 1, 1, 0, 1}));
        QCOMPARE(keyStop.count(), 1);
        QCOMPARE(views.count(), 2);
    }

    void learningModeTextsInEnglish()
    {
        TestWindow w = TestWindow::make();
        setLanguage(w.get(), 1);
        w->add_temp_sensor();
        w->if_Device_connected();
        w->add_key();
        // Russian is set again before the comparisons, because a failed QCOMPARE returns from the
        // test at once and would skip a reset placed after them.
        setLanguage(w.get(), 0);
        QCOMPARE(w.prompts->boxes.size(), 2);
        QCOMPARE(w.prompts->boxes[0].title, QStringLiteral("Operation impossible"));
        QCOMPARE(w.prompts->boxes[0].text, QStringLiteral("Device must be connected"));
        QCOMPARE(w.prompts->boxes[1].title, QStringLiteral("Dallas keys add mode is active"));
        QCOMPARE(w.prompts->boxes[1].text, QStringLiteral("Add mode is active. Please, connect keys to device, then "
                                                          "press ok button. Keys will register automatically."));
    }

    void sectionButtons()
    {
        TestWindow w = TestWindow::make();
        auto *stack = child<QStackedWidget>(w.get(), "stackedWidget");
        usb_handler *worker = w->worker();

        // Entering section 1 or 2 turns state polling off and asks the worker to interrupt. Going
        // back to section 0 must undo both, or the interrupt request would still stand while
        // polling is on.
        child<QCommandLinkButton>(w.get(), "SystemSettings")->click();
        QCOMPARE(stack->currentIndex(), 1);
        QVERIFY(!worker->statePolling());
        QVERIFY(worker->interruptRequested());
        QVERIFY(child<QCommandLinkButton>(w.get(), "SystemSettings")->isChecked());

        child<QCommandLinkButton>(w.get(), "SystemState")->click();
        QCOMPARE(stack->currentIndex(), 0);
        QVERIFY(worker->statePolling());
        QVERIFY(!worker->interruptRequested());

        child<QCommandLinkButton>(w.get(), "SystemDiag")->click();
        QCOMPARE(stack->currentIndex(), 2);
        QVERIFY(!worker->statePolling());
        QVERIFY(worker->interruptRequested());
        QVERIFY(!child<QCommandLinkButton>(w.get(), "SystemState")->isChecked());
    }

    void stateTabsSelectGroup()
    {
        TestWindow w = TestWindow::make();
        auto *tabs = child<QTabWidget>(w.get(), "sysStateTabs");
        usb_handler *worker = w->worker();
        const QList<int> groups = {0, 1, 2, 3};
        // The window tells the group by the tab's title, and the titles change with the language,
        // so the four tabs are tried in both.
        for (int language : {0, 1}) {
            setLanguage(w.get(), language);
            // The order ends with 0 and does not begin with it: QTabWidget reports a change when
            // the index differs from the current one, and tab 0 is the one already open at the
            // start of each round.
            for (int i : {1, 2, 3, 0}) {
                // 99 is no group of the list, so a correct group afterwards must come from the tab
                // change.
                worker->on_current_state_tab_changed(99);
                worker->reset_irq();
                tabs->setCurrentIndex(i);
                QCOMPARE(worker->currentStateGroup(), groups[i]);
                QVERIFY(worker->interruptRequested());
            }
        }
        setLanguage(w.get(), 0);
        // A title that matches nothing leaves the group as it was.
        const int extra = tabs->addTab(new QWidget, QStringLiteral("Прочее"));
        // The group is set to 3 by hand, so that a fall back to group 0 for the unknown title
        // would be noticed.
        worker->on_current_state_tab_changed(3);
        tabs->setCurrentIndex(extra);
        QCOMPARE(worker->currentStateGroup(), 3);
        // A settings tab change interrupts a read too.
        worker->reset_irq();
        child<QTabWidget>(w.get(), "sysSettingsTabs")->setCurrentIndex(0);
        QVERIFY(worker->interruptRequested());
    }

    void deviceTypeSelector()
    {
        TestWindow w = TestWindow::make();
        auto *devtype = child<QComboBox>(w.get(), "DevtypeCombo");
        devtype->setCurrentIndex(devtype->findText(QStringLiteral("ZARVO RX-60")));
        QCOMPARE(int(w->deviceTypeCode()), 37);
        QCOMPARE(int(device_profile_store().appliedCode()), 37);
        QCOMPARE(int(current_device_profile().has_can), 0);

        // Reported by a tracker: the selector follows without a second rebuild.
        QVERIFY(state_buffer().storeById(1, QByteArray(1, char(54))));
        // if_dev_type_received() takes no argument: it finds the type in parameter 1 of the state
        // buffer, a single byte, which is why the byte is stored before the call.
        w->if_dev_type_received();
        QCOMPARE(int(w->deviceTypeCode()), 54);
        QCOMPARE(devtype->currentText(), QStringLiteral("PATH-3G"));
        // 54 has no profile: the previous one stays.
        QCOMPARE(int(device_profile_store().appliedCode()), 37);

        QVERIFY(state_buffer().storeById(1, QByteArray(1, char(40))));
        w->if_dev_type_received();
        QCOMPARE(int(w->deviceTypeCode()), 40);
        // The opposite case to 54: type 40 has a profile, which is applied, but no entry in the
        // selector, so the selection becomes empty and its index -1.
        QCOMPARE(devtype->currentIndex(), -1);
        QCOMPARE(int(device_profile_store().appliedCode()), 40);

        QVERIFY(state_buffer().storeById(1, QByteArray(1, char(36))));
        w->if_dev_type_received();
        QCOMPARE(devtype->currentText(), QStringLiteral("ZARVO RX-40"));
        QCOMPARE(int(device_profile_store().appliedCode()), 36);
    }

    void closingStopsTheWorker()
    {
        TestWindow w = TestWindow::make();
        w->show();
        // A QPointer turns null when its object is destroyed. This proves that the worker itself
        // is gone, where worker() being null could also mean that the window just dropped its
        // pointer.
        QPointer<usb_handler> worker(w->worker());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(w->close());
        // Staying under kWorkerStopTimeoutMs means that the worker's thread ended by itself and
        // that closing did not have to wait until the time ran out.
        QVERIFY(clock.elapsed() < qint64(MainWindow::kWorkerStopTimeoutMs));
        QVERIFY(w->workerThread() == nullptr);
        QVERIFY(w->worker() == nullptr);
        QVERIFY(worker.isNull());
        // Closing again, and destroying the window, are harmless.
        w->shutdownWorker();
        w.window.reset();
    }
};

// QTEST_MAIN creates the QApplication before the test object, which widgets need. The .moc include
// after it is required because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
