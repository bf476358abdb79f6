#pragma once

#include "link/TDeviceToConfigInfo.h"
#include "link/TDeviceToConnect.h"
#include "app/SettingsOrigin.h"
#include "app/UserPrompts.h"
#include "labels/TLabelPageSettings.h"
#include "model/Configuration.h"
#include "model/SettingChanges.h"
#include "model/SettingsImage.h"
#include "worker/TCan_boot_inf.h"
#include "worker/TWorkerOutcome.h"
#include "worker/WorkerThread.h"

#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QMetaObject>
#include <QModelIndex>
#include <QPair>
#include <QString>
#include <QTranslator>
#include <functional>
#include <QVector>

#include <cstdint>
#include <memory>

namespace Ui {
class MainWindow;
}

class CanUpdateFlow;
class DevicePages;
class FileActions;
class PageEvents;
class QProgressBar;
class SettingsSearchPanel;
class QTextCodec;
class QTimer;
class UserPrompts;
class QAbstractButton;
class QTabWidget;
class WindowMemory;
class connection_window;
class usb_handler;

// The configurator's main window: the fixed widget tree, the worker thread and its wiring, the
// status bar, the PIN prompt, the log view and the learning-mode dialogs.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr const char *kVersion = ZARVO_VERSION;
    // How long closing the window waits for the worker thread to end.
    static constexpr unsigned long kWorkerStopTimeoutMs = 5000;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Replaces the dialogs the window shows (tests put a recording stand-in here).
    void setPrompts(std::unique_ptr<UserPrompts> prompts);

    usb_handler *worker() const { return m_worker; }
    QThread *workerThread() const { return m_worker_thread ? m_worker_thread->thread() : nullptr; }
    connection_window *connectionWindow() const { return m_connection_window; }
    QProgressBar *progressBar() const { return m_progress_bar; }
    bool isDeviceConnected() const { return m_connected != 0; }
    uint8_t language() const { return m_language; }
    uint8_t deviceTypeCode() const { return m_device_type; }
    // The tracker-connected flag; value items of the state views show their placeholder while it is 0.
    const uint8_t *connectedFlag() const { return &m_connected; }
    // The device-type dependent pages, and what they hear from the window and ask of the tracker.
    DevicePages *pages() const { return m_pages.get(); }
    PageEvents *pageEvents() const { return m_page_events; }
    // The CAN processor's firmware update.
    CanUpdateFlow *canUpdateFlow() const { return m_can_flow; }

    // The production-label buttons on the diagnostics page: shown with --production or when the
    // configuration says production/labels=true; hidden otherwise.
    void setProductionLabels(bool on);
    // Makes the window, with room for its frame, no larger than `available` (a screen's free area)
    // and places it inside; the window is never made smaller than its contents allow.
    void fitToScreen(const QRect &available);
    bool productionLabels() const { return m_production_labels; }
    const TLabelPageSettings &labelPageSettings() const { return m_label_settings; }

    // A PIN the window passes on: exactly four ASCII digits.
    static bool isAcceptablePin(const QString &pin);

    // Ends the worker: closes the link with the close notice, stops the thread within
    // kWorkerStopTimeoutMs and deletes the worker. Runs when the window closes; safe to repeat.
    void shutdownWorker();

signals:
    void Start_firmware_update(QString filenme);
    void Start_device_connection(TDeviceToConnect _dev);
    void Stop_device_connection();
    void update_set_views();
    void start_add_dallas_temp();
    void stop_add_dallas_temp();
    void start_add_dallas_keys();
    void stop_add_dallas_keys();
    void device_pin(QString pin);
    void start_update_state();
    void stop_update_state();
    void upload_settings();
    void download_settings();
    void download_log();
    void update_can_firmware(QByteArray canfw);
    void state_upd(QModelIndex tl, QModelIndex br, QVector<int>);

public slots:
    // Buttons, connected by object name.
    void on_ConnectToDevice_clicked();
    void on_UploadSettings_clicked();
    void on_DownloadSettings_clicked();
    void on_GetLOG_clicked();
    void on_SystemState_clicked();
    void on_SystemSettings_clicked();
    void on_SystemDiag_clicked();
    void on_StartTestButton_clicked();
    void on_PrinterSettingsBtn_clicked();
    void on_LabelButton_clicked();

    // Files on the PC: the firmware to send, the log, settings files.
    void on_UpdateFirmware_clicked();
    void on_SaveLOG_clicked();
    void on_SettingsToFile_clicked();
    void on_SettingsFromFile_clicked();
    // The connected tracker's settings kept before each write: one of them loads into the window.
    void on_PreviousSettings_clicked();
    // What differs between the window's settings and a settings file (or a kept configuration);
    // the file's values can be taken one by one or all at once.
    void on_CompareSettings_clicked();

    // Results of the worker.
    void if_Device_connected();
    void if_Device_disconnected(bool lost);
    void if_pin_request();
    void if_status_bar_message(QString text);
    void if_bar_percentage(int percent);
    void if_State_updated();
    void if_Settings_updated();
    void if_log_data(QByteArray data);
    void if_can_upd_fail();
    void if_Devlist_received(QList<TDeviceToConfigInfo> list);
    void if_dev_type_received();
    void if_can_info(TCan_boot_inf bootinf);
    // How a job ended: a settings write that failed after it began says what became of the settings.
    void if_job_finished(const TWorkerOutcome &outcome);

    // The CAN processor's firmware update ("Обновить ПО CAN-процессора" on the "CAN" tab).
    void update_can_fw();

    // Learning modes of the 1-Wire temperature sensors and keys.
    void add_temp_sensor();
    void add_key();

    // Selectors and tabs.
    void change_language();
    void change_device_type();
    void on_CurrentTabChanged(int tab_index);

protected:
    void changeEvent(QEvent *event) override;
    // Tab and Backtab follow the layout, pages built later included.
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString baseTitle() const;
    // The interface language (0 Russian, 1 English): the translators and the worker follow it.
    void useLanguage(uint8_t language);
    // Ctrl+O, Ctrl+S, F5, Ctrl+F and Ctrl+Q (the platform's keys for open, save, refresh, find, quit).
    void setUpShortcuts();
    // The buttons a shortcut presses, with its key.
    QList<QPair<QAbstractButton *, QKeySequence::StandardKey>> buttonShortcuts() const;
    // The tool tips of the buttons that have a shortcut end with it.
    void showShortcutsInToolTips();
    // The mnemonics of the window's controls, given again (now, or once the events posted are
    // handled: a page shown for the first time is built by then).
    void refreshKeyboard();
    void scheduleKeyboard();
    // The window's controls in the order of the layout, for the Tab key (TabOrder).
    QList<QWidget *> tabOrder() const;
    // The section buttons by page of the section stack, and the tab widget of a section (or null).
    QAbstractButton *sectionButton(int section) const;
    QTabWidget *sectionTabs(int section) const;
    // The language, geometry, section and tabs of the last run; kept when the window closes.
    void restoreSection(const WindowMemory &memory);
    void rememberWindow() const;
    // The base title, and the relay tracker's name while one is connected.
    QString titleText() const;
    void retranslate();
    // Shows the text `make` gives and keeps `make`: a language change shows it again, translated.
    void showStatus(std::function<QString()> make);
    void showStatus(const char *source);
    void selectDeviceTypeSilently(uint8_t code);
    void connectDeviceTypeSelector();
    void connectPageEvents();
    void build_device_pages(uint8_t code);
    // The polled state group (when asked) and the radio-tag polling follow the state tab `page`.
    void followStateTab(const QWidget *page, bool pollItsGroup);
    void showError(const QString &text);
    void setUpCanUpdate();
    // The name a save dialog proposes: the tracker's IMEI and today's date.
    QString proposedFileName() const;
    // The IMEI of the tracker connected, empty while none is or its IMEI is not received yet.
    QString connectedImei() const;
    // Shows where the settings came from (and whether another tracker is connected).
    void showSettingsOrigin();
    void setSettingsOrigin(const SettingsOrigin &origin);
    // The title of a settings page by its key in the setting field table ("track").
    QString settingsPageTitle(const QString &page) const;
    // The user confirms what a write will change; false when it is not to be made.
    bool confirmSettingsWrite();
    // The settings now in the window are the reference that edits are counted against.
    void takeReference();
    // Counts and marks the edits (the editors, their tabs, the count above the pages).
    void refreshEdits();
    // The edits since the settings were downloaded, written or loaded.
    QList<TSettingChange> unsavedEdits() const;
    // Before `action` would lose edits, the user chooses: true when it may go on (the edits are
    // dropped, or there are none); writing them or cancelling stops it.
    bool editsAllow(const QString &action);
    // Puts the reference settings back into the window.
    void dropEdits();
    QString defaultPin() const;

    std::unique_ptr<Ui::MainWindow> ui;
    uint8_t m_connected = 0;
    bool m_connecting = false; // the worker is connecting: the connect button cancels it
    usb_handler *m_worker = nullptr;
    std::unique_ptr<WorkerThread> m_worker_thread;
    QProgressBar *m_progress_bar = nullptr;
    QTextCodec *m_log_codec = nullptr;
    // A log reading was asked for: its first block replaces what the log view shows (a reading that
    // fails before any block leaves the previous log there).
    bool m_log_replaces_view = false;
    connection_window *m_connection_window = nullptr;
    QString m_device_name;
    QTimer *m_regular_timer = nullptr;
    QTimer *m_can_info_timer = nullptr;
    CanUpdateFlow *m_can_flow = nullptr;
    uint8_t m_via_server = 0;
    TDeviceToConfigInfo m_relay_target;

    uint8_t m_language = 0;
    // Where the settings image came from, shown above the settings pages.
    SettingsOrigin m_origin;
    // A settings download ended well and the CAN information read that follows it has not yet.
    bool m_settings_downloaded = false;
    // The settings that edits are counted against (the last download, write or load), as records
    // and as the image, and how many settings differ from them now.
    QByteArray m_reference;
    SettingsImage::Bytes m_reference_image{};
    int m_edit_count = 0;
    quint64 m_seen_generation = 0;
    QTimer *m_edits_timer = nullptr;
    // The settings records of the last download (or checked write) and whose they are.
    QByteArray m_baseline;
    QString m_baseline_imei;
    // The status text shown when the tracker was disconnected (a success text that said so).
    std::function<QString()> m_status_at_disconnect;
    // What the status bar shows, and how to make it again in another language; the untranslated
    // text of the worker's next status.
    std::function<QString()> m_status_maker;
    QString m_status_shown;
    QString m_worker_status_source;
    uint8_t m_device_type = 36;
    PageEvents *m_page_events = nullptr;
    std::unique_ptr<DevicePages> m_pages;
    QTranslator m_translator;
    QMetaObject::Connection m_devtype_connection;

    TConfigValue<QString> m_default_pin;
    std::unique_ptr<UserPrompts> m_prompts;
    std::unique_ptr<FileActions> m_file_actions;
    // The search above the settings pages.
    SettingsSearchPanel *m_search = nullptr;
    TLabelPageSettings m_label_settings;
    bool m_production_labels = false;
    bool m_keyboard_pending = false;
};
