#pragma once

#include "link/TDeviceToConfigInfo.h"
#include "link/TDeviceToConnect.h"
#include "model/TServerAddress.h"
#include "worker/TCan_boot_inf.h"
#include "worker/TWorkerOutcome.h"
#include "worker/WorkerRequests.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class CConfiguratorHandlerPort;
class DeviceActions;
class QTimer;
class TrackerTransfers;

// The worker that performs every exchange with the tracker, in a thread of its own. The window
// asks for work by setting request flags through the slots below (most of them only set a flag
// and may be called directly from the GUI thread); main_loop() serves pending requests in a fixed
// order, one blocking exchange after another. Results go back only as signals.
class usb_handler : public QObject
{
    Q_OBJECT
    using ERequest = WorkerRequests::ERequest;
    using EOutput = WorkerRequests::EOutput;

public:
    // Reads the default PIN and the relay server from the configuration.
    explicit usb_handler(QObject *parent = nullptr);
    // With explicit values (the PIN may be empty when none is configured).
    usb_handler(const QString &defaultPin, const TServerAddress &relay, QObject *parent = nullptr);
    ~usb_handler() override;

    // Ends the work in the worker thread: closes the link (both transports, with the close notice)
    // and stops the loop. Posted (queued) by the owner before it stops the thread; a connect in
    // progress gives up at its next stage, or at once when the owner also asked for a
    // disconnection (stop_connection(), safe from any thread).
    Q_INVOKABLE void shutdown();

    bool isConnected() const { return m_connected.load(); }
    int currentStateGroup() const { return m_current_state_group.load(); }
    bool statePolling() const { return m_update_state.load(); }
    bool interruptRequested() const { return m_requests.pending(ERequest::Interrupt); }
    QString defaultPin() const { return m_default_pin; }

signals:
    void device_connected();
    void device_disconnected(bool lost);
    void status_message(QString message);
    // Sent just before a status_message that is a text of the worker's own, with that text
    // untranslated (context "usb_handler"): the window shows it again after a language change.
    void status_source(QString source);
    // A status repeated per parameter, setting or chunk ("Чтение параметра ...", "Передача
    // фрагмента ..."): shown like the others, but it tells nothing of how a job ended.
    void progress_message(QString message);
    void bar_percentage(int percent);
    void pin_request();
    void state_updated();
    void settings_updated();
    void log_data(QByteArray data);
    void device_list(QList<TDeviceToConfigInfo> list);
    void can_info(TCan_boot_inf bootinf);
    void can_upd_fail();
    void device_type_received();
    // A connect started (true) or ended, connected or not (false).
    void connecting(bool inProgress);
    // A job ended (a connect, a transfer, a command...): how, as a value. Emitted after the job's
    // status texts and after the end of the connection it caused.
    void job_finished(TWorkerOutcome outcome);

public slots:
    void main_loop();
    void start_connection(TDeviceToConnect _dev);
    void stop_connection();
    void update_server_param(TServerAddress addr);

    void on_start_add_keys() { m_requests.set(ERequest::AddKeysStart); }
    void on_stop_add_keys() { m_requests.set(ERequest::AddKeysStop); }
    void on_start_add_temp() { m_requests.set(ERequest::AddTempStart); }
    void on_stop_add_temp() { m_requests.set(ERequest::AddTempStop); }
    void on_start_update_state() { m_update_state = 1; }
    void on_stop_update_state() { m_update_state = 0; }
    void on_regular_timer() { m_requests.set(ERequest::RegularTick); }
    void on_current_state_tab_changed(int index) { m_current_state_group = index; }
    void on_get_imei_command() { m_requests.set(ERequest::Imei); }
    void on_download_settings() { m_requests.set(ERequest::SettingsDownload); }
    void on_upload_settings() { m_requests.set(ERequest::SettingsUpload); }
    void on_download_log() { m_requests.set(ERequest::Log); }
    void update_firmware(QString selected_filename);
    void upload_can_fw_to_device(QByteArray filedata);
    void download_can_info() { m_requests.set(ERequest::CanInfo); }
    void on_device_pin(QString pin);
    void on_irq() { m_requests.set(ERequest::Interrupt); }
    void reset_irq() { m_requests.clear(ERequest::Interrupt); }
    void on_device_lost();
    void set_current_language(uint8_t lang) { m_language = lang; }
    // Whether a settings upload reads the settings back to check them (on unless turned off); called
    // in the worker thread.
    void set_verify_settings(bool verify);

    // Counter resets.
    void on_reset_odo() { m_requests.set(ERequest::ResetOdo); }
    void on_reset_tripcounter() { m_requests.set(ERequest::ResetTrip); }
    void on_reset_motohours() { m_requests.set(ERequest::ResetMotohours); }
    void on_reset_traffic1() { m_requests.set(ERequest::ResetTraffic1); }
    void on_reset_traffic2() { m_requests.set(ERequest::ResetTraffic2); }
    void on_reset_traffic3() { m_requests.set(ERequest::ResetTraffic3); }
    void on_reset_traffic4() { m_requests.set(ERequest::ResetTraffic4); }

    // Digital outputs (1 to 5) and extension-unit outputs (1 to 15).
    void on_set_digital_output(int n) { m_requests.setOutput(EOutput::Set, uint8_t(n)); }
    void on_reset_digital_output(int n) { m_requests.setOutput(EOutput::Reset, uint8_t(n)); }
    void on_set_ext_digital_output(int n) { m_requests.setOutput(EOutput::ExtSet, uint8_t(n)); }
    void on_reset_ext_digital_output(int n) { m_requests.setOutput(EOutput::ExtReset, uint8_t(n)); }
    void on_set_digital_output_1() { on_set_digital_output(1); }
    void on_set_digital_output_2() { on_set_digital_output(2); }
    void on_reset_digital_output_1() { on_reset_digital_output(1); }
    void on_reset_digital_output_2() { on_reset_digital_output(2); }
    void on_set_ext_digital_output_1() { on_set_ext_digital_output(1); }
    void on_set_ext_digital_output_2() { on_set_ext_digital_output(2); }
    void on_set_ext_digital_output_3() { on_set_ext_digital_output(3); }
    void on_set_ext_digital_output_4() { on_set_ext_digital_output(4); }
    void on_set_ext_digital_output_5() { on_set_ext_digital_output(5); }
    void on_set_ext_digital_output_6() { on_set_ext_digital_output(6); }
    void on_set_ext_digital_output_7() { on_set_ext_digital_output(7); }
    void on_set_ext_digital_output_8() { on_set_ext_digital_output(8); }
    void on_set_ext_digital_output_9() { on_set_ext_digital_output(9); }
    void on_set_ext_digital_output_10() { on_set_ext_digital_output(10); }
    void on_set_ext_digital_output_11() { on_set_ext_digital_output(11); }
    void on_set_ext_digital_output_12() { on_set_ext_digital_output(12); }
    void on_set_ext_digital_output_13() { on_set_ext_digital_output(13); }
    void on_set_ext_digital_output_14() { on_set_ext_digital_output(14); }
    void on_set_ext_digital_output_15() { on_set_ext_digital_output(15); }
    void on_reset_ext_digital_output_1() { on_reset_ext_digital_output(1); }
    void on_reset_ext_digital_output_2() { on_reset_ext_digital_output(2); }
    void on_reset_ext_digital_output_3() { on_reset_ext_digital_output(3); }
    void on_reset_ext_digital_output_4() { on_reset_ext_digital_output(4); }
    void on_reset_ext_digital_output_5() { on_reset_ext_digital_output(5); }
    void on_reset_ext_digital_output_6() { on_reset_ext_digital_output(6); }
    void on_reset_ext_digital_output_7() { on_reset_ext_digital_output(7); }
    void on_reset_ext_digital_output_8() { on_reset_ext_digital_output(8); }
    void on_reset_ext_digital_output_9() { on_reset_ext_digital_output(9); }
    void on_reset_ext_digital_output_10() { on_reset_ext_digital_output(10); }
    void on_reset_ext_digital_output_11() { on_reset_ext_digital_output(11); }
    void on_reset_ext_digital_output_12() { on_reset_ext_digital_output(12); }
    void on_reset_ext_digital_output_13() { on_reset_ext_digital_output(13); }
    void on_reset_ext_digital_output_14() { on_reset_ext_digital_output(14); }
    void on_reset_ext_digital_output_15() { on_reset_ext_digital_output(15); }

    // Device commands.
    void on_reset_device() { requestCommand(DeviceCommand::Reboot); }
    void on_tofactory() { requestCommand(DeviceCommand::FactoryReset); }
    void on_clean_bb() { requestCommand(DeviceCommand::ClearBlackBox); }
    void on_take_photo() { requestCommand(DeviceCommand::TakePhoto); }
    void on_blinker_flash() { requestCommand(DeviceCommand::BlinkerFlash); }
    void on_close_doors() { requestCommand(DeviceCommand::CloseDoors); }
    void on_open_doors() { requestCommand(DeviceCommand::OpenDoors); }
    void on_open_driverdoor() { requestCommand(DeviceCommand::OpenDriverDoor); }
    void on_HORN() { requestCommand(DeviceCommand::Horn); }
    void on_HOOD() { requestCommand(DeviceCommand::Hood); }
    void on_STOP_ENGINE() { requestCommand(DeviceCommand::StopEngine); }
    void on_START_ENGINE() { requestCommand(DeviceCommand::StartEngine); }
    void on_START_WEBASTO() { requestCommand(DeviceCommand::StartHeater); }
    void on_STOP_WEBASTO() { requestCommand(DeviceCommand::StopHeater); }
    void on_EMULATE_DRIVER_DOOR() { requestCommand(DeviceCommand::EmulateDriverDoor); }
    void on_HORN_AND_BLINK() { requestCommand(DeviceCommand::HornAndBlink); }
    void on_WINDOWS_CLOSING_3S() { requestCommand(DeviceCommand::CloseWindows3s); }
    void on_WINDOWS_CLOSING_7S() { requestCommand(DeviceCommand::CloseWindows7s); }
    void on_WINDOWS_CLOSING_11S() { requestCommand(DeviceCommand::CloseWindows11s); }
    void on_WINDOWS_CLOSING_15S() { requestCommand(DeviceCommand::CloseWindows15s); }
    void on_WINDOWS_CLOSING_19S() { requestCommand(DeviceCommand::CloseWindows19s); }
    void on_WINDOWS_CLOSING_23S() { requestCommand(DeviceCommand::CloseWindows23s); }
    void on_WINDOWS_CLOSING_29S() { requestCommand(DeviceCommand::CloseWindows29s); }
    void on_WINDOWS_OPENING_3S() { requestCommand(DeviceCommand::OpenWindows3s); }
    void on_WINDOWS_OPENING_7S() { requestCommand(DeviceCommand::OpenWindows7s); }
    void on_WINDOWS_OPENING_11S() { requestCommand(DeviceCommand::OpenWindows11s); }
    void on_WINDOWS_OPENING_15S() { requestCommand(DeviceCommand::OpenWindows15s); }
    void on_WINDOWS_OPENING_19S() { requestCommand(DeviceCommand::OpenWindows19s); }
    void on_WINDOWS_OPENING_23S() { requestCommand(DeviceCommand::OpenWindows23s); }
    void on_WINDOWS_OPENING_29S() { requestCommand(DeviceCommand::OpenWindows29s); }
    void on_StartDiag() { requestCommand(DeviceCommand::SelfTest); }

public:
    // Any code of the device command table (others are ignored): a command needs no slot of its own.
    void requestCommand(uint8_t code) { m_requests.setCommand(code); }

private:
    // What else differs between the ways a connection ends (close_link()).
    enum ECloseOption {
        CloseIfOpen = 0,
        // Asked for: close() also resets a link that looks shut (or the relay's list socket).
        CloseEvenIfShut = 1,
        // The relay server reported the tracker gone: nothing to close.
        PeerClosed = 2,
        // A request made while authorizing (a disconnection among them) is still served.
        KeepRequests = 4,
    };

    void connect_step();
    // The IMEI of the tracker connected, read once per connection (empty when it does not answer).
    QString connected_imei();
    // A disconnection or shutdown was asked for while a connect is under way.
    bool connect_abandoned() const;
    // Ends a connect given up: the link closes without a loss being reported.
    void end_abandoned_connect();
    EOutcome authorize();
    void finish(EWorkerJob job, EOutcome outcome) { emit job_finished(TWorkerOutcome{job, outcome}); }
    // Reads the rows of a state group into the state buffer; returns how many were stored. With
    // `obeyInterrupt` false the read runs whole (the device type right after connecting).
    int read_state_group(int group, bool obeyInterrupt = true);
    void read_can_info_step(bool *endPass);
    // Ends the connection: closes the link with the close notice, tells the window (a loss only
    // when there was a connection; an end that is not a loss always) and drops the connection's
    // requests.
    void close_link(bool lost, int options = CloseIfOpen);
    void status(const char *text);
    void status_text(const QString &source); // translated in the worker's context

    WorkerRequests m_requests;
    std::atomic<uint8_t> m_connected{0};
    std::atomic<uint8_t> m_update_state{0};
    std::atomic<uint8_t> m_language{0};
    std::atomic<int32_t> m_current_state_group{0};

    // The PIN and the target are set from the GUI thread (directly or queued) and taken by the
    // connection step under this lock.
    std::mutex m_request_mutex;
    QString m_pin;
    TDeviceToConnect m_requested_target;
    // Used by the worker thread only: what the current connection was made with.
    QString m_connect_pin;
    TDeviceToConnect m_target;

    // Replaced only through queued calls or before their flag is set.
    QString m_firmware_file;
    QString m_imei; // of the tracker connected, once read
    QString m_default_pin;
    QByteArray m_can_firmware;

    CConfiguratorHandlerPort *m_port = nullptr;
    std::unique_ptr<DeviceActions> m_actions;
    std::unique_ptr<TrackerTransfers> m_transfers;
    QTimer *m_loop_timer = nullptr;
    bool m_in_loop = false;
    std::atomic<bool> m_shut_down{false};
    std::atomic<bool> m_connecting{false};
};
