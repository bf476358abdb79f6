#include "app/MainWindow.h"

#include "app/Accelerators.h"
#include "app/AppLog.h"
#include "app/CanUpdateFlow.h"
#include "app/DevicePages.h"
#include "app/DialogAccelerators.h"
#include "app/EditMarks.h"
#include "app/FileActions.h"
#include "app/SettingEditorLocator.h"
#include "app/SettingsCompareDialog.h"
#include "app/SettingsSearchPanel.h"
#include "app/TabOrder.h"
#include "app/UserPrompts.h"
#include "app/WindowMemory.h"
#include "app/connection_window.h"
#include "app/login_password_dialog.h"
#include "labels/LabelInputs.h"
#include "labels/LabelJob.h"
#include "model/DeviceCommandTable.h"
#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingChanges.h"
#include "model/SettingMap.h"
#include "model/SettingRecords.h"
#include "model/SettingsGuard.h"
#include "model/SettingsImage.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"
#include "pages/PageEvents.h"
#include "pages/RadioTagsPolling.h"
#include "resources/ZarvoResources.h"
#include "state/SideTabsStyle.h"
#include "worker/DeviceActions.h"
#include "worker/WorkerMetaTypes.h"
#include "worker/usb_handler.h"

#include "ui_MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QSettings>
#include <QStatusBar>
#include <QTextCodec>
#include <QTextCursor>
#include <QTimer>

#include <iterator>

namespace {

// Qt's own texts (file and print dialogs, message-box buttons) in Russian while the window is: one
// translation for the program, from Qt's translations on the system (none there: they stay English).
void useQtRussian(bool on)
{
    static QTranslator *russian = [] {
        auto *t = new QTranslator(QCoreApplication::instance());
        const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
        if (!t->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"), folder))
            qCWarning(lcApp) << "Qt's Russian translation not found in" << folder;
        return t;
    }();
    QCoreApplication::removeTranslator(russian);
    if (on && !russian->isEmpty())
        QCoreApplication::installTranslator(russian);
}

constexpr int kRegularTickMs = 1000;
constexpr int kCanInfoIntervalMs = 1000;
// How often the count of edits above the settings pages follows the settings image.
constexpr int kEditsRefreshMs = 500;

// A learning mode whose tracker went away while its box was open: the flag may not stay set in the
// image, which goes into every upload and settings file.
void clearLearningFlag(uint16_t setting)
{
    const TSettingPlace place = resolve_setting(setting, 0);
    if (place.exists())
        write_setting(place, QByteArray(place.size, '\0'));
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_prompts(std::make_unique<UserPrompts>())
    , m_file_actions(std::make_unique<FileActions>(this, m_prompts.get()))
{
    initZarvoResources();

    // 1. Records that travel through queued connections.
    registerWorkerMetaTypes();

    // 2. The widget tree, title, logo, selectors and the English translation.
    m_via_server = 0;
    m_relay_target = TDeviceToConfigInfo{};
    ui = std::make_unique<Ui::MainWindow>();
    ui->setupUi(this);
    SideTabsStyle::apply(ui->sysStateTabs);
    m_page_events = new PageEvents(this);
    DevicePageViews views;
    views.sections = ui->stackedWidget;
    views.stateTabs = ui->sysStateTabs;
    views.settingsTabs = ui->sysSettingsTabs;
    views.system = ui->StateSysView;
    views.navigation = ui->StateNavView;
    views.io = ui->StateIOView;
    views.network = ui->StateNetView;
    views.connection = ui->SetConnectionView;
    views.track = ui->SetTrackView;
    views.power = ui->SetPowerView;
    views.security = ui->SetSecurityView;
    views.geozones = ui->SetGeozoneView;
    views.sensors = ui->SetSensorsView;
    views.scenarios = ui->SetScenariesView;
    views.transmissionArea = ui->scrollAreaWidgetContents;
    views.ownerParent = this;
    m_pages = std::make_unique<DevicePages>(views, m_page_events, &m_connected,
                                            [this](const QString &title, const QString &text) {
                                                return m_prompts->question(this, title, text);
                                            });
    m_search = new SettingsSearchPanel(ui->SettingsSearchField, ui->SettingsSearchResults, ui->sysSettingsTabs, this);
    setWindowTitle(baseTitle());
    ui->ZarvoLogo->setPixmap(QPixmap(tr(":/icons/Zarvo_logo.png")));
    ui->PellarLogol->hide();
    ui->HollinLogo->hide();
    ui->StartTestButton->hide();
    setProductionLabels(
        QSettings(Configuration().fileName(), QSettings::IniFormat).value(QStringLiteral("production/labels")).toBool());
    ui->LanguageCombo->addItem(QStringLiteral("Russian"), 0);
    ui->LanguageCombo->addItem(QStringLiteral("English"), 1);
    for (const TDeviceTypeEntry &entry : device_type_list)
        ui->DevtypeCombo->addItem(QString::fromUtf8(entry.text), int(entry.code));
    if (!m_translator.load(QStringLiteral(":/QtLanguage_en.qm")))
        qCWarning(lcApp) << "English translation not found in the resources";
    useQtRussian(true);

    // 3. The progress bar of the status bar.
    m_progress_bar = new QProgressBar();
    m_progress_bar->setProperty("alignment", 2);
    m_progress_bar->setProperty("textVisible", false);
    m_progress_bar->setProperty("value", 0);
    m_progress_bar->setFixedHeight(10);
    m_progress_bar->setFixedWidth(200);
    ui->statusBar->addPermanentWidget(m_progress_bar, 0);
    // The size and place of the last run, inside the screen that shows them (or the primary one).
    const WindowMemory memory;
    restoreGeometry(memory.geometry());
    restoreState(memory.windowState());
    const QScreen *screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        fitToScreen(screen->availableGeometry());

    // 4. Transfers are offered only while a tracker is connected.
    ui->UpdateFirmware->hide();
    ui->DownloadSettings->hide();
    ui->UploadSettings->hide();
    ui->PreviousSettings->hide();

    // 5. The tracker's log is Windows-1251.
    m_log_codec = QTextCodec::codecForName("Windows-1251");

    // 6. The worker and its thread.
    m_default_pin = Configuration().defaultPin();
    if (!m_default_pin.ok())
        qCWarning(lcApp) << "No default PIN:" << m_default_pin.error;
    m_worker = new usb_handler();
    m_worker_thread = std::make_unique<WorkerThread>(m_worker);

    // 7. The regular tick of the state polling.
    m_regular_timer = new QTimer(this);
    connect(m_regular_timer, &QTimer::timeout, m_worker, &usb_handler::on_regular_timer, Qt::DirectConnection);
    m_regular_timer->start(kRegularTickMs);

    // 8. The CAN information timer (started by the CAN update flow).
    m_can_info_timer = new QTimer(this);
    m_can_info_timer->setInterval(kCanInfoIntervalMs);
    connect(m_can_info_timer, &QTimer::timeout, m_worker, &usb_handler::download_can_info, Qt::DirectConnection);
    setUpCanUpdate();
    // Edits are counted against the settings as they are now; the count follows every change.
    takeReference();
    m_edits_timer = new QTimer(this);
    m_edits_timer->setInterval(kEditsRefreshMs);
    connect(m_edits_timer, &QTimer::timeout, this, [this] {
        if (settings_image().generation() != m_seen_generation)
            refreshEdits();
    });
    m_edits_timer->start();
    connect(ui->ShowChangedOnly, &QCheckBox::toggled, this,
            [this](bool on) {
                m_pages->buildAll();
                EditMarks::showChangedOnly(ui->sysSettingsTabs, on);
            });
    // A field found by the search is shown even when only the changed ones are.
    connect(m_search, &SettingsSearchPanel::aboutToReveal, this, [this](QWidget *editor) {
        if (ui->ShowChangedOnly->isChecked() && !EditMarks::holdsMarked(editor))
            ui->ShowChangedOnly->setChecked(false);
    });
    // A page may build its editors when first shown (the transmission page): mark them then.
    connect(ui->sysSettingsTabs, &QTabWidget::currentChanged, this, [this] { refreshEdits(); });

    // 9. Requests to the worker and its results. A new connection shows nothing of an earlier
    // tracker: the values received so far are forgotten before the worker hears of the request.
    connect(this, &MainWindow::Start_device_connection, this, [] { state_buffer().forgetReceived(); });
    connect(this, &MainWindow::Start_device_connection, m_worker, &usb_handler::start_connection,
            Qt::DirectConnection);
    connect(this, &MainWindow::Stop_device_connection, m_worker, &usb_handler::stop_connection, Qt::DirectConnection);
    connect(this, &MainWindow::device_pin, m_worker, &usb_handler::on_device_pin);
    connect(this, &MainWindow::start_update_state, m_worker, &usb_handler::on_start_update_state,
            Qt::DirectConnection);
    connect(this, &MainWindow::stop_update_state, m_worker, &usb_handler::on_stop_update_state, Qt::DirectConnection);
    connect(this, &MainWindow::download_settings, m_worker, &usb_handler::on_download_settings, Qt::DirectConnection);
    connect(this, &MainWindow::upload_settings, m_worker, &usb_handler::on_upload_settings, Qt::DirectConnection);
    connect(this, &MainWindow::Start_firmware_update, m_worker, &usb_handler::update_firmware);
    connect(this, &MainWindow::start_add_dallas_keys, m_worker, &usb_handler::on_start_add_keys);
    connect(this, &MainWindow::stop_add_dallas_keys, m_worker, &usb_handler::on_stop_add_keys);
    connect(this, &MainWindow::start_add_dallas_temp, m_worker, &usb_handler::on_start_add_temp);
    connect(this, &MainWindow::stop_add_dallas_temp, m_worker, &usb_handler::on_stop_add_temp);
    connect(this, &MainWindow::download_log, m_worker, &usb_handler::on_download_log);
    connect(this, &MainWindow::update_can_firmware, m_worker, &usb_handler::upload_can_fw_to_device);

    connect(m_worker, &usb_handler::device_connected, this, &MainWindow::if_Device_connected);
    // While a connect runs the button offers to end it.
    connect(m_worker, &usb_handler::connecting, this, [this](bool inProgress) {
        m_connecting = inProgress;
        if (!m_connected) {
            ui->ConnectToDevice->setText(inProgress ? tr("Отключиться") : tr("Соединиться"));
            refreshKeyboard();
        }
    });
    connect(m_worker, &usb_handler::device_disconnected, this, &MainWindow::if_Device_disconnected);
    connect(m_worker, &usb_handler::status_source, this,
            [this](const QString &source) { m_worker_status_source = source; });
    connect(m_worker, &usb_handler::status_message, this, &MainWindow::if_status_bar_message);
    connect(m_worker, &usb_handler::progress_message, this, &MainWindow::if_status_bar_message);
    connect(m_worker, &usb_handler::pin_request, this, &MainWindow::if_pin_request);
    connect(m_worker, &usb_handler::state_updated, this, &MainWindow::if_State_updated);
    connect(m_worker, &usb_handler::bar_percentage, this, &MainWindow::if_bar_percentage);
    connect(m_worker, &usb_handler::settings_updated, this, &MainWindow::if_Settings_updated);
    connect(m_worker, &usb_handler::log_data, this, &MainWindow::if_log_data);
    connect(m_worker, &usb_handler::can_upd_fail, this, &MainWindow::if_can_upd_fail);
    connect(m_worker, &usb_handler::device_list, this, &MainWindow::if_Devlist_received);
    connect(m_worker, &usb_handler::device_type_received, this, &MainWindow::if_dev_type_received);
    connect(m_worker, &usb_handler::can_info, this, &MainWindow::if_can_info);
    connect(m_worker, &usb_handler::job_finished, this, &MainWindow::if_job_finished);
    connectPageEvents();

    // 10. The connection window: a fixed-size dialog with a title bar and no title-bar buttons.
    m_connection_window = new connection_window(this);
    m_connection_window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                        Qt::CustomizeWindowHint);
    connect(m_connection_window, &connection_window::start_connection, this,
            [] { state_buffer().forgetReceived(); });
    connect(m_connection_window, &connection_window::start_connection, m_worker, &usb_handler::start_connection);
    connect(m_connection_window, &connection_window::sendServerParameters, m_worker,
            &usb_handler::update_server_param);

    // The language of the last run: the pages below are built in it.
    if (memory.language() == 1) {
        ui->LanguageCombo->setCurrentIndex(ui->LanguageCombo->findData(1)); // not yet followed
        useLanguage(1);
        retranslate();
    }

    // 11. Tabs and selectors.
    connect(ui->sysStateTabs, &QTabWidget::currentChanged, this, &MainWindow::on_CurrentTabChanged);
    connect(ui->sysStateTabs, &QTabWidget::currentChanged, m_worker, &usb_handler::on_irq, Qt::DirectConnection);
    connect(ui->sysSettingsTabs, &QTabWidget::currentChanged, m_worker, &usb_handler::on_irq, Qt::DirectConnection);
    connect(ui->LanguageCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::change_language);
    connectDeviceTypeSelector();

    // 12. Offline.
    m_connected = 0;
    showStatus(QT_TR_NOOP("Соединение не установлено"));

    // 13. Pages for the default device type.
    m_device_type = default_device_type;
    build_device_pages(m_device_type);
    selectDeviceTypeSilently(m_device_type);

    // 14. The worker starts.
    m_worker_thread->start();

    // 15. State polling (it takes effect once a tracker is connected), starting with the system group.
    emit start_update_state();
    m_worker->on_current_state_tab_changed(0);

    // The keyboard: shortcuts, mnemonics in every dialog when it is shown, and mnemonics again for
    // the controls of a page built when first shown.
    setUpShortcuts();
    qApp->installEventFilter(new DialogAccelerators(this));
    showShortcutsInToolTips();
    for (QTabWidget *tabs : {ui->sysStateTabs, ui->sysSettingsTabs})
        connect(tabs, &QTabWidget::currentChanged, this, &MainWindow::scheduleKeyboard);
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, &MainWindow::scheduleKeyboard);
    restoreSection(memory);
    refreshKeyboard();
}

MainWindow::~MainWindow()
{
    shutdownWorker();
}

void MainWindow::connectPageEvents()
{
    connect(this, &MainWindow::update_set_views, m_page_events, &PageEvents::settingsReloaded);
    // The requests only set the worker's flags: they run here, in the GUI thread.
    connect(m_page_events, &PageEvents::commandRequested, this, [this](int code) {
        if (m_worker)
            m_worker->requestCommand(uint8_t(code));
    });
    connect(m_page_events, &PageEvents::counterResetRequested, this, [this](PageEvents::ECounter counter) {
        if (!m_worker)
            return;
        switch (counter) {
        case PageEvents::CounterOdometer:
            return m_worker->on_reset_odo();
        case PageEvents::CounterTrip:
            return m_worker->on_reset_tripcounter();
        case PageEvents::CounterMachineHours:
            return m_worker->on_reset_motohours();
        case PageEvents::CounterTraffic1:
            return m_worker->on_reset_traffic1();
        case PageEvents::CounterTraffic2:
            return m_worker->on_reset_traffic2();
        case PageEvents::CounterTraffic3:
            return m_worker->on_reset_traffic3();
        case PageEvents::CounterTraffic4:
            return m_worker->on_reset_traffic4();
        }
    });
    connect(m_page_events, &PageEvents::outputRequested, this, [this](int number, bool on) {
        if (m_worker)
            on ? m_worker->on_set_digital_output(number) : m_worker->on_reset_digital_output(number);
    });
    connect(m_page_events, &PageEvents::extensionOutputRequested, this, [this](int number, bool on) {
        if (m_worker)
            on ? m_worker->on_set_ext_digital_output(number) : m_worker->on_reset_ext_digital_output(number);
    });
    connect(m_page_events, &PageEvents::keyLearningRequested, this, &MainWindow::add_key);
    connect(m_page_events, &PageEvents::sensorLearningRequested, this, &MainWindow::add_temp_sensor);
    connect(m_page_events, &PageEvents::interruptRequested, this, [this] {
        if (m_worker)
            m_worker->on_irq();
    });
}

void MainWindow::setPrompts(std::unique_ptr<UserPrompts> prompts)
{
    if (!prompts)
        return;
    m_prompts = std::move(prompts);
    m_file_actions->setPrompts(m_prompts.get());
}

bool MainWindow::isAcceptablePin(const QString &pin)
{
    return Configuration::isValidPin(pin);
}

void MainWindow::shutdownWorker()
{
    if (!m_worker_thread)
        return;
    m_regular_timer->stop();
    m_can_info_timer->stop();
    // Never awaited without a bound: the worker ends its pass, shuts down and ends its thread.
    if (!m_worker_thread->stop(kWorkerStopTimeoutMs))
        qCWarning(lcApp) << "The worker thread did not stop within" << kWorkerStopTimeoutMs << "ms";
    m_worker_thread.reset();
    m_worker = nullptr;
}

QString MainWindow::baseTitle() const
{
    return tr("Конфигуратор ") + QLatin1String(kVersion);
}

void MainWindow::showError(const QString &text)
{
    m_prompts->error(this, text);
}

QString MainWindow::defaultPin() const
{
    // Empty when none is configured: the worker then asks for one through the PIN prompt.
    return m_default_pin.ok() ? *m_default_pin.value : QString();
}

// ---------------------------------------------------------------------------------------------
// Connection

void MainWindow::on_ConnectToDevice_clicked()
{
    if (!m_connected && !m_connecting) {
        m_connection_window->show();
        return;
    }
    if (m_connected && !m_connecting) {
        if (!editsAllow(tr("устройство будет отключено")))
            return;
        dropEdits();
    }
    emit Stop_device_connection();
    if (m_worker)
        m_worker->on_irq();
}

void MainWindow::if_Device_connected()
{
    ui->UpdateFirmware->show();
    ui->DownloadSettings->show();
    ui->UploadSettings->show();
    ui->PreviousSettings->show();
    ui->ConnectToDevice->setText(tr("Отключиться"));
    m_connected = 1;
    refreshKeyboard();
    emit m_page_events->connectionChanged(true);
    setWindowTitle(titleText());
    if (m_worker)
        m_worker->on_get_imei_command();
    ui->DevtypeCombo->setEnabled(false);
    showSettingsOrigin();
}

void MainWindow::if_Device_disconnected(bool lost)
{
    ui->UpdateFirmware->hide();
    ui->DownloadSettings->hide();
    ui->UploadSettings->hide();
    ui->PreviousSettings->hide();
    m_via_server = 0;
    m_relay_target = TDeviceToConfigInfo{};
    ui->ConnectToDevice->setText(tr("Соединиться"));
    refreshKeyboard();
    const QString shown = ui->statusBar->currentMessage();
    m_status_at_disconnect = shown == m_status_shown ? m_status_maker : [shown] { return shown; };
    showStatus(QT_TR_NOOP("Устройство отключено"));
    m_connected = 0;
    // The worker forgets a PIN entered by the user.
    emit device_pin(defaultPin());
    m_device_name.clear();
    setWindowTitle(titleText());
    m_can_info_timer->stop();
    const int imeiRow = state_param_row(kImeiId);
    QByteArray imei = state_buffer().value(imeiRow);
    if (!imei.isEmpty()) {
        imei[0] = 0;
        state_buffer().store(imeiRow, imei);
    }
    // Nothing shown is this tracker's any more: the views show their placeholders.
    state_buffer().forgetReceived();
    emit m_page_events->connectionChanged(false);
    ui->DevtypeCombo->setEnabled(true);
    showSettingsOrigin();
    // The window is reset first: while the box is open nothing of the tracker shows as live.
    if (lost)
        showError(tr("Потеряно соединение с устройством, проверьте подключение"));
}

void MainWindow::if_pin_request()
{
    QString pin;
    if (!m_prompts->askSecret(this, tr("Введите pin-код"), tr("PIN:"), Qt::ImhPreferNumbers, &pin))
        return;
    if (!isAcceptablePin(pin)) {
        qCDebug(lcApp) << "PIN refused: four digits are needed";
        return;
    }
    TDeviceToConnect target;
    if (m_via_server) {
        target.device = m_relay_target;
        target.via_server = 1;
    } else {
        target.via_server = 0;
        target.port_name = m_connection_window->serialPortName();
    }
    emit device_pin(pin);
    emit Start_device_connection(target);
}

void MainWindow::if_Devlist_received(QList<TDeviceToConfigInfo> list)
{
    m_via_server = 1;
    if (list.isEmpty()) {
        m_prompts->information(this, tr("Устройства не найдены"),
                               tr("В данный момент к серверу не подключено ни одно устройство"));
        emit Stop_device_connection();
        return;
    }
    QStringList texts;
    texts.reserve(list.size());
    for (const TDeviceToConfigInfo &entry : qAsConst(list))
        texts.append(entry.displayText());
    // The chosen position, not the text, picks the entry: two entries may read the same.
    const int chosen = m_prompts->chooseDevice(this, texts);
    if (chosen < 0 || chosen >= list.size()) {
        emit Stop_device_connection();
        return;
    }
    m_device_name = texts.at(chosen);
    m_relay_target = list.at(chosen);
    emit Start_device_connection(TDeviceToConnect::relay(m_relay_target));
}

// ---------------------------------------------------------------------------------------------
// Status bar, transfers, log

void MainWindow::if_status_bar_message(QString text)
{
    // A text of the worker's own is shown again translated after a language change; one it put
    // together (a parameter's name, a file's) stays as it came.
    const QString source = std::exchange(m_worker_status_source, QString());
    const QByteArray key = source.toUtf8();
    if (!source.isEmpty() && QCoreApplication::translate("usb_handler", key.constData()) == text)
        showStatus([key] { return QCoreApplication::translate("usb_handler", key.constData()); });
    else
        showStatus([text] { return text; });
}

void MainWindow::showStatus(std::function<QString()> make)
{
    m_status_maker = std::move(make);
    m_status_shown = m_status_maker();
    ui->statusBar->showMessage(m_status_shown);
}

void MainWindow::showStatus(const char *source)
{
    showStatus([source] { return tr(source); });
}

void MainWindow::if_bar_percentage(int percent)
{
    m_progress_bar->setValue(percent);
}

void MainWindow::on_UploadSettings_clicked()
{
    if (!SettingsGuard::imageHoldsSettings()) {
        showError(tr("Попытка передачи пустых настроек"));
        return;
    }
    if (!confirmSettingsWrite())
        return;
    emit upload_settings();
    if (m_worker)
        m_worker->on_irq();
}

void MainWindow::on_DownloadSettings_clicked()
{
    if (!editsAllow(tr("настройки будут загружены с устройства заново")))
        return;
    emit download_settings();
    if (m_worker)
        m_worker->on_irq();
}

void MainWindow::on_GetLOG_clicked()
{
    m_log_replaces_view = true;
    emit download_log();
}

void MainWindow::if_log_data(QByteArray data)
{
    if (m_log_replaces_view) {
        m_log_replaces_view = false;
        ui->LOGOutput->clear();
    }
    const QString text = m_log_codec ? m_log_codec->toUnicode(data) : QString::fromLatin1(data);
    ui->LOGOutput->moveCursor(QTextCursor::Start);
    ui->LOGOutput->insertPlainText(text);
    ui->LOGOutput->moveCursor(QTextCursor::End);
}

void MainWindow::if_Settings_updated()
{
    emit update_set_views();
}

void MainWindow::if_State_updated()
{
    // The shown state view repaints its items from the state buffer (nothing is copied into the
    // models); views on other tabs wait until they are shown.
    emit state_upd(QModelIndex(), QModelIndex(), QVector<int>());
    emit m_page_events->stateRefreshed();
    showSettingsOrigin(); // the IMEI may just have arrived
}

void MainWindow::if_can_info(TCan_boot_inf bootinf)
{
    m_can_flow->canInfo(bootinf);
}

void MainWindow::if_can_upd_fail()
{
    m_can_info_timer->stop();
    m_can_flow->uploadFailed();
}

void MainWindow::update_can_fw()
{
    m_can_flow->start();
}

void MainWindow::setUpCanUpdate()
{
    CanUpdateFlow::THooks hooks;
    hooks.connected = [this] { return m_connected != 0; };
    hooks.status = [this](const QString &text) { ui->statusBar->showMessage(text); };
    hooks.upload = [this](const QByteArray &file) { emit update_can_firmware(file); };
    hooks.followsDownload = [this] { return std::exchange(m_settings_downloaded, false); };
    hooks.readCanInfo = [this] {
        if (m_worker)
            m_worker->download_can_info();
    };
    hooks.askAccount = [this](QString *login, QString *password) {
        login_password_dialog dialog(*login, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        *login = dialog.login();
        *password = dialog.password();
        return true;
    };
    m_can_flow = new CanUpdateFlow(this, m_can_info_timer, std::move(hooks));
    // An update belongs to the connection it started on.
    connect(m_worker, &usb_handler::device_connected, m_can_flow, &CanUpdateFlow::connectionChanged);
    connect(m_worker, &usb_handler::device_disconnected, m_can_flow, &CanUpdateFlow::connectionChanged);
    connect(m_page_events, &PageEvents::canUpdateRequested, this, &MainWindow::update_can_fw);
}

// ---------------------------------------------------------------------------------------------
// Learning modes

void MainWindow::add_temp_sensor()
{
    if (!m_connected) {
        m_prompts->critical(this, tr("Добавление невозможно"),
                            tr("Для добавления датчиков необходимо подключить устройство"));
        return;
    }
    emit start_add_dallas_temp();
    m_prompts->information(this, tr("Режим добавления датчиков"),
                           tr("Включен режм добавления. Подключите новые датчики к устройству, затем нажмите ок. "
                              "Датчики будут добавлены автоматически."));
    if (!m_connected) {
        clearLearningFlag(DeviceActions::kSensorLearningSetting);
        showStatus([] { return QCoreApplication::translate("usb_handler", DeviceActions::kSensorLearningNotEnded); });
    } else {
        emit stop_add_dallas_temp();
    }
    emit update_set_views();
}

void MainWindow::add_key()
{
    if (!m_connected) {
        m_prompts->critical(this, tr("Добавление невозможно"),
                            tr("Для добавления ключей необходимо подключить устройство"));
        return;
    }
    emit start_add_dallas_keys();
    m_prompts->information(this, tr("Режим добавления ключей"),
                           tr("Включен режм добавления. Подключите новые ключи к устройству по одному, затем нажмите "
                              "ок. Ключи будут добавлены автоматически."));
    if (!m_connected) {
        clearLearningFlag(DeviceActions::kKeyLearningSetting);
        showStatus([] { return QCoreApplication::translate("usb_handler", DeviceActions::kKeyLearningNotEnded); });
    } else {
        emit stop_add_dallas_keys();
    }
    emit update_set_views();
}

// ---------------------------------------------------------------------------------------------
// Sections, tabs, device type, language

void MainWindow::on_SystemState_clicked()
{
    ui->stackedWidget->setCurrentIndex(0);
    emit start_update_state();
    if (m_worker)
        m_worker->reset_irq();
}

void MainWindow::on_SystemSettings_clicked()
{
    ui->stackedWidget->setCurrentIndex(1);
    if (m_worker)
        m_worker->on_irq();
    emit stop_update_state();
}

void MainWindow::on_SystemDiag_clicked()
{
    ui->stackedWidget->setCurrentIndex(2);
    emit stop_update_state();
    if (m_worker)
        m_worker->on_irq();
}

void MainWindow::on_StartTestButton_clicked()
{
    if (m_worker)
        m_worker->on_StartDiag();
}

void MainWindow::setProductionLabels(bool on)
{
    m_production_labels = on;
    ui->PrinterSettingsBtn->setVisible(on);
    ui->LabelButton->setVisible(on);
    refreshKeyboard();
}

void MainWindow::fitToScreen(const QRect &available)
{
    // The window manager's frame is known only once the window is shown: until then, room is kept
    // for a usual one.
    const QSize usualFrame(16, 40);
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : usualFrame;
    const QSize room = (available.size() - frame).expandedTo(QSize(1, 1));
    resize(size().boundedTo(room).expandedTo(minimumSizeHint()));
    if (!available.contains(QRect(pos(), size() + frame)))
        move(available.topLeft());
}

void MainWindow::on_PrinterSettingsBtn_clicked()
{
    // Only where the label goes is chosen here: every label is printed on a page of its own size.
    QString printer, pdf;
    if (!m_prompts->choosePrinter(this, &printer, &pdf))
        return;
    m_label_settings.printerName = printer;
    m_label_settings.pdfFileName = pdf;
    m_label_settings.top = m_label_settings.bottom = m_label_settings.left = m_label_settings.right = 0;
}

void MainWindow::on_LabelButton_clicked()
{
    if (!m_label_settings.hasTarget()) {
        qCDebug(lcApp) << "Big printer settings empty";
        m_prompts->error(this, tr("Не заданы настройки принтера для печати больших этикеток"));
        return;
    }
    if (!m_connected) {
        qCDebug(lcApp) << "Device not connected";
        m_prompts->error(this, tr("Устройство не подключено"));
        return;
    }
    const QString imei = LabelInputs::stateImei();
    if (imei.isEmpty()) {
        qCDebug(lcApp) << "IMEI not readed";
        m_prompts->error(this, tr("Дождитесь пока будет считан IMEI"));
        return;
    }
    LabelJob label(deviceTypeCode(), imei, LabelInputs::stateIccid());
    const QString wrong = label.inputError();
    if (!wrong.isEmpty()) {
        m_prompts->error(this, wrong);
        return;
    }
    if (!label.print(m_label_settings)) {
        m_prompts->error(this, label.error());
        return;
    }
    m_label_settings.width = label.widthMm();
    m_label_settings.height = label.heightMm();
}

void MainWindow::on_CurrentTabChanged(int tab_index)
{
    // A tab that goes away during a page assembly is no choice of the user.
    if (!m_worker || m_pages->assembling())
        return;
    followStateTab(ui->sysStateTabs->widget(tab_index), true);
}

void MainWindow::followStateTab(const QWidget *page, bool pollItsGroup)
{
    // The tab's page decides the group, whatever language its title is in.
    int group = 0;
    if (pollItsGroup && m_worker && m_pages->stateGroupOf(page, &group))
        m_worker->on_current_state_tab_changed(group);
    if (RadioTagsPolling *radioTags = m_pages->radioTagsPolling())
        radioTags->SetCanBeUpdated(page && page == m_pages->radioTagsPage());
}

void MainWindow::change_device_type()
{
    m_device_type = uint8_t(ui->DevtypeCombo->currentData().toInt());
    build_device_pages(m_device_type);
}

void MainWindow::if_dev_type_received()
{
    m_device_type = state_buffer().deviceType();
    selectDeviceTypeSilently(m_device_type);
    build_device_pages(m_device_type);
    if (current_device_profile().has_can && m_worker)
        m_worker->download_can_info();
}

void MainWindow::connectDeviceTypeSelector()
{
    m_devtype_connection = connect(ui->DevtypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                                   &MainWindow::change_device_type);
}

void MainWindow::selectDeviceTypeSilently(uint8_t code)
{
    disconnect(m_devtype_connection);
    ui->DevtypeCombo->setCurrentIndex(ui->DevtypeCombo->findData(int(code), Qt::UserRole, Qt::MatchExactly));
    connectDeviceTypeSelector();
}

void MainWindow::build_device_pages(uint8_t code)
{
    // The previous assembly is released first: its models and widgets, and its tabs.
    m_pages->build(code, m_language);
    m_can_flow->bindTab(ui->sysSettingsTabs);
    m_search->pagesRebuilt(current_device_profile(), m_language == 1);
    // While a tracker is connected the polled group follows the tab shown after the rebuild (the
    // same kind of tab when the new pages have one); offline it stays until the user picks a tab.
    // The radio-tag widget of the new pages polls exactly when its tab is shown.
    followStateTab(ui->sysStateTabs->currentWidget(), m_connected != 0);
    // The new editors show which settings are edited.
    if (m_edits_timer)
        refreshEdits();
    refreshKeyboard();
}

void MainWindow::change_language()
{
    useLanguage(uint8_t(ui->LanguageCombo->currentData().toInt()));
    // The translator's change reaches changeEvent(), which re-translates the fixed texts.
    build_device_pages(m_device_type);
}

void MainWindow::useLanguage(uint8_t language)
{
    m_language = language;
    if (m_language == 1)
        QCoreApplication::installTranslator(&m_translator);
    else
        QCoreApplication::removeTranslator(&m_translator);
    useQtRussian(m_language == 0);
    if (m_worker)
        m_worker->set_current_language(m_language);
}

QString MainWindow::titleText() const
{
    if (!m_connected || m_device_name.isEmpty())
        return baseTitle();
    return baseTitle() + QStringLiteral(" - ") + m_device_name;
}

void MainWindow::retranslate()
{
    ui->retranslateUi(this);
    m_connection_window->retranslate(m_language);
    setWindowTitle(titleText());
    // The status bar's text in the new language, unless something else has replaced it since.
    if (m_status_maker && ui->statusBar->currentMessage() == m_status_shown)
        showStatus(m_status_maker);
    ui->ZarvoLogo->setPixmap(QPixmap(tr(":/icons/Zarvo_logo.png")));
    ui->ConnectToDevice->setText(m_connected ? tr("Отключиться") : tr("Соединиться"));
    refreshEdits(); // the tab titles came back without their marks
    showShortcutsInToolTips();
    refreshKeyboard();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && ui)
        retranslate();
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!editsAllow(tr("окно будет закрыто"))) {
        event->ignore();
        return;
    }
    rememberWindow();
    shutdownWorker();
    QMainWindow::closeEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Files

void MainWindow::on_UpdateFirmware_clicked()
{
    const QString name = m_file_actions->chooseFirmware(m_connected != 0);
    if (name.isEmpty())
        return;
    // Flashing restarts the tracker with other firmware: the user confirms the file and the tracker.
    const QFileInfo file(name);
    const QString imei = connectedImei();
    const QString question = tr("Записать прошивку %1 (%2 байт) в устройство %3, %4? Устройство перезапустится.")
                                 .arg(file.fileName())
                                 .arg(file.size())
                                 .arg(imei.isEmpty() ? tr("(IMEI не получен)") : imei,
                                      FileActions::typeName(deviceTypeCode()));
    if (!m_prompts->question(this, tr("Загрузка прошивки"), question))
        return;
    emit Start_firmware_update(name);
}

void MainWindow::on_SaveLOG_clicked()
{
    if (m_file_actions->saveLog(ui->LOGOutput->toPlainText(), proposedFileName()))
        showStatus([name = QFileInfo(m_file_actions->lastFile()).fileName()] {
            return tr("LOG сохранён в файл %1").arg(name);
        });
}

void MainWindow::on_SettingsToFile_clicked()
{
    if (m_file_actions->saveSettings(proposedFileName()))
        showStatus([name = QFileInfo(m_file_actions->lastFile()).fileName()] {
            return tr("Настройки сохранены в файл %1").arg(name);
        });
}

void MainWindow::on_SettingsFromFile_clicked()
{
    if (!editsAllow(tr("настройки будут заменены настройками из файла")))
        return;
    if (!m_file_actions->loadSettings(deviceTypeCode()))
        return;
    setSettingsOrigin(SettingsOrigin::file(m_file_actions->currentFileName()));
    emit update_set_views();
    showStatus([name = QFileInfo(m_file_actions->currentFileName()).fileName()] {
        return tr("Настройки загружены из файла %1").arg(name);
    });
}

void MainWindow::on_PreviousSettings_clicked()
{
    const QString imei = LabelInputs::stateImei();
    if (!m_connected || imei.isEmpty()) {
        m_prompts->information(this, tr("Предыдущие настройки"),
                               tr("IMEI устройства ещё не получен: подключите устройство и повторите"));
        return;
    }
    const QString file = m_prompts->chooseKeptSettings(this, imei, m_language == 1);
    if (file.isEmpty() || !m_file_actions->loadSettingsFile(file, deviceTypeCode()))
        return;
    setSettingsOrigin(SettingsOrigin::file(file));
    emit update_set_views();
    showStatus(QT_TR_NOOP("Предыдущие настройки загружены: запишите их на устройство кнопкой «Сохранить»"));
}

void MainWindow::on_CompareSettings_clicked()
{
    QByteArray records;
    const QString file = m_file_actions->chooseSettingsToCompare(connectedImei(), deviceTypeCode(), &records);
    if (file.isEmpty())
        return;
    auto *dialog = new SettingsCompareDialog(SettingsComparison(records, current_device_profile(), m_language == 1),
                                             file, [this](const QString &page) { return settingsPageTitle(page); },
                                             this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &SettingsCompareDialog::taken, this, [this] {
        emit update_set_views();
        refreshEdits();
    });
    dialog->open();
}

bool MainWindow::confirmSettingsWrite()
{
    const QString imei = connectedImei();
    // One tracker's settings never go into another, nor settings from nowhere, without a question.
    const QString question = m_origin.writeQuestion(imei);
    if (!question.isEmpty())
        return m_prompts->question(this, tr("Запись настроек"), question);
    // Against this tracker's last download: what will change, or that nothing would.
    if (imei.isEmpty() || m_baseline_imei != imei)
        return true;
    const TDeviceProfile profile = current_device_profile();
    const QList<TSettingChange> changes = SettingChanges::between(
        m_baseline, SettingRecords::build(profile, settings_image().snapshot()), profile, m_language == 1);
    if (changes.isEmpty()) {
        m_prompts->information(this, tr("Запись настроек"), tr("Настройки не изменены: записывать нечего"));
        return false;
    }
    return m_prompts->confirmSettingsWrite(this, changes, imei,
                                           [this](const QString &page) { return settingsPageTitle(page); });
}

QString MainWindow::settingsPageTitle(const QString &page) const
{
    return SettingEditorLocator::pageTitle(ui->sysSettingsTabs, page);
}

QString MainWindow::proposedFileName() const
{
    const QString imei = !connectedImei().isEmpty() ? connectedImei() : m_origin.imei();
    return (imei.isEmpty() ? QStringLiteral("zarvo") : imei) + QLatin1Char('-')
           + QDate::currentDate().toString(Qt::ISODate);
}

QString MainWindow::connectedImei() const
{
    return m_connected ? LabelInputs::stateImei() : QString();
}

void MainWindow::setSettingsOrigin(const SettingsOrigin &origin)
{
    m_origin = origin;
    takeReference();
    refreshEdits();
}

void MainWindow::showSettingsOrigin()
{
    QString text = m_origin.text(connectedImei());
    const QString edits = m_edit_count > 0 ? tr("изменено настроек: %1").arg(m_edit_count) : QString();
    if (!edits.isEmpty())
        text += QStringLiteral(" \u00B7 \u270E ") + edits;
    // Set only when it changes: the state views repaint this often.
    if (ui->SettingsOrigin->text() != text)
        ui->SettingsOrigin->setText(text);
    // The count stands under "Сохранить" too.
    if (ui->UploadSettings->description() != edits)
        ui->UploadSettings->setDescription(edits);
}

void MainWindow::refreshEdits()
{
    m_seen_generation = settings_image().generation();
    m_edit_count = unsavedEdits().size();
    // Every tab says whether it holds an edit: pages not filled yet are filled once there is one.
    if (m_edit_count > 0 || ui->ShowChangedOnly->isChecked())
        m_pages->buildAll();
    EditMarks::apply(ui->sysSettingsTabs, m_reference_image);
    EditMarks::markTabs(ui->sysSettingsTabs);
    if (ui->ShowChangedOnly->isChecked())
        EditMarks::showChangedOnly(ui->sysSettingsTabs, true);
    showSettingsOrigin();
}

void MainWindow::takeReference()
{
    m_reference_image = settings_image().snapshot();
    m_reference = SettingRecords::build(current_device_profile(), m_reference_image);
}

QList<TSettingChange> MainWindow::unsavedEdits() const
{
    const TDeviceProfile profile = current_device_profile();
    QList<TSettingChange> edits = SettingChanges::between(
        m_reference, SettingRecords::build(profile, settings_image().snapshot()), profile, m_language == 1);
    // Settings the reference does not hold (another device type chosen since) are not edits.
    edits.erase(std::remove_if(edits.begin(), edits.end(), [](const TSettingChange &c) { return c.before.isNull(); }),
                edits.end());
    return edits;
}

bool MainWindow::editsAllow(const QString &action)
{
    const int edits = unsavedEdits().size();
    switch (edits == 0 ? EUnsavedEdits::Drop : m_prompts->askUnsavedEdits(this, edits, action)) {
    case EUnsavedEdits::Write:
        // Written to the tracker (or, with none connected, to a file); the action waits.
        if (m_connected)
            on_UploadSettings_clicked();
        else
            on_SettingsToFile_clicked();
        return false;
    case EUnsavedEdits::Cancel:
        return false;
    case EUnsavedEdits::Drop:
        break;
    }
    return true;
}

void MainWindow::dropEdits()
{
    if (unsavedEdits().isEmpty())
        return;
    SettingRecords::apply(m_reference, current_device_profile(), ERecordSource::SettingsFile);
    emit update_set_views();
    refreshEdits();
}

void MainWindow::if_job_finished(const TWorkerOutcome &outcome)
{
    // The settings are this tracker's after a download, and after a write that was read back.
    if (outcome.ok() && (outcome.job == EWorkerJob::SettingsDownload || outcome.job == EWorkerJob::SettingsUpload)) {
        m_settings_downloaded = outcome.job == EWorkerJob::SettingsDownload;
        m_baseline = SettingRecords::build(current_device_profile(), settings_image().snapshot());
        m_baseline_imei = connectedImei();
        setSettingsOrigin(SettingsOrigin::tracker(m_baseline_imei));
    }
    // A flash or a restart ends the connection on success: its own text stays, not "disconnected".
    const TDeviceCommandRow *command =
        outcome.job == EWorkerJob::Command ? find_device_command(uint8_t(outcome.subject)) : nullptr;
    const bool restarted = outcome.job == EWorkerJob::Firmware || (command && command->kind == ECommandKind::Restart);
    if (outcome.ok() && restarted && !m_connected && m_status_at_disconnect)
        showStatus(m_status_at_disconnect);
    // A reading of an empty log replaces the log shown too.
    if (outcome.job == EWorkerJob::Log && outcome.ok() && std::exchange(m_log_replaces_view, false))
        ui->LOGOutput->clear();
    if (outcome.job != EWorkerJob::SettingsUpload || outcome.ok() || outcome.outcome == EOutcome::Cancelled)
        return;
    if (outcome.outcome == EOutcome::NotSaved) {
        showError(tr("Настройки не переданы: не удалось сохранить настройки устройства до записи (%1)")
                      .arg(outcome.detail));
        return;
    }
    if (outcome.file.isEmpty())
        return; // nothing was sent
    // The tracker's settings were kept before the write; say what became of them.
    const QString kept = tr("Настройки устройства до записи сохранены (кнопка «Предыдущие настройки»).");
    if (outcome.outcome == EOutcome::Mismatch)
        showError(tr("Устройство хранит не те значения, что были переданы: %1.").arg(outcome.detail) + QLatin1Char('\n') + kept);
    else
        showError(tr("Настройки устройства могли быть записаны частично.") + QLatin1Char('\n') + kept);
}

// ---------------------------------------------------------------------------------------------
// Keyboard and the memory of the window

QList<QPair<QAbstractButton *, QKeySequence::StandardKey>> MainWindow::buttonShortcuts() const
{
    return {{ui->SettingsFromFile, QKeySequence::Open},
            {ui->SettingsToFile, QKeySequence::Save},
            {ui->DownloadSettings, QKeySequence::Refresh}};
}

void MainWindow::setUpShortcuts()
{
    // A shortcut presses its button only while the button is offered: F5 does nothing offline.
    for (const auto &entry : buttonShortcuts()) {
        QAbstractButton *button = entry.first;
        connect(new QShortcut(QKeySequence(entry.second), this), &QShortcut::activated, button, [button] {
            if (!button->isHidden() && button->isEnabled())
                button->click();
        });
    }
    connect(new QShortcut(QKeySequence(QKeySequence::Find), this), &QShortcut::activated, this, [this] {
        if (ui->stackedWidget->currentWidget() != ui->sysSettingsPage)
            ui->SystemSettings->click();
        ui->SettingsSearchField->setFocus(Qt::ShortcutFocusReason);
        ui->SettingsSearchField->selectAll();
    });
    // Closing the usual way: unsaved edits are asked about, the window's layout is kept.
    // Platforms without a key of their own for it (Windows) get Ctrl+Q.
    QKeySequence quit(QKeySequence::Quit);
    if (quit.isEmpty())
        quit = QKeySequence(Qt::CTRL | Qt::Key_Q);
    connect(new QShortcut(quit, this), &QShortcut::activated, this, &QWidget::close);
}

void MainWindow::showShortcutsInToolTips()
{
    for (const auto &entry : buttonShortcuts()) {
        const QString key = QKeySequence(entry.second).toString(QKeySequence::NativeText);
        if (key.isEmpty())
            continue;
        const QString tip = entry.first->toolTip();
        const QString suffix = QStringLiteral(" (%1)").arg(key);
        if (tip.isEmpty())
            entry.first->setToolTip(key);
        else if (!tip.endsWith(suffix) && tip != key)
            entry.first->setToolTip(tip + suffix);
    }
}

void MainWindow::refreshKeyboard()
{
    m_keyboard_pending = false;
    Accelerators::apply(this);
}

QList<QWidget *> MainWindow::tabOrder() const
{
    // The left column top to bottom, then each section: what is above its pages, the pages, the
    // buttons under them.
    return {ui->SystemState, ui->SystemSettings, ui->SystemDiag, ui->UpdateFirmware, ui->DownloadSettings,
            ui->UploadSettings, ui->ConnectToDevice, ui->DevtypeCombo, ui->LanguageCombo, ui->sysStateTabs,
            ui->ShowChangedOnly, ui->PreviousSettings, ui->SettingsSearchField, ui->SettingsSearchResults,
            ui->sysSettingsTabs, ui->CompareSettings, ui->SettingsFromFile, ui->SettingsToFile, ui->LOGOutput,
            ui->GetLOG, ui->SaveLOG, ui->ClearLOGOutput, ui->StartTestButton, ui->PrinterSettingsBtn,
            ui->LabelButton};
}

bool MainWindow::focusNextPrevChild(bool next)
{
    if (QWidget *target = TabOrder::following(tabOrder(), focusWidget(), next)) {
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QMainWindow::focusNextPrevChild(next);
}

void MainWindow::scheduleKeyboard()
{
    // After the slots of the same change have run: a page shown for the first time is built by then.
    if (std::exchange(m_keyboard_pending, true))
        return;
    QMetaObject::invokeMethod(
        this, [this] {
            if (m_keyboard_pending)
                refreshKeyboard();
        },
        Qt::QueuedConnection);
}

QAbstractButton *MainWindow::sectionButton(int section) const
{
    QAbstractButton *const buttons[] = {ui->SystemState, ui->SystemSettings, ui->SystemDiag};
    return section >= 0 && section < int(std::size(buttons)) ? buttons[section] : nullptr;
}

QTabWidget *MainWindow::sectionTabs(int section) const
{
    QWidget *page = ui->stackedWidget->widget(section);
    if (page == ui->sysStatePage)
        return ui->sysStateTabs;
    if (page == ui->sysSettingsPage)
        return ui->sysSettingsTabs;
    return nullptr;
}

void MainWindow::restoreSection(const WindowMemory &memory)
{
    for (int section = 0; section < ui->stackedWidget->count(); ++section) {
        QTabWidget *tabs = sectionTabs(section);
        const int tab = memory.tab(section);
        if (tabs && tab >= 0 && tab < tabs->count())
            tabs->setCurrentIndex(tab);
    }
    // Through the section's button, as if the user chose it: the state polling follows.
    QAbstractButton *button = sectionButton(memory.section());
    if (button && memory.section() != ui->stackedWidget->currentIndex())
        button->click();
}

void MainWindow::rememberWindow() const
{
    WindowMemory memory;
    memory.setLanguage(m_language);
    memory.setGeometry(saveGeometry());
    memory.setWindowState(saveState());
    memory.setSection(ui->stackedWidget->currentIndex());
    for (int section = 0; section < ui->stackedWidget->count(); ++section) {
        if (const QTabWidget *tabs = sectionTabs(section))
            memory.setTab(section, tabs->currentIndex());
    }
}
