#pragma once

#include "link/TDeviceToConfigInfo.h"
#include "link/TDeviceToConnect.h"
#include "link/TServerAddress.h"
#include "worker/TCan_boot_inf.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>

class CConfiguratorHandlerPort;
class QTimer;

// The worker that performs every exchange with the tracker, in a thread of its own. The window
// asks for work by setting request flags through the slots below (most of them only set a flag
// and may be called directly from the GUI thread); main_loop() serves pending requests in a fixed
// order, one blocking exchange after another. Results go back only as signals.
class usb_handler : public QObject
{
    Q_OBJECT

public:
    // Worker results.
    enum EResult : uint8_t { ResultFailed = 0, ResultDone = 1, ResultCancelled = 2, ResultNoAnswer = 255 };

    // Reads the default PIN and the relay server from the configuration.
    explicit usb_handler(QObject *parent = nullptr);
    // With explicit values (the PIN may be empty when none is configured).
    usb_handler(const QString &defaultPin, const TServerAddress &relay, QObject *parent = nullptr);
    ~usb_handler() override;

    // Ends the work in the worker thread: closes the link with the close notice and stops the
    // loop. Called (queued, blocking) by the owner before it stops the thread.
    Q_INVOKABLE void shutdown();

    bool isConnected() const { return m_connected.load(); }
    int currentStateGroup() const { return m_current_state_group.load(); }
    bool statePolling() const { return m_update_state.load(); }
    bool interruptRequested() const { return m_irq.load(); }
    QString defaultPin() const { return m_default_pin; }

signals:
    void device_connected();
    void device_disconnected(bool lost);
    void status_message(QString message);
    void bar_percentage(int percent);
    void pin_request();
    void state_updated();
    void settings_updated();
    void log_data(QByteArray data);
    void device_list(QList<TDeviceToConfigInfo> list);
    void can_info(TCan_boot_inf bootinf);
    void can_upd_fail();
    void device_type_received();

public slots:
    void main_loop();
    void start_connection(TDeviceToConnect _dev);
    void stop_connection();
    void update_server_param(TServerAddress addr);

    void on_start_add_keys() { m_add_keys_start = 1; }
    void on_stop_add_keys() { m_add_keys_stop = 1; }
    void on_start_add_temp() { m_add_temp_start = 1; }
    void on_stop_add_temp() { m_add_temp_stop = 1; }
    void on_start_update_state() { m_update_state = 1; }
    void on_stop_update_state() { m_update_state = 0; }
    void on_regular_timer() { m_regular_tick = 1; }
    void on_current_state_tab_changed(int index) { m_current_state_group = index; }
    void on_get_imei_command() { m_imei_request = 1; }
    void on_download_settings() { m_settings_download = 1; }
    void on_upload_settings() { m_settings_upload = 1; }
    void on_download_log() { m_log_request = 1; }
    void update_firmware(QString selected_filename);
    void upload_can_fw_to_device(QByteArray filedata);
    void download_can_info() { m_can_info_request = 1; }
    void on_device_pin(QString pin);
    void on_irq() { m_irq = 1; }
    void reset_irq() { m_irq = 0; }
    void on_device_lost();
    void set_current_language(uint8_t lang) { m_language = lang; }

    // Counter resets.
    void on_reset_odo() { m_reset_odo = 1; }
    void on_reset_tripcounter() { m_reset_trip = 1; }
    void on_reset_motohours() { m_reset_motohours = 1; }
    void on_reset_traffic1() { m_reset_traffic[0] = 1; }
    void on_reset_traffic2() { m_reset_traffic[1] = 1; }
    void on_reset_traffic3() { m_reset_traffic[2] = 1; }
    void on_reset_traffic4() { m_reset_traffic[3] = 1; }

    // Digital outputs (1 to 5) and extension-unit outputs (1 to 15).
    void on_set_digital_output(int n) { m_output_set = uint8_t(n); }
    void on_reset_digital_output(int n) { m_output_reset = uint8_t(n); }
    void on_set_ext_digital_output(int n) { m_ext_output_set = uint8_t(n); }
    void on_reset_ext_digital_output(int n) { m_ext_output_reset = uint8_t(n); }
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
    void on_reset_device() { requestCommand(1); }
    void on_tofactory() { requestCommand(5); }
    void on_clean_bb() { requestCommand(6); }
    void on_take_photo() { requestCommand(8); }
    void on_blinker_flash() { requestCommand(9); }
    void on_close_doors() { requestCommand(10); }
    void on_open_doors() { requestCommand(11); }
    void on_open_driverdoor() { requestCommand(12); }
    void on_HORN() { requestCommand(13); }
    void on_HOOD() { requestCommand(14); }
    void on_STOP_ENGINE() { requestCommand(15); }
    void on_START_ENGINE() { requestCommand(16); }
    void on_START_WEBASTO() { requestCommand(17); }
    void on_STOP_WEBASTO() { requestCommand(18); }
    void on_EMULATE_DRIVER_DOOR() { requestCommand(19); }
    void on_HORN_AND_BLINK() { requestCommand(20); }
    void on_WINDOWS_CLOSING_3S() { requestCommand(21); }
    void on_WINDOWS_CLOSING_7S() { requestCommand(22); }
    void on_WINDOWS_CLOSING_11S() { requestCommand(23); }
    void on_WINDOWS_CLOSING_15S() { requestCommand(24); }
    void on_WINDOWS_CLOSING_19S() { requestCommand(25); }
    void on_WINDOWS_CLOSING_23S() { requestCommand(26); }
    void on_WINDOWS_CLOSING_29S() { requestCommand(27); }
    void on_WINDOWS_OPENING_3S() { requestCommand(28); }
    void on_WINDOWS_OPENING_7S() { requestCommand(29); }
    void on_WINDOWS_OPENING_11S() { requestCommand(30); }
    void on_WINDOWS_OPENING_15S() { requestCommand(31); }
    void on_WINDOWS_OPENING_19S() { requestCommand(32); }
    void on_WINDOWS_OPENING_23S() { requestCommand(33); }
    void on_WINDOWS_OPENING_29S() { requestCommand(34); }
    void on_StartDiag() { requestCommand(35); }

public:
    // Device command codes 0..35 each have a request flag.
    static constexpr int kCommandCodes = 36;
    void requestCommand(uint8_t code);
    bool commandRequested(uint8_t code) const;

    // Exchanges, public for the tests that drive them one by one (in the worker thread).
    // Returns the number of rows whose value was stored.
    int read_state_group(int group);
    uint8_t read_setting(uint16_t id, uint16_t subid, uint16_t requestId);
    uint8_t write_setting(uint16_t id, uint16_t subid, uint32_t requestId);
    uint8_t send_command(uint8_t code);
    uint8_t authorize();

    // Link timeouts (milliseconds) of one answer and of one file block.
    static uint32_t answerTimeout();
    static uint32_t fileBlockTimeout();

private:
    // Transfers; each returns a worker result.
    uint8_t upload_settings_file();
    uint8_t upload_firmware();
    uint8_t upload_can_firmware();
    uint8_t download_settings_file();
    uint8_t download_log_file();

    void connect_step();
    void read_can_info_step(bool *endPass);
    void serve_counters();
    void serve_commands();
    void serve_outputs();
    void learning_mode(uint16_t modeSetting, bool on, uint16_t slotSetting, int slotCount);
    void disconnect_after_command();
    void lose_connection();
    void clear_requests();
    class FileTransfer transfer();
    bool configured_mac_key(struct TMacKey *key);
    void status(const char *text);
    void status_text(const QString &source); // translated in the worker's context
    QByteArray read_request(uint32_t requestId, uint16_t id, uint16_t subid) const;
    bool exchange(const QByteArray &frame, uint32_t timeoutMs, QByteArray *answer);
    static bool validate_answer(const QByteArray &answer, uint32_t requestId);

    // Request flags and numbers, written by the GUI thread and read here.
    std::atomic<uint8_t> m_connected{0};
    std::atomic<uint8_t> m_update_state{0};
    std::atomic<uint8_t> m_connect_request{0};
    std::atomic<uint8_t> m_disconnect_request{0};
    std::atomic<uint8_t> m_add_keys_start{0}, m_add_keys_stop{0};
    std::atomic<uint8_t> m_add_temp_start{0}, m_add_temp_stop{0};
    std::atomic<uint8_t> m_firmware_request{0};
    std::atomic<uint8_t> m_regular_tick{0};
    std::atomic<uint8_t> m_settings_download{0};
    std::atomic<uint8_t> m_settings_upload{0};
    std::atomic<uint8_t> m_log_request{0};
    std::atomic<uint8_t> m_reset_odo{0}, m_reset_trip{0}, m_reset_motohours{0};
    std::atomic<uint8_t> m_reset_traffic[4] = {{0}, {0}, {0}, {0}};
    std::atomic<uint8_t> m_can_fw_request{0};
    std::atomic<uint8_t> m_can_info_request{0};
    std::atomic<uint8_t> m_commands[kCommandCodes] = {};
    std::atomic<uint8_t> m_irq{0};
    std::atomic<uint8_t> m_imei_request{0};
    std::atomic<uint8_t> m_output_set{0}, m_output_reset{0};
    std::atomic<uint8_t> m_ext_output_set{0}, m_ext_output_reset{0};
    std::atomic<uint8_t> m_language{0};
    std::atomic<int32_t> m_current_state_group{0};

    // The PIN and the target are set from the GUI thread (directly or queued) and taken by the
    // connection step under this lock.
    QMutex m_request_mutex;
    QString m_pin;
    TDeviceToConnect m_requested_target;
    // Used by the worker thread only: what the current connection was made with.
    QString m_connect_pin;
    TDeviceToConnect m_target;

    // Replaced only through queued calls or before their flag is set.
    QString m_firmware_file;
    QString m_refusal; // why a firmware file was not sent
    QString m_default_pin;
    QByteArray m_can_firmware;

    CConfiguratorHandlerPort *m_port = nullptr;
    QTimer *m_loop_timer = nullptr;
    bool m_in_loop = false;
    bool m_shut_down = false;
};
