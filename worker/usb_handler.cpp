#include "worker/usb_handler.h"

#include "link/CConfiguratorHandlerPort.h"
#include "link/Frame.h"
#include "link/LinkTimeouts.h"
#include "model/Configuration.h"
#include "model/PayloadMac.h"
#include "model/SettingRecords.h"
#include "model/SettingsPayload.h"
#include "model/DeviceProfileStore.h"
#include "model/SettingMap.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"
#include "worker/DeviceCommands.h"
#include "worker/FileTransfer.h"
#include "worker/WorkerLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

namespace {

constexpr uint8_t kCommandWrite = 2;
constexpr uint8_t kCommandRead = 3;
constexpr uint32_t kCommandRequestId = 1;
constexpr uint16_t kProtocolVersionId = 12;
constexpr int kDeviceTypeGroup = 9;
constexpr int kCanInfoGroup = 8;
constexpr int kImeiGroup = 0;
constexpr uint16_t kCanBootInfoId = 2998;
constexpr uint16_t kKeyLearningSetting = 3369;
constexpr uint16_t kSensorLearningSetting = 3368;
constexpr uint16_t kKeySlotsSetting = 3254;
constexpr uint16_t kSensorSlotsSetting = 3356;
constexpr uint16_t kFirstOutputId = 1060;
constexpr uint16_t kFirstExtOutputId = 1340;
constexpr int kMaxOutput = 5;
constexpr int kMaxExtOutput = 15;
constexpr qint64 kMaxSettingsBase = 4 * 1024 * 1024;
constexpr qint64 kMaxLog = 64 * 1024 * 1024;

bool isValidPin(const QString &pin)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{4}$"));
    return digits.match(pin).hasMatch();
}

TServerAddress configuredRelay(const Configuration &config)
{
    const auto relay = config.relayServer();
    if (!relay.ok())
        return TServerAddress{};
    return TServerAddress{relay.value->host, relay.value->port};
}

QString configuredPin(const Configuration &config)
{
    const auto pin = config.defaultPin();
    return pin.ok() ? *pin.value : QString();
}

} // namespace

usb_handler::usb_handler(QObject *parent)
    : usb_handler(configuredPin(Configuration()), configuredRelay(Configuration()), parent)
{
}

usb_handler::usb_handler(const QString &defaultPin, const TServerAddress &relay, QObject *parent)
    : QObject(parent)
    , m_pin(isValidPin(defaultPin) ? defaultPin : QString())
    , m_default_pin(m_pin)
{
    m_port = new CConfiguratorHandlerPort(this, relay);
    connect(m_port, &CConfiguratorHandlerPort::device_lost, this, &usb_handler::on_device_lost);
    // The loop timer lives with the worker, so a long exchange does not pile up loop calls.
    m_loop_timer = new QTimer(this);
    m_loop_timer->setInterval(5);
    connect(m_loop_timer, &QTimer::timeout, this, &usb_handler::main_loop);
}

usb_handler::~usb_handler() = default;

uint32_t usb_handler::answerTimeout()
{
    return LinkTimeouts::ms(LinkTimeouts::kTrackerAnswer);
}

uint32_t usb_handler::fileBlockTimeout()
{
    return LinkTimeouts::ms(LinkTimeouts::kFileBlock);
}

// ---------------------------------------------------------------------------------------------
// Slots that carry data

void usb_handler::start_connection(TDeviceToConnect _dev)
{
    {
        QMutexLocker lock(&m_request_mutex);
        m_requested_target = _dev;
    }
    m_connect_request = 1;
}

void usb_handler::stop_connection()
{
    m_disconnect_request = 1;
}

void usb_handler::update_firmware(QString selected_filename)
{
    m_firmware_file = selected_filename;
    m_firmware_request = 1;
}

void usb_handler::upload_can_fw_to_device(QByteArray filedata)
{
    m_can_firmware = filedata;
    m_can_fw_request = 1;
}

void usb_handler::on_device_pin(QString pin)
{
    if (!isValidPin(pin)) {
        qCDebug(lcWorker) << "PIN refused: four digits are needed";
        return;
    }
    QMutexLocker lock(&m_request_mutex);
    m_pin = pin;
}

void usb_handler::on_device_lost()
{
    if (m_connected)
        emit device_disconnected(true);
    m_connected = 0;
    clear_requests();
}

void usb_handler::update_server_param(TServerAddress addr)
{
    if (m_port->updateServerParameters(addr))
        emit device_list(m_port->getServerDeviceList());
    else
        status("Невозможно соединиться с сервером");
}

void usb_handler::requestCommand(uint8_t code)
{
    if (code < kCommandCodes)
        m_commands[code] = 1;
}

bool usb_handler::commandRequested(uint8_t code) const
{
    return code < kCommandCodes && m_commands[code].load();
}

void usb_handler::shutdown()
{
    m_shut_down = true;
    m_loop_timer->stop();
    if (m_port->isOpen())
        m_port->close(true);
    m_connected = 0;
    clear_requests();
}

// ---------------------------------------------------------------------------------------------
// The loop

void usb_handler::main_loop()
{
    if (m_shut_down || m_in_loop)
        return;
    if (!m_loop_timer->isActive())
        m_loop_timer->start();
    m_in_loop = true;

    // 1. Disconnection.
    if (m_disconnect_request) {
        m_port->close(true);
        emit device_disconnected(false);
        m_connected = 0;
        m_disconnect_request = 0;
        clear_requests();
        status("Устройство отключено");
        emit bar_percentage(0);
        m_in_loop = false;
        return;
    }

    if (!m_connected) {
        if (m_connect_request)
            connect_step();
        m_in_loop = false;
        return;
    }

    // 3. State polling.
    if (m_update_state && m_regular_tick) {
        m_regular_tick = 0;
        read_state_group(m_current_state_group);
        emit state_updated();
        if (m_connected)
            status("Устройство подключено");
    }
    // 4, 5. Settings transfers.
    if (m_settings_download && m_connected) {
        status("Загрузка настроек");
        download_settings_file();
        m_settings_download = 0;
        if (!m_disconnect_request && m_connected)
            m_can_info_request = 1;
    }
    if (m_settings_upload && m_connected) {
        status("Передача настроек");
        upload_settings_file();
        m_settings_upload = 0;
    }
    // 6 to 9. 1-Wire learning modes.
    if (m_add_keys_start && m_connected) {
        m_add_keys_start = 0;
        learning_mode(kKeyLearningSetting, true, 0, 0);
    }
    if (m_add_keys_stop && m_connected) {
        m_add_keys_stop = 0;
        learning_mode(kKeyLearningSetting, false, kKeySlotsSetting, current_device_profile().onewire_keys);
    }
    if (m_add_temp_start && m_connected) {
        m_add_temp_start = 0;
        learning_mode(kSensorLearningSetting, true, 0, 0);
    }
    if (m_add_temp_stop && m_connected) {
        m_add_temp_stop = 0;
        learning_mode(kSensorLearningSetting, false, kSensorSlotsSetting,
                      current_device_profile().onewire_temp_sensors);
    }
    // 10. Firmware.
    if (m_firmware_request && m_connected) {
        m_firmware_request = 0;
        const uint8_t r = upload_firmware();
        if (r == ResultDone) {
            status("Прошивка успешно загружена - устройство отключено");
            disconnect_after_command();
        } else if (r == ResultCancelled) {
            status("Передача прошивки отменена");
        } else {
            status_text(QStringLiteral("Ошибка загрузки прошивки"));
            if (!m_refusal.isEmpty())
                emit status_message(m_refusal);
        }
    }
    // 11. Log.
    if (m_log_request && m_connected) {
        m_log_request = 0;
        m_irq = 0;
        const uint8_t r = download_log_file();
        if (r == ResultDone) {
            status("LOG файл успешно загружен");
        } else if (r == ResultCancelled) {
            status("Загрузка LOG-файла отменена");
        } else {
            status("Ошибка загрузки LOG-файла");
            lose_connection();
        }
    }
    // 12 to 16. Counter resets and device commands.
    serve_counters();
    serve_commands();
    // 17. CAN-processor firmware.
    if (m_can_fw_request && m_connected) {
        m_can_fw_request = 0;
        upload_can_firmware();
    }
    // 18. CAN-processor information.
    if (m_can_info_request && m_connected) {
        bool endPass = false;
        read_can_info_step(&endPass);
        if (endPass) {
            m_in_loop = false;
            return;
        }
    }
    // 19. Outputs.
    serve_outputs();
    // 20. IMEI.
    if (m_imei_request && m_connected) {
        m_imei_request = 0;
        read_state_group(kImeiGroup);
    }
    m_in_loop = false;
}

void usb_handler::connect_step()
{
    // A PIN entered in the prompt arrives as a queued call posted just before the connect request
    // was set: take it before the PIN is sent.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    m_connect_request = 0;
    clear_requests(); // nothing asked of an earlier tracker is served to this one
    {
        QMutexLocker lock(&m_request_mutex);
        m_target = m_requested_target;
        m_connect_pin = m_pin;
    }
    status("Поиск устройства");
    switch (m_port->findDevice(m_target)) {
    case CONNECT_OK:
        status("Устройство найдено, авторизация");
        if (authorize() != ResultDone) {
            status("Ошибка авторизации");
            return;
        }
        m_connected = 1;
        m_disconnect_request = 0;
        emit device_connected();
        m_irq = 0;
        if (read_state_group(kDeviceTypeGroup) == 1 && m_connected) {
            emit device_type_received();
            status("Устройство подключено");
        } else {
            // Pages must never be built for a type that was not read.
            qCDebug(lcWorker) << "Device type not received";
            lose_connection();
            status("Ошибка подключения");
        }
        return;
    case CONNECT_NOT_FOUND:
        status("Устройство не найдено");
        return;
    case CONNECT_BUSY:
        status("Устройство занято другим конфигуратором");
        return;
    default:
        status("Ошибка подключения");
        return;
    }
}

uint8_t usb_handler::authorize()
{
    if (!isValidPin(m_connect_pin)) {
        // No PIN was configured (or a wrong one): nothing is sent.
        status_text(Configuration().defaultPin().error);
        m_port->close(true);
        return ResultFailed;
    }
    m_port->write(Frame::build(Frame::Pin, m_connect_pin.toLatin1()));
    if (!m_port->waitForReadyRead(answerTimeout())) {
        if (m_port->isOpen())
            m_port->close(true);
        if (m_connected)
            emit device_disconnected(true);
        m_connected = 0;
        status("Устройство не отвечает");
        return ResultNoAnswer;
    }
    const QByteArray answer = m_port->readAll();
    if (Frame::payloadLength(answer) < 1) {
        qCDebug(lcWorker) << "PIN answer without a result";
        m_port->close(true);
        return ResultFailed;
    }
    if (answer.at(3) == 0) {
        m_port->close(true);
        status("Введен неверный пин-код");
        emit pin_request();
        return ResultFailed;
    }
    return ResultDone;
}

// ---------------------------------------------------------------------------------------------
// Reads

QByteArray usb_handler::read_request(uint32_t requestId, uint16_t id, uint16_t subid) const
{
    QByteArray data;
    Frame::appendU16(data, id);
    Frame::appendU16(data, subid);
    return Frame::request(requestId, kCommandRead, data);
}

int usb_handler::read_state_group(int group)
{
    int first = 0;
    int last = -1;
    if (!state_group_rows(group, &first, &last)) {
        qCDebug(lcWorker) << "No state group" << group;
        return 0;
    }
    int stored = 0;
    for (int r = first; r <= last; ++r) {
        const TStateParam &row = state_params[r];
        qCDebug(lcWorker) << "Read parameter" << row.id;
        if (m_irq) {
            m_irq = 0;
            qCDebug(lcWorker) << "Cancelled";
            break;
        }
        if (row.id == kProtocolVersionId)
            continue;
        status_text(QCoreApplication::translate("usb_handler", "Чтение параметра ") + row.name(m_language));
        if (last > first)
            emit bar_percentage(int(100.0 / double(last - first) * double(r - first)));

        QByteArray answer;
        if (!exchange(read_request(uint32_t(r), row.id, 0), answerTimeout(), &answer)) {
            lose_connection();
            break;
        }
        if (!validate_answer(answer, uint32_t(r)))
            continue;
        if (answer.size() < 12 + Frame::kOverhead - 3) {
            qCDebug(lcWorker) << "Recv short answer" << answer.size();
            continue;
        }
        const uint16_t id = Frame::u16(answer, 9);
        const int size = uint8_t(answer.at(11));
        if (id != row.id) {
            qCDebug(lcWorker) << "Recv wrong parameter ID" << id;
            continue;
        }
        if (size != row.size) {
            qCDebug(lcWorker) << "Recv wrong parameter size" << size << "Must be" << row.size;
            continue;
        }
        if (Frame::payloadLength(answer) < 9 + size) {
            qCDebug(lcWorker) << "Recv short answer" << answer.size();
            continue;
        }
        if (state_buffer().store(r, answer.mid(12, size)))
            ++stored;
        qCDebug(lcWorker) << "Parameter sucessfuly received" << row.id;
        if (m_target.via_server)
            emit state_updated();
    }
    emit bar_percentage(0);
    return stored;
}

uint8_t usb_handler::read_setting(uint16_t id, uint16_t subid, uint16_t requestId)
{
    const TSettingPlace place = resolve_setting(id, subid);
    qCDebug(lcWorker) << "Read parameter" << id;
    status_text(QCoreApplication::translate("usb_handler", "Чтение параметра ") + QString::number(id));
    if (!place.exists()) {
        qCDebug(lcWorker) << "No setting" << id << subid << "on this device type";
        return ResultFailed;
    }
    QByteArray answer;
    if (!exchange(read_request(requestId, id, subid), answerTimeout(), &answer))
        return ResultNoAnswer;
    if (!validate_answer(answer, requestId))
        return ResultFailed;
    if (Frame::payloadLength(answer) < 9) {
        qCDebug(lcWorker) << "Recv short answer" << answer.size();
        return ResultFailed;
    }
    const uint16_t gotId = Frame::u16(answer, 9);
    const int size = uint8_t(answer.at(11));
    if (gotId != id) {
        qCDebug(lcWorker) << "Recv wrong setting ID" << gotId;
        return ResultFailed;
    }
    if (size != place.size || Frame::payloadLength(answer) < 9 + size) {
        qCDebug(lcWorker) << "Recv wrong setting size" << size << "Must be" << place.size;
        return ResultFailed;
    }
    ::write_setting(place, answer.mid(12, size));
    qCDebug(lcWorker) << "Setting sucessfuly received" << id;
    return ResultDone;
}

void usb_handler::read_can_info_step(bool *endPass)
{
    if (!current_device_profile().has_can)
        return; // stays pending and costs nothing
    m_can_info_request = 0;
    state_buffer().storeById(kCanBootInfoId, QByteArray(TCan_boot_inf::kSize, '\0'));
    const uint8_t irq = m_irq.exchange(0);
    read_state_group(kCanInfoGroup);
    m_irq = irq;
    const QByteArray value = state_buffer().valueById(kCanBootInfoId);
    TCan_boot_inf info;
    if (value.size() == TCan_boot_inf::kSize)
        std::copy(value.begin(), value.end(), info.bytes.begin());
    if (!info.present()) {
        status("Ошибка получения информации о CAN процессоре");
        *endPass = true;
        return;
    }
    emit can_info(info);
}

// ---------------------------------------------------------------------------------------------
// Writes and commands

uint8_t usb_handler::write_setting(uint16_t id, uint16_t subid, uint32_t requestId)
{
    const TSettingPlace place = resolve_setting(id, subid);
    if (!place.exists()) {
        // Nothing to send for a setting this device type does not have.
        qCDebug(lcWorker) << "No setting" << id << subid << "on this device type: nothing sent";
        return ResultFailed;
    }
    qCDebug(lcWorker) << "Send parameter" << id;
    status_text(QCoreApplication::translate("usb_handler", "Передача параметра ") + QString::number(id));
    QByteArray data;
    Frame::appendU16(data, id);
    Frame::appendU16(data, subid);
    data.append(char(place.size));
    data.append(::read_setting(place));
    QByteArray answer;
    if (!exchange(Frame::request(requestId, kCommandWrite, data), answerTimeout(), &answer))
        return ResultNoAnswer;
    if (!validate_answer(answer, requestId))
        return ResultFailed;
    qCDebug(lcWorker) << "Setting sucessfuly sended" << id;
    return ResultDone;
}

uint8_t usb_handler::send_command(uint8_t code)
{
    qCDebug(lcWorker) << "Send command";
    status("Отправка команды");
    QByteArray answer;
    if (!exchange(Frame::request(kCommandRequestId, code), answerTimeout(), &answer))
        return ResultNoAnswer;
    if (!validate_answer(answer, kCommandRequestId))
        return ResultFailed;
    qCDebug(lcWorker) << "Setting sucessfuly sended";
    return ResultDone;
}

void usb_handler::serve_counters()
{
    struct Counter {
        std::atomic<uint8_t> *flag;
        uint16_t ids[2];
    };
    const Counter counters[] = {
        {&m_reset_odo, {113, 0}},          {&m_reset_trip, {115, 0}},         {&m_reset_motohours, {1258, 0}},
        {&m_reset_traffic[0], {2008, 2012}}, {&m_reset_traffic[1], {2009, 2013}}, {&m_reset_traffic[2], {2010, 2014}},
        {&m_reset_traffic[3], {2011, 2015}},
    };
    for (const Counter &c : counters) {
        if (!*c.flag || !m_connected)
            continue;
        *c.flag = 0;
        for (uint16_t id : c.ids) {
            if (id == 0)
                continue;
            const TSettingPlace place = resolve_setting(id, 0);
            if (place.exists())
                ::write_setting(place, QByteArray(place.size, '\0'));
            write_setting(id, 0, 0);
        }
    }
}

void usb_handler::serve_commands()
{
    const uint8_t restarting[] = {DeviceCommands::Reboot, DeviceCommands::ClearBlackBox, DeviceCommands::FactoryReset};
    const char *restartText[] = {
        "Отправлена команда на перезагрузку устройства - устройство отключено",
        "Отправлена команда на очистку черного ящика - устройство отключено",
        "Отправлена команда на сброс к заводским настройкам - устройство отключено",
    };
    for (int i = 0; i < 3; ++i) {
        const uint8_t code = restarting[i];
        if (!m_commands[code] || !m_connected)
            continue;
        m_commands[code] = 0;
        if (send_command(code) == ResultDone) {
            status(restartText[i]);
            disconnect_after_command();
        }
    }
    int count = 0;
    const TDeviceCommand *named = DeviceCommands::named(&count);
    for (int i = 0; i < count; ++i) {
        const TDeviceCommand &c = named[i];
        if (!m_commands[c.code] || !m_connected)
            continue;
        m_commands[c.code] = 0;
        const uint8_t r = send_command(c.code);
        status_text(r == ResultDone ? DeviceCommands::successText(c) : DeviceCommands::errorText(c));
    }
}

void usb_handler::serve_outputs()
{
    struct Output {
        std::atomic<uint8_t> *number;
        uint16_t firstId;
        int max;
        char value;
    };
    const Output outputs[] = {
        {&m_output_set, kFirstOutputId, kMaxOutput, 1},
        {&m_output_reset, kFirstOutputId, kMaxOutput, 0},
        {&m_ext_output_set, kFirstExtOutputId, kMaxExtOutput, 1},
        {&m_ext_output_reset, kFirstExtOutputId, kMaxExtOutput, 0},
    };
    for (const Output &o : outputs) {
        const int n = o.number->load();
        if (n == 0 || !m_connected)
            continue;
        *o.number = 0;
        if (n > o.max)
            continue;
        const uint16_t id = uint16_t(o.firstId + n);
        const TSettingPlace place = resolve_setting(id, 0);
        if (place.exists())
            ::write_setting(place, QByteArray(1, o.value) + QByteArray(place.size - 1, '\0'));
        write_setting(id, 0, 0);
    }
}

void usb_handler::learning_mode(uint16_t modeSetting, bool on, uint16_t slotSetting, int slotCount)
{
    const TSettingPlace place = resolve_setting(modeSetting, 0);
    if (place.exists())
        ::write_setting(place, QByteArray(1, on ? 1 : 0) + QByteArray(place.size - 1, '\0'));
    write_setting(modeSetting, 0, 0);
    if (on)
        return;
    for (int i = 0; i < slotCount && m_connected; ++i)
        read_setting(slotSetting, uint16_t(i), uint16_t(i));
    emit settings_updated();
}

// ---------------------------------------------------------------------------------------------
// Transfers

FileTransfer usb_handler::transfer()
{
    FileTransfer::Hooks hooks;
    hooks.disconnectRequested = [this] { return m_disconnect_request.load() != 0; };
    hooks.takeInterrupt = [this] { return m_irq.exchange(0) != 0; };
    hooks.progress = [this](int p) { emit bar_percentage(p); };
    hooks.chunkStatus = [this](int n, int count) {
        emit status_message(tr("Передача фрагмента ") + QString::number(n) + tr(" из ") + QString::number(count));
    };
    hooks.block = [this](const QByteArray &data) { emit log_data(data); };
    return FileTransfer(m_port, hooks, answerTimeout(), fileBlockTimeout());
}

bool usb_handler::configured_mac_key(TMacKey *key)
{
    const auto value = Configuration().macKey();
    if (!value.ok()) {
        status_text(value.error);
        return false;
    }
    *key = *value.value;
    return true;
}

uint8_t usb_handler::upload_settings_file()
{
    TMacKey key;
    if (!configured_mac_key(&key))
        return ResultFailed; // nothing was sent: the connection stays
    QString error;
    const QByteArray payload = SettingsPayload::build(key, &error);
    if (payload.isEmpty()) {
        status_text(error);
        return ResultFailed;
    }
    const uint8_t r = transfer().send("SETTINGS", payload);
    if (r == ResultDone) {
        status("Настройки переданы");
    } else if (r == ResultCancelled) {
        status("Передача настроек отменена");
    } else {
        status("Ошибка передачи настроек");
        lose_connection();
    }
    return r;
}

uint8_t usb_handler::upload_firmware()
{
    m_refusal.clear();
    QFile file(m_firmware_file);
    if (!file.exists()) {
        qCDebug(lcWorker) << "File not found";
        status("Файл не найден");
        return ResultFailed;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcWorker) << "Error file opening";
        status("Ошибка открытия файла");
        return ResultFailed;
    }
    if (file.size() == 0 || file.size() > FileTransfer::kMaxUpload) {
        m_refusal = file.size() == 0 ? tr("Файл прошивки пуст") : tr("Файл прошивки слишком велик");
        return ResultFailed;
    }
    const QByteArray contents = file.readAll();
    file.close();
    if (contents.size() != file.size()) {
        status("Ошибка открытия файла");
        return ResultFailed;
    }
    return transfer().send("FIRMWARE", contents);
}

uint8_t usb_handler::upload_can_firmware()
{
    TMacKey key;
    uint8_t r = ResultFailed;
    if (configured_mac_key(&key)) {
        if (m_can_firmware.isEmpty() || m_can_firmware.size() + 24 > FileTransfer::kMaxUpload)
            qCDebug(lcWorker) << "CAN firmware of" << m_can_firmware.size() << "bytes cannot be sent";
        else
            r = transfer().send("CANPRO", PayloadMac::canFirmwarePayload(m_can_firmware, key));
    }
    if (r == ResultDone) {
        status("ПО CAN-процессора передано на устройство");
    } else if (r == ResultCancelled) {
        status("Передача ПО отменена");
    } else {
        status("Ошибка передачи ПО на устройство");
        emit can_upd_fail();
        m_can_info_request = 0; // no information step in this pass
    }
    return r;
}

uint8_t usb_handler::download_settings_file()
{
    QByteArray base;
    const int block = m_target.via_server ? FileTransfer::kRelayBlock : FileTransfer::kSerialBlock;
    const uint8_t r = transfer().download("BASE", block, kMaxSettingsBase, &base);
    if (r == ResultFailed) {
        qCDebug(lcWorker) << "Error downloading settings";
        status("Ошибка загрузк настроек");
        lose_connection();
        return r;
    }
    if (r == ResultCancelled) {
        status("Загрузка настроек отменена");
        return r;
    }
    // The whole base is there: apply it in one step, so the window never sees half of it.
    SettingRecords::apply(base, current_device_profile(), ERecordSource::SettingsBase);
    emit bar_percentage(0);
    status("Настройки загружены");
    emit settings_updated();
    return r;
}

uint8_t usb_handler::download_log_file()
{
    status("Загрузка LOG-файла");
    QByteArray log;
    const int block = m_target.via_server ? FileTransfer::kRelayBlock : FileTransfer::kSerialBlock;
    return transfer().download("LOG", block, kMaxLog, &log);
}

// ---------------------------------------------------------------------------------------------

bool usb_handler::exchange(const QByteArray &frame, uint32_t timeoutMs, QByteArray *answer)
{
    if (m_port->isOpen())
        m_port->write(frame);
    if (!m_port->waitForReadyRead(timeoutMs))
        return false;
    *answer = m_port->readAll();
    return true;
}

bool usb_handler::validate_answer(const QByteArray &answer, uint32_t requestId)
{
    const uint8_t type = Frame::type(answer);
    if (type != Frame::Answer) {
        qCDebug(lcWorker) << "Recv wrong message type" << type;
        return false;
    }
    if (Frame::payloadLength(answer) < 6) {
        qCDebug(lcWorker) << "Recv short answer" << answer.size();
        return false;
    }
    const uint32_t id = Frame::u32(answer, 3);
    if (id != requestId) {
        qCDebug(lcWorker) << "Recv wrong UUID" << id;
        return false;
    }
    const uint8_t result = uint8_t(answer.at(7));
    if (result != 1) {
        qCDebug(lcWorker) << "Recv error code" << result;
        return false;
    }
    return true;
}

void usb_handler::disconnect_after_command()
{
    if (m_port->isOpen())
        m_port->close(true);
    emit device_disconnected(false);
    m_connected = 0;
    clear_requests();
}

void usb_handler::lose_connection()
{
    if (m_port->isOpen())
        m_port->close(true);
    if (m_connected)
        emit device_disconnected(true);
    m_connected = 0;
    clear_requests();
}

void usb_handler::clear_requests()
{
    for (std::atomic<uint8_t> *flag :
         {&m_disconnect_request, &m_add_keys_start, &m_add_keys_stop, &m_add_temp_start, &m_add_temp_stop,
          &m_firmware_request, &m_settings_download, &m_settings_upload, &m_log_request, &m_reset_odo, &m_reset_trip,
          &m_reset_motohours, &m_reset_traffic[0], &m_reset_traffic[1], &m_reset_traffic[2], &m_reset_traffic[3],
          &m_can_fw_request, &m_can_info_request, &m_irq, &m_imei_request, &m_output_set, &m_output_reset,
          &m_ext_output_set, &m_ext_output_reset})
        *flag = 0;
    for (std::atomic<uint8_t> &c : m_commands)
        c = 0;
}

void usb_handler::status(const char *text)
{
    emit status_message(tr(text));
}

void usb_handler::status_text(const QString &source)
{
    emit status_message(QCoreApplication::translate("usb_handler", source.toUtf8().constData()));
}
