// The main window on its own: the widget tree, texts in both languages, the PIN prompt, the log
// view, the connected and disconnected states, the learning modes and the worker's shutdown.
#include "FakePrompts.h"
#include "TestConfigFile.h"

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

template <typename T>
T *child(QObject *root, const char *name)
{
    return root->findChild<T *>(QString::fromLatin1(name));
}

// The text of an object of the table: a tab's title, or a button's text.
QString objectText(MainWindow *w, const QString &name)
{
    if (name == QLatin1String("windowTitle"))
        return w->windowTitle();
    QWidget *o = w->findChild<QWidget *>(name);
    if (!o)
        return QStringLiteral("<missing %1>").arg(name);
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        return b->text();
    for (QTabWidget *tabs : {child<QTabWidget>(w, "sysStateTabs"), child<QTabWidget>(w, "sysSettingsTabs")}) {
        const int i = tabs->indexOf(o);
        if (i >= 0)
            return tabs->tabText(i);
    }
    return QStringLiteral("<no text %1>").arg(name);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    struct Window {
        std::unique_ptr<MainWindow> window;
        std::shared_ptr<FakePrompts::Record> prompts;
        MainWindow *operator->() const { return window.get(); }
        MainWindow *get() const { return window.get(); }
    };

    static Window makeWindow()
    {
        Window w;
        w.prompts = std::make_shared<FakePrompts::Record>();
        w.window = std::make_unique<MainWindow>();
        w.window->setPrompts(std::make_unique<FakePrompts>(w.prompts));
        return w;
    }

    static QString statusText(MainWindow *w) { return child<QStatusBar>(w, "statusBar")->currentMessage(); }
    static void setLanguage(MainWindow *w, int language)
    {
        child<QComboBox>(w, "LanguageCombo")->setCurrentIndex(language);
    }

    std::unique_ptr<TestConfigFile> m_config;
    Window m_shared;

private slots:
    void initTestCase()
    {
        m_config = std::make_unique<TestConfigFile>("[device]\ndefault_pin=1234\n");
        m_shared = makeWindow();
    }

    void cleanupTestCase()
    {
        m_shared.window.reset();
        m_config.reset();
    }

    void startsOffline()
    {
        Window w = makeWindow();
        QCOMPARE(statusText(w.get()), QStringLiteral("Соединение не установлено"));
        for (const char *name : {"UpdateFirmware", "DownloadSettings", "UploadSettings"})
            QVERIFY2(child<QWidget>(w.get(), name)->isHidden(), name);
        for (const char *name : {"StartTestButton", "PrinterSettingsBtn", "LabelButton", "PellarLogol", "HollinLogo"})
            QVERIFY2(child<QWidget>(w.get(), name)->isHidden(), name);
        QCOMPARE(child<QCommandLinkButton>(w.get(), "ConnectToDevice")->text(), QStringLiteral("Соединиться"));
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

    void widgetTree_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("container");
        const QList<QStringList> rows = {
            {"centralWidget", "QWidget", "MainWindow"},
            {"gridLayout", "QGridLayout", "centralWidget"},
            {"verticalLayout", "QVBoxLayout", "centralWidget"},
            {"ZarvoLogo", "QLabel", "centralWidget"},
            {"PellarLogol", "QLabel", "centralWidget"},
            {"SystemState", "QCommandLinkButton", "centralWidget"},
            {"SystemSettings", "QCommandLinkButton", "centralWidget"},
            {"SystemDiag", "QCommandLinkButton", "centralWidget"},
            {"buttonGroup", "QButtonGroup", "MainWindow"},
            {"HollinLogo", "QLabel", "centralWidget"},
            {"UpdateFirmware", "QCommandLinkButton", "centralWidget"},
            {"DownloadSettings", "QCommandLinkButton", "centralWidget"},
            {"UploadSettings", "QCommandLinkButton", "centralWidget"},
            {"ConnectToDevice", "QCommandLinkButton", "centralWidget"},
            {"DevtypeCombo", "QComboBox", "centralWidget"},
            {"LanguageCombo", "QComboBox", "centralWidget"},
            {"horizontalLayout", "QHBoxLayout", "centralWidget"},
            {"stackedWidget", "QStackedWidget", "centralWidget"},
            {"sysStatePage", "QWidget", "stackedWidget"},
            {"gridLayout_2", "QGridLayout", "sysStatePage"},
            {"sysStateTabs", "QTabWidget", "sysStatePage"},
            {"System", "QWidget", "sysStateTabs"},
            {"StateSysView", "QTreeView", "System"},
            {"Navigation", "QWidget", "sysStateTabs"},
            {"StateNavView", "QTreeView", "Navigation"},
            {"IO", "QWidget", "sysStateTabs"},
            {"StateIOView", "QTreeView", "IO"},
            {"Network", "QWidget", "sysStateTabs"},
            {"StateNetView", "QTreeView", "Network"},
            {"sysSettingsPage", "QWidget", "stackedWidget"},
            {"gridLayout_3", "QGridLayout", "sysSettingsPage"},
            {"sysSettingsTabs", "QTabWidget", "sysSettingsPage"},
            {"Connection", "QWidget", "sysSettingsTabs"},
            {"SetConnectionView", "QTreeView", "Connection"},
            {"tab", "QWidget", "sysSettingsTabs"},
            {"TranslationScrollArea", "QScrollArea", "tab"},
            {"scrollAreaWidgetContents", "QWidget", "TranslationScrollArea"},
            {"Track", "QWidget", "sysSettingsTabs"},
            {"SetTrackView", "QTreeView", "Track"},
            {"PowerSaving", "QWidget", "sysSettingsTabs"},
            {"SetPowerView", "QTreeView", "PowerSaving"},
            {"Security", "QWidget", "sysSettingsTabs"},
            {"SetSecurityView", "QTreeView", "Security"},
            {"Geozones", "QWidget", "sysSettingsTabs"},
            {"SetGeozoneView", "QTreeView", "Geozones"},
            {"Sensors", "QWidget", "sysSettingsTabs"},
            {"SetSensorsView", "QTreeView", "Sensors"},
            {"Scenaries", "QWidget", "sysSettingsTabs"},
            {"SetScenariesView", "QTreeView", "Scenaries"},
            {"horizontalLayout_3", "QHBoxLayout", "sysSettingsPage"},
            {"SettingsFromFile", "QPushButton", "sysSettingsPage"},
            {"SettingsToFile", "QPushButton", "sysSettingsPage"},
            {"sysDiagPage", "QWidget", "stackedWidget"},
            {"horizontalLayout_2", "QHBoxLayout", "sysDiagPage"},
            {"LOGOutput", "QPlainTextEdit", "sysDiagPage"},
            {"groupBox", "QGroupBox", "sysDiagPage"},
            {"verticalLayout_3", "QVBoxLayout", "groupBox"},
            {"GetLOG", "QPushButton", "groupBox"},
            {"SaveLOG", "QPushButton", "groupBox"},
            {"ClearLOGOutput", "QPushButton", "groupBox"},
            {"StartTestButton", "QPushButton", "groupBox"},
            {"PrinterSettingsBtn", "QPushButton", "groupBox"},
            {"LabelButton", "QPushButton", "groupBox"},
            {"menuBar", "QMenuBar", "MainWindow"},
            {"statusBar", "QStatusBar", "MainWindow"},
        };
        for (const QStringList &r : rows)
            QTest::addRow("%s", qPrintable(r[0])) << r[0] << r[1] << r[2];
    }

    void widgetTree()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, container);
        MainWindow *w = m_shared.get();
        QCOMPARE(w->objectName(), QStringLiteral("MainWindow"));
        const QList<QObject *> found = w->findChildren<QObject *>(name);
        QCOMPARE(found.size(), 1);
        QObject *o = found.first();
        QCOMPARE(QString::fromLatin1(o->metaObject()->className()), className);
        QWidget *box = container == QLatin1String("MainWindow") ? w : w->findChild<QWidget *>(container);
        QVERIFY(box);
        // A layout belongs to the widget it lays out (nested layouts hang below their outer layout).
        QObject *holder = o;
        while (holder && !holder->isWidgetType())
            holder = holder->parent();
        QVERIFY(holder);
        auto *widget = static_cast<QWidget *>(holder);
        QVERIFY(widget == box || box->isAncestorOf(widget));
    }

    void widgetProperties()
    {
        MainWindow *w = m_shared.get();
        QCOMPARE(w->size(), QSize(1102, 645));
        const QPalette p = w->palette();
        QCOMPARE(p.color(QPalette::Active, QPalette::Window), QColor(Qt::white));
        QCOMPARE(p.color(QPalette::Active, QPalette::Base), QColor(Qt::white));
        QCOMPARE(p.color(QPalette::Active, QPalette::Dark), QColor(127, 127, 127));
        QCOMPARE(p.color(QPalette::Active, QPalette::Mid), QColor(170, 170, 170));
        QCOMPARE(p.color(QPalette::Active, QPalette::ToolTipBase), QColor(255, 255, 220));
        QCOMPARE(p.color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(p.color(QPalette::Disabled, QPalette::WindowText), QColor(127, 127, 127));
        QCOMPARE(p.color(QPalette::Disabled, QPalette::ButtonText), QColor(127, 127, 127));

        auto *grid = child<QGridLayout>(w, "gridLayout");
        QCOMPARE(grid->spacing(), 6);
        QCOMPARE(grid->contentsMargins().left(), 9);
        QCOMPARE(grid->contentsMargins().top(), 2);
        QCOMPARE(grid->contentsMargins().bottom(), 0);
        QCOMPARE(grid->columnStretch(0), 1);
        QCOMPARE(grid->columnStretch(1), 90);
        auto *left = child<QVBoxLayout>(w, "verticalLayout");
        QCOMPARE(left->spacing(), 1);
        QCOMPARE(left->contentsMargins().top(), 2);
        QCOMPARE(left->sizeConstraint(), QLayout::SetFixedSize);
        QCOMPARE(child<QLayout>(w, "horizontalLayout")->spacing(), 1);
        QCOMPARE(child<QLayout>(w, "verticalLayout_3")->spacing(), 5);
        for (const char *name : {"gridLayout_2", "gridLayout_3", "horizontalLayout_2"})
            QCOMPARE(child<QLayout>(w, name)->contentsMargins(), QMargins(2, 2, 2, 2));

        QCOMPARE(child<QLabel>(w, "ZarvoLogo")->maximumSize(), QSize(115, 40));
        QCOMPARE(child<QLabel>(w, "PellarLogol")->maximumSize(), QSize(115, 50));
        QCOMPARE(child<QLabel>(w, "HollinLogo")->maximumSize(), QSize(115, 180));
        QVERIFY(child<QLabel>(w, "ZarvoLogo")->hasScaledContents());
        QCOMPARE(child<QLabel>(w, "ZarvoLogo")->alignment(), Qt::AlignTop | Qt::AlignHCenter);

        auto *group = child<QButtonGroup>(w, "buttonGroup");
        QVERIFY(group->exclusive());
        for (const char *name : {"SystemState", "SystemSettings", "SystemDiag"}) {
            auto *b = child<QCommandLinkButton>(w, name);
            QVERIFY2(b->isCheckable(), name);
            QCOMPARE(b->group(), group);
            QCOMPARE(b->font().family(), QStringLiteral("Segoe UI"));
            QCOMPARE(b->font().pointSize(), 10);
            QVERIFY(!b->icon().isNull());
        }
        QVERIFY(child<QCommandLinkButton>(w, "SystemState")->isChecked());
        for (const char *name : {"UpdateFirmware", "DownloadSettings", "UploadSettings"}) {
            auto *b = child<QCommandLinkButton>(w, name);
            QVERIFY2(!b->isCheckable(), name);
            QCOMPARE(b->font().pointSize(), 10);
            QVERIFY(!b->icon().isNull());
        }
        auto *connect = child<QCommandLinkButton>(w, "ConnectToDevice");
        QVERIFY(connect->font().kerning());
        QCOMPARE(connect->palette().color(QPalette::Active, QPalette::Button), QColor(170, 0, 0));
        QCOMPARE(connect->palette().color(QPalette::Active, QPalette::Light), QColor(255, 0, 0));
        QCOMPARE(connect->palette().color(QPalette::Active, QPalette::Mid), QColor(113, 0, 0));
        QCOMPARE(connect->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(85, 0, 0));

        for (const char *name : {"StateSysView", "StateNavView", "StateIOView", "StateNetView", "SetConnectionView",
                                 "SetTrackView", "SetPowerView", "SetSecurityView", "SetGeozoneView", "SetSensorsView",
                                 "SetScenariesView"}) {
            auto *v = child<QTreeView>(w, name);
            QCOMPARE(v->frameShape(), QFrame::NoFrame);
            QCOMPARE(v->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(v->selectionMode(), QAbstractItemView::NoSelection);
            QVERIFY(!v->header()->stretchLastSection());
        }
        for (const char *name : {"StateSysView", "StateNavView", "StateIOView", "StateNetView"}) {
            auto *v = child<QTreeView>(w, name);
            QCOMPARE(v->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
            QVERIFY(v->rootIsDecorated() && v->itemsExpandable() && v->isAnimated());
            QVERIFY(!v->showDropIndicator());
            QVERIFY(!v->alternatingRowColors());
            QCOMPARE(v->focusPolicy(), Qt::WheelFocus);
            QCOMPARE(v->header()->defaultSectionSize(), 80);
            QCOMPARE(v->header()->minimumSectionSize(), 20);
        }
        for (const char *name : {"SetTrackView", "SetPowerView"}) {
            QCOMPARE(child<QTreeView>(w, name)->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(child<QTreeView>(w, name)->header()->defaultSectionSize(), 100);
        }
        QVERIFY(child<QTreeView>(w, "SetScenariesView")->alternatingRowColors());
        QCOMPARE(child<QTreeView>(w, "SetScenariesView")->header()->minimumSectionSize(), 40);
        QCOMPARE(child<QTreeView>(w, "SetConnectionView")->minimumHeight(), 15);
        QCOMPARE(child<QTabWidget>(w, "sysSettingsTabs")->focusPolicy(), Qt::TabFocus);
        // Tab order: past the state tabs and their contents comes the settings tab widget.
        QWidget *stateTabWidget = child<QTabWidget>(w, "sysStateTabs");
        QWidget *next = stateTabWidget->nextInFocusChain();
        while (next != stateTabWidget && stateTabWidget->isAncestorOf(next))
            next = next->nextInFocusChain();
        QCOMPARE(next, child<QWidget>(w, "sysSettingsTabs"));
        auto *scroll = child<QScrollArea>(w, "TranslationScrollArea");
        QVERIFY(scroll->widgetResizable());
        QCOMPARE(scroll->frameShape(), QFrame::NoFrame);
        QCOMPARE(scroll->widget(), child<QWidget>(w, "scrollAreaWidgetContents"));
        QCOMPARE(child<QPlainTextEdit>(w, "LOGOutput")->lineWidth(), 2);

        auto *language = child<QComboBox>(w, "LanguageCombo");
        QCOMPARE(language->count(), 2);
        QCOMPARE(language->itemText(0), QStringLiteral("Russian"));
        QCOMPARE(language->itemData(0).toInt(), 0);
        QCOMPARE(language->itemText(1), QStringLiteral("English"));
        QCOMPARE(language->itemData(1).toInt(), 1);
        auto *devtype = child<QComboBox>(w, "DevtypeCombo");
        QCOMPARE(devtype->count(), device_type_count);
        for (int i = 0; i < device_type_count; ++i) {
            QCOMPARE(devtype->itemText(i), QString::fromUtf8(device_type_list[i].text));
            QCOMPARE(devtype->itemData(i).toInt(), int(device_type_list[i].code));
        }

        // The fixed tab titles, in order.
        const QStringList stateTabs = {"System", "Navigation", "IO", "Network"};
        const QStringList settingsTabs = {"Connection", "tab", "Track", "PowerSaving", "Security", "Geozones", "Sensors",
                                          "Scenaries"};
        for (int i = 0; i < stateTabs.size(); ++i)
            QCOMPARE(child<QTabWidget>(w, "sysStateTabs")->widget(i)->objectName(), stateTabs[i]);
        for (int i = 0; i < settingsTabs.size(); ++i)
            QCOMPARE(child<QTabWidget>(w, "sysSettingsTabs")->widget(i)->objectName(), settingsTabs[i]);
    }

    void clearLogButton()
    {
        Window w = makeWindow();
        auto *log = child<QPlainTextEdit>(w.get(), "LOGOutput");
        log->setPlainText(QStringLiteral("line"));
        child<QPushButton>(w.get(), "ClearLOGOutput")->click();
        QVERIFY(log->toPlainText().isEmpty());
    }

    void languageTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        const QList<QStringList> rows = {
            {"windowTitle", "Конфигуратор 1.21", "Configurator 1.21"},
            {"System", "Система", "System"},
            {"Navigation", "Навигация", "Navigation"},
            {"IO", "Входы/выходы", "Inputs/outputs"},
            {"Network", "Сеть", "GSM network"},
            {"SettingsFromFile", "Загрузить настройки из файла", "Download settings from file"},
            {"SettingsToFile", "Сохранить настройки в файл", "Save settings to file"},
            {"Connection", "Соединение", "Server connection"},
            {"tab", "Передача", "Data transmission"},
            {"Track", "Трек", "Track"},
            {"PowerSaving", "Энергосбережение", "Power saving"},
            {"Security", "Безопасность", "Security"},
            {"Geozones", "Геозоны", "Geofencing"},
            {"Sensors", "Входы/выходы", "Inputs/outputs"},
            {"Scenaries", "Сценарии", "Scenaries"},
            {"GetLOG", "Считать LOG", "Read LOG"},
            {"SaveLOG", "Сохранить в файл", "Save to file"},
            {"ClearLOGOutput", "Очистить окно", "Clear window"},
            {"StartTestButton", "Запустить тесты", "Запустить тесты"},
            {"PrinterSettingsBtn", "Настройки принтера", "Printer settings"},
            {"LabelButton", "Этикетка", "Label"},
            {"SystemState", "Состояние", "State"},
            {"SystemSettings", "Настройки", "Settings"},
            {"SystemDiag", "Диагностика", "Diagnostics"},
            {"UpdateFirmware", "Обновление", "FW update"},
            {"DownloadSettings", "Загрузить", "Get settings"},
            {"UploadSettings", "Сохранить", "Save settings"},
            {"ConnectToDevice", "Соединиться", "Connect"},
        };
        for (const QStringList &r : rows)
            QTest::addRow("%s", qPrintable(r[0])) << r[0] << r[1] << r[2];
    }

    void languageTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        MainWindow *w = m_shared.get();
        setLanguage(w, 0);
        QCOMPARE(objectText(w, name), russian);
        setLanguage(w, 1);
        QCOMPARE(int(w->language()), 1);
        QCOMPARE(objectText(w, name), english);
        // The posted language-change event re-translates again; the texts stay.
        QCoreApplication::processEvents();
        QCOMPARE(objectText(w, name), english);
        setLanguage(w, 0);
        QCoreApplication::processEvents();
        QCOMPARE(int(w->language()), 0);
        QCOMPARE(objectText(w, name), russian);
    }

    void languageKeepsConnectedStateAndSelectors()
    {
        Window w = makeWindow();
        w->if_Device_connected();
        setLanguage(w.get(), 1);
        QCOMPARE(child<QCommandLinkButton>(w.get(), "ConnectToDevice")->text(), QStringLiteral("Disconnect"));
        // The selectors keep their entries, untranslated.
        QCOMPARE(child<QComboBox>(w.get(), "LanguageCombo")->itemText(0), QStringLiteral("Russian"));
        QCOMPARE(child<QComboBox>(w.get(), "LanguageCombo")->currentIndex(), 1);
        QCOMPARE(child<QComboBox>(w.get(), "DevtypeCombo")->currentText(), QStringLiteral("ZARVO RX-40"));
        // The English logo.
        const QImage logo = child<QLabel>(w.get(), "ZarvoLogo")->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(logo, QImage(QStringLiteral(":/icons/Zarvo_logo_en.png")).convertToFormat(logo.format()));
        QCOMPARE(w->connectionWindow()->windowTitle(), QStringLiteral("Connection details"));
        w->if_Device_disconnected(false);
        QCOMPARE(child<QCommandLinkButton>(w.get(), "ConnectToDevice")->text(), QStringLiteral("Connect"));
        QCOMPARE(statusText(w.get()), QStringLiteral("Device disconnected"));
        setLanguage(w.get(), 0);
        QCOMPARE(w->connectionWindow()->windowTitle(), QStringLiteral("Выбор соединения"));
    }

    void workerTexts_data()
    {
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        const QList<QStringList> rows = {
            {"Устройство отключено", "Device disconnected"},
            {"Устройство подключено", "Device connected"},
            {"Загрузка настроек", "Downloading settings"},
            {"Передача настроек", "Uploading settings"},
            {"Прошивка успешно загружена - устройство отключено", "Firmware transferred, device disconnected"},
            {"Передача прошивки отменена", "Fermware uploading cancelled"},
            {"Ошибка загрузки прошивки", "Ошибка загрузки прошивки"},
            {"LOG файл успешно загружен", "LOG file downloaded"},
            {"Ошибка загрузки LOG-файла", "LOG file downloading error"},
            {"Загрузка LOG-файла отменена", "LOG file downloading cancelled"},
            {"Отправлена команда на перезагрузку устройства - устройство отключено",
             "Reset command sent, device disconnected"},
            {"Отправлена команда на очистку черного ящика - устройство отключено",
             "Black box clean command sent, device disconnected"},
            {"Отправлена команда на сброс к заводским настройкам - устройство отключено",
             "Factory reset command sent, device disconnected"},
            {"Ошибка получения информации о CAN процессоре", "CAN-mcu info downloading error"},
            {"Поиск устройства", "Searhing device"},
            {"Устройство найдено, авторизация", "Device found, authorization"},
            {"Ошибка авторизации", "Authorization error"},
            {"Ошибка подключения", "Connection error"},
            {"Устройство не найдено", "Device not found"},
            {"Устройство занято другим конфигуратором", "Device is busy by another configurator"},
            {"Устройство не отвечает", "No answer from device"},
            {"Введен неверный пин-код", "Incorrect PIN"},
            {"Невозможно соединиться с сервером", "Can't connect to server"},
            {"Чтение параметра ", "Reading parameter "},
            {"Передача параметра ", "Upload parameter "},
            {"Отправка команды", "Sending command"},
            {"Отправлена команда \"Сделать фото\"", "Make photo command sent"},
            {"Ошибка выполнения команды \"Сделать фото\"", "Make photo command error"},
            {"Отправлена команда \"Моргнуть габаритами\"", "Blinker flash command sent"},
            {"Ошибка выполнения команды \"Моргнуть габаритами\"", "Blinker flash command error"},
            {"Отправлена команда \"Закрыть двери\"", "Close doors command sent"},
            {"Ошибка выполнения команды \"Закрыть двери\"", "Close door command error"},
            {"Отправлена команда \"Открыть двери\"", "Open doors command sent"},
            {"Ошибка выполнения команды \"Открыть двери\"", "Open doors command error"},
            {"Отправлена команда \"Открыть дверь водителя\"", "Open drivers door command sent"},
            {"Ошибка выполнения команды \"Открыть дверь водителя\"", "Open drivers door command error"},
            {"Отправлена команда \"Клаксон\"", "Отправлена команда \"Клаксон\""},
        };
        for (const QStringList &r : rows)
            QTest::addRow("%s", qPrintable(r[1])) << r[0] << r[1];
    }

    void workerTexts()
    {
        QFETCH(QString, russian);
        QFETCH(QString, english);
        const QByteArray source = russian.toUtf8();
        setLanguage(m_shared.get(), 1);
        QCOMPARE(QCoreApplication::translate("usb_handler", source.constData()), english);
        setLanguage(m_shared.get(), 0);
        QCOMPARE(QCoreApplication::translate("usb_handler", source.constData()), russian);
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
        QTest::addRow("letter") << QStringLiteral("12a4") << false;
        QTest::addRow("space") << QStringLiteral("12 4") << false;
        QTest::addRow("sign") << QStringLiteral("+123") << false;
        QTest::addRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662\u0663\u0664") << false;
        QTest::addRow("fullwidth digits") << QString::fromUtf8("\uFF11\uFF12\uFF13\uFF14") << false;
        QTest::addRow("cyrillic") << QString::fromUtf8("абвг") << false;
    }

    void pinValidation()
    {
        QFETCH(QString, pin);
        QFETCH(bool, accepted);
        QCOMPARE(MainWindow::isAcceptablePin(pin), accepted);

        Window w = makeWindow();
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
        QCOMPARE(int(target.via_server), 0);
        QCOMPARE(target.port_name, QStringLiteral("/dev/zarvo-test-no-such-port"));
    }

    void pinPromptCancelled()
    {
        Window w = makeWindow();
        QSignalSpy pins(w.get(), &MainWindow::device_pin);
        QSignalSpy starts(w.get(), &MainWindow::Start_device_connection);
        w.prompts->answers = QStringList{QString()};
        w->if_pin_request();
        QCOMPARE(w.prompts->secretTitles.size(), 1);
        QCOMPARE(pins.count(), 0);
        QCOMPARE(starts.count(), 0);
    }

    void pinPromptThroughRelay()
    {
        Window w = makeWindow();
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

    void logBlocksNewestFirst()
    {
        Window w = makeWindow();
        w->if_log_data(QByteArray("A\n"));
        w->if_log_data(QByteArray("B\n"));
        w->if_log_data(QByteArray("C\n"));
        QCOMPARE(child<QPlainTextEdit>(w.get(), "LOGOutput")->toPlainText(), QStringLiteral("C\nB\nA\n"));
    }

    void logIsWindows1251()
    {
        Window w = makeWindow();
        w->if_log_data(QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2 \xb9 1"));
        QCOMPARE(child<QPlainTextEdit>(w.get(), "LOGOutput")->toPlainText(), QString::fromUtf8("Привет № 1"));
    }

    void connectedAndDisconnected()
    {
        Window w = makeWindow();
        const int imeiRow = state_param_row(5);
        QByteArray imei = state_buffer().value(imeiRow);
        QVERIFY(!imei.isEmpty());
        imei.fill('7');
        QVERIFY(state_buffer().store(imeiRow, imei));

        w->if_Device_connected();
        for (const char *name : {"UpdateFirmware", "DownloadSettings", "UploadSettings"})
            QVERIFY2(!child<QWidget>(w.get(), name)->isHidden(), name);
        QCOMPARE(child<QCommandLinkButton>(w.get(), "ConnectToDevice")->text(), QStringLiteral("Отключиться"));
        QVERIFY(!child<QComboBox>(w.get(), "DevtypeCombo")->isEnabled());
        QVERIFY(w->isDeviceConnected());
        // No device name (USB): the title stays.
        QCOMPARE(w->windowTitle(), QStringLiteral("Конфигуратор 1.21"));

        QSignalSpy pins(w.get(), &MainWindow::device_pin);
        w->if_Device_disconnected(true);
        QCOMPARE(w.prompts->boxes.size(), 1);
        QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("critical"));
        QCOMPARE(w.prompts->boxes[0].title, QStringLiteral("Ошибка"));
        QCOMPARE(w.prompts->boxes[0].text, kConnectionLost);
        for (const char *name : {"UpdateFirmware", "DownloadSettings", "UploadSettings"})
            QVERIFY2(child<QWidget>(w.get(), name)->isHidden(), name);
        QCOMPARE(child<QCommandLinkButton>(w.get(), "ConnectToDevice")->text(), QStringLiteral("Соединиться"));
        QCOMPARE(statusText(w.get()), QStringLiteral("Устройство отключено"));
        QVERIFY(child<QComboBox>(w.get(), "DevtypeCombo")->isEnabled());
        QVERIFY(!w->isDeviceConnected());
        QCOMPARE(pins.count(), 1);
        QCOMPARE(pins.at(0).at(0).toString(), QStringLiteral("1234"));
        QCOMPARE(state_buffer().value(imeiRow).at(0), char(0));
        QCOMPARE(state_buffer().value(imeiRow).at(1), '7');

        // An ordinary disconnection shows no box.
        w->if_Device_connected();
        w->if_Device_disconnected(false);
        QCOMPARE(w.prompts->boxes.size(), 1);
        QCOMPARE(pins.count(), 2);
    }

    void statusAndProgress()
    {
        Window w = makeWindow();
        w->if_status_bar_message(QStringLiteral("Чтение параметра IMEI"));
        QCOMPARE(statusText(w.get()), QStringLiteral("Чтение параметра IMEI"));
        w->if_bar_percentage(42);
        QCOMPARE(w->progressBar()->value(), 42);
        w->if_bar_percentage(0);
        QCOMPARE(w->progressBar()->value(), 0);
    }

    void connectButton()
    {
        Window w = makeWindow();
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
        w->worker()->reset_irq();
        button->click();
        QCOMPARE(stops.count(), 1);
        QVERIFY(w->worker()->interruptRequested());
        QVERIFY(!w->connectionWindow()->isVisible());
        QVERIFY(w.prompts->boxes.isEmpty());
    }

    void missingDefaultPin()
    {
        TestConfigFile config("[relay]\nhost=127.0.0.1\n");
        Window w = makeWindow();
        // The window starts as usual ...
        QCOMPARE(statusText(w.get()), QStringLiteral("Соединение не установлено"));
        QVERIFY(w->workerThread()->isRunning());
        // ... and says what is missing when a connection is asked for.
        child<QCommandLinkButton>(w.get(), "ConnectToDevice")->click();
        QCOMPARE(w.prompts->boxes.size(), 1);
        QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("critical"));
        QCOMPARE(w.prompts->boxes[0].title, QStringLiteral("Ошибка"));
        QVERIFY2(w.prompts->boxes[0].text.contains(QLatin1String("device/default_pin")),
                 qPrintable(w.prompts->boxes[0].text));
        QVERIFY(!w->connectionWindow()->isVisible());
    }

    void uploadRefusesEmptySettings()
    {
        Window w = makeWindow();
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

        const TSettingPlace pin = resolve_setting(3251, 0);
        QVERIFY(pin.inSettingsImage());
        QByteArray value(pin.size, 0);
        value[0] = '1';
        QVERIFY(write_setting(pin, value));
        child<QCommandLinkButton>(w.get(), "UploadSettings")->click();
        QCOMPARE(uploads.count(), 1);
        QCOMPARE(w.prompts->boxes.size(), 1);
        QVERIFY(w->worker()->interruptRequested());
        settings_image().replace(saved);
    }

    void downloadAndLogButtons()
    {
        Window w = makeWindow();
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
        Window w = makeWindow();
        QSignalSpy views(w.get(), &MainWindow::update_set_views);
        w->if_Settings_updated();
        QCOMPARE(views.count(), 1);
    }

    void learningModesOffline()
    {
        Window w = makeWindow();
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
        Window w = makeWindow();
        w->if_Device_connected();
        QSignalSpy tempStart(w.get(), &MainWindow::start_add_dallas_temp);
        QSignalSpy tempStop(w.get(), &MainWindow::stop_add_dallas_temp);
        QSignalSpy keyStart(w.get(), &MainWindow::start_add_dallas_keys);
        QSignalSpy keyStop(w.get(), &MainWindow::stop_add_dallas_keys);
        QSignalSpy views(w.get(), &MainWindow::update_set_views);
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
        QCOMPARE(whileOpen.value(0), (QList<int>{1, 0, 0, 0, 0}));
        QCOMPARE(tempStop.count(), 1);
        QCOMPARE(views.count(), 1);

        w->add_key();
        QCOMPARE(w.prompts->boxes.size(), 2);
        QCOMPARE(w.prompts->boxes[1].title, QStringLiteral("Режим добавления ключей"));
        QCOMPARE(w.prompts->boxes[1].text,
                 QStringLiteral("Включен режм добавления. Подключите новые ключи к устройству по одному, затем нажмите "
                                "ок. Ключи будут добавлены автоматически."));
        QCOMPARE(whileOpen.value(1), (QList<int>{1, 1, 1, 0, 1}));
        QCOMPARE(keyStop.count(), 1);
        QCOMPARE(views.count(), 2);
    }

    void learningModeTextsInEnglish()
    {
        Window w = makeWindow();
        setLanguage(w.get(), 1);
        w->add_temp_sensor();
        w->if_Device_connected();
        w->add_key();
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
        Window w = makeWindow();
        auto *stack = child<QStackedWidget>(w.get(), "stackedWidget");
        usb_handler *worker = w->worker();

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
        Window w = makeWindow();
        auto *tabs = child<QTabWidget>(w.get(), "sysStateTabs");
        usb_handler *worker = w->worker();
        const QList<int> groups = {0, 1, 2, 3};
        for (int language : {0, 1}) {
            setLanguage(w.get(), language);
            for (int i : {1, 2, 3, 0}) {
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
        Window w = makeWindow();
        auto *devtype = child<QComboBox>(w.get(), "DevtypeCombo");
        devtype->setCurrentIndex(devtype->findText(QStringLiteral("ZARVO RX-60")));
        QCOMPARE(int(w->deviceTypeCode()), 37);
        QCOMPARE(int(device_profile_store().appliedCode()), 37);
        QCOMPARE(int(current_device_profile().has_can), 0);

        // Reported by a tracker: the selector follows without a second rebuild.
        QVERIFY(state_buffer().storeById(1, QByteArray(1, char(54))));
        w->if_dev_type_received();
        QCOMPARE(int(w->deviceTypeCode()), 54);
        QCOMPARE(devtype->currentText(), QStringLiteral("PATH-3G"));
        // 54 has no profile: the previous one stays.
        QCOMPARE(int(device_profile_store().appliedCode()), 37);

        QVERIFY(state_buffer().storeById(1, QByteArray(1, char(40))));
        w->if_dev_type_received();
        QCOMPARE(int(w->deviceTypeCode()), 40);
        QCOMPARE(devtype->currentIndex(), -1);
        QCOMPARE(int(device_profile_store().appliedCode()), 40);

        QVERIFY(state_buffer().storeById(1, QByteArray(1, char(36))));
        w->if_dev_type_received();
        QCOMPARE(devtype->currentText(), QStringLiteral("ZARVO RX-40"));
        QCOMPARE(int(device_profile_store().appliedCode()), 36);
    }

    void closingStopsTheWorker()
    {
        Window w = makeWindow();
        w->show();
        QPointer<usb_handler> worker(w->worker());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(w->close());
        QVERIFY(clock.elapsed() < qint64(MainWindow::kWorkerStopTimeoutMs));
        QVERIFY(w->workerThread() == nullptr);
        QVERIFY(w->worker() == nullptr);
        QVERIFY(worker.isNull());
        // Closing again, and destroying the window, are harmless.
        w->shutdownWorker();
        w.window.reset();
    }
};

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
