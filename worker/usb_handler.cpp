/*
 * Runs the worker's side of a tracker connection: most slots only record what is wanted, and
 * main_loop serves it pass by pass on the worker's own timer. A pass handles a disconnection
 * first, then a connect, and on a live connection the remaining jobs in a fixed order. The jobs
 * block, and one of them may close the link, so later steps check m_connected again. close_link is
 * the usual end of a connection: it resets what was known of the tracker and, unless told
 * otherwise, drops the connection's requests. Progress and results leave as signals.
 */
#include "worker/usb_handler.h"

#include "link/CConfiguratorHandlerPort.h"
#include "link/Frame.h"
#include "model/Configuration.h"
#include "model/DeviceProfileStore.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"
#include "worker/DeviceActions.h"
#include "worker/EWorkerResult.h"
#include "worker/TrackerExchange.h"
#include "worker/TrackerTransfers.h"
#include "worker/WorkerLog.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

constexpr uint16_t kProtocolVersionId = 12;
constexpr uint16_t kCanBootInfoId = 2998;
constexpr int kPinVerdictAt = 3; // the PIN answer's one payload byte: 0 rejected

// Without a usable relay setting a default-constructed address is returned, and the error is not
// reported here.
TServerAddress configuredRelay(const Configuration &config)
{
    const auto relay = config.relayServer();
    if (!relay.ok())
        return TServerAddress{};
    return *relay.value;
}

// An empty string stands for no PIN; authorize() then asks the user for one instead of sending
// anything.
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

// An invalid default PIN is dropped to empty rather than kept. m_default_pin copies m_pin, so
// m_pin must be declared before it in the class, as members are initialised in declaration order.
usb_handler::usb_handler(const QString &defaultPin, const TServerAddress &relay, QObject *parent)
    : QObject(parent)
    , m_pin(Configuration::isValidPin(defaultPin) ? defaultPin : QString())
    , m_default_pin(m_pin)
{
    m_port = new CConfiguratorHandlerPort(this, relay);
    connect(m_port, &CConfiguratorHandlerPort::device_lost, this, &usb_handler::on_device_lost);
    // Lets a long search for the device stop early once a disconnection or shutdown has been asked
    // for.
    m_port->setAbandonCheck([this] { return connect_abandoned(); });
    // The loop timer lives with the worker, so a long exchange does not pile up loop calls.
    m_loop_timer = new QTimer(this);
    // The timer is only prepared here; the first main_loop() call starts it, in the thread the
    // worker lives in by then.
    m_loop_timer->setInterval(5);
    connect(m_loop_timer, &QTimer::timeout, this, &usb_handler::main_loop);

    DeviceActions::Hooks actions;
    actions.connected = [this] { return m_connected.load() != 0; };
    actions.tell = [this](const QString &text) { status_text(text); };
    actions.progressText = [this](const QString &text) { emit progress_message(text); };
    actions.closeAfterCommand = [this] { close_link(false); };
    actions.settingsUpdated = [this] { emit settings_updated(); };
    actions.finished = [this](const TWorkerOutcome &outcome) { emit job_finished(outcome); };
    m_actions = std::make_unique<DeviceActions>(m_port, &m_requests, std::move(actions));

    TrackerTransfers::Hooks transfers;
    // Only looked at, not taken: the flag that stops a transfer must still be there for the next
    // pass, which does the actual disconnecting. The interrupt below is taken, as it is meant for
    // one transfer alone.
    transfers.disconnectRequested = [this] { return m_requests.pending(ERequest::Disconnect); };
    transfers.takeInterrupt = [this] { return m_requests.take(ERequest::Interrupt); };
    transfers.progress = [this](int percent) { emit bar_percentage(percent); };
    transfers.block = [this](const QByteArray &data) { emit log_data(data); };
    transfers.tell = [this](const QString &text) { status_text(text); };
    transfers.progressText = [this](const QString &text) { emit progress_message(text); };
    transfers.closeLink = [this](bool lost) { close_link(lost); };
    transfers.settingsUpdated = [this] { emit settings_updated(); };
    transfers.canUpdateFailed = [this] {
        emit can_upd_fail();
        m_requests.clear(ERequest::CanInfo); // no information step in this pass
    };
    // Asked for only when settings are about to be kept, since the first call may cost an exchange
    // with the tracker.
    transfers.imei = [this] { return connected_imei(); };
    transfers.english = [this] { return m_language == 1; };
    m_transfers = std::make_unique<TrackerTransfers>(m_port, std::move(transfers));
}

// Defined here, where DeviceActions and TrackerTransfers are complete types, which deleting them
// through unique_ptr requires.
usb_handler::~usb_handler() = default;

// ---------------------------------------------------------------------------------------------
// Slots that carry data

void usb_handler::start_connection(TDeviceToConnect _dev)
{
    {
        // The target is stored under the lock and before the flag is raised, so a pass that sees
        // Connect finds the target that goes with it.
        std::lock_guard<std::mutex> lock(m_request_mutex);
        m_requested_target = _dev;
    }
    m_requests.set(ERequest::Connect);
}

void usb_handler::set_verify_settings(bool verify)
{
    m_transfers->setVerify(verify);
}

void usb_handler::stop_connection()
{
    // Only raises the flag. A running transfer or connect notices it and stops, and the next pass
    // closes the link and reports it.
    m_requests.set(ERequest::Disconnect);
}

void usb_handler::update_firmware(QString selected_filename)
{
    // Stored before the flag, so that the pass which serves the request finds the file name.
    m_firmware_file = selected_filename;
    m_requests.set(ERequest::Firmware);
}

void usb_handler::upload_can_fw_to_device(QByteArray filedata)
{
    m_can_firmware = filedata;
    m_requests.set(ERequest::CanFirmware);
}

void usb_handler::on_device_pin(QString pin)
{
    // An empty PIN is "none": the window sends the default PIN after every disconnection, which is
    // empty when none is configured, so that a PIN the user entered is forgotten.
    if (!pin.isEmpty() && !Configuration::isValidPin(pin)) {
        qCDebug(lcWorker) << "PIN refused: four digits are needed";
        return;
    }
    std::lock_guard<std::mutex> lock(m_request_mutex);
    m_pin = pin;
}

void usb_handler::on_device_lost()
{
    // The other side has already closed, so PeerClosed skips closing the port again.
    close_link(true, PeerClosed);
}

// Works at once instead of through a flag, so it holds up the worker thread until the server has
// answered or the attempt has ended.
void usb_handler::update_server_param(TServerAddress addr)
{
    if (m_port->updateServerParameters(addr)) {
        const QList<TDeviceToConfigInfo> list = m_port->getServerDeviceList();
        emit device_list(list);
        // A silent server, or one that is not a relay server, sends no list: that is not an empty one.
        finish(EWorkerJob::DeviceList, m_port->deviceListReceived() ? EOutcome::Done : EOutcome::NotReceived);
    } else {
        status("Невозможно соединиться с сервером");
        finish(EWorkerJob::DeviceList, EOutcome::ConnectFailed);
    }
}

void usb_handler::shutdown()
{
    // Set first, so that a main_loop() call still queued behind this one returns at once and
    // cannot start the timer again.
    m_shut_down = true;
    m_loop_timer->stop();
    m_port->close(true); // the serial port and the relay socket, whichever is open
    m_connected = 0;
    m_requests.clearConnectionRequests();
}

// ---------------------------------------------------------------------------------------------
// The loop

void usb_handler::main_loop()
{
    // m_in_loop keeps passes from nesting: connect_step delivers posted calls in the middle of a
    // pass, and a queued main_loop() may be among them. Every exit after the flag is set has to
    // clear it, or the loop would stand still for good.
    if (m_shut_down || m_in_loop)
        return;
    if (!m_loop_timer->isActive())
        m_loop_timer->start();
    m_in_loop = true;

    // 1. Disconnection.
    if (m_requests.pending(ERequest::Disconnect)) {
        // Also runs with no connection, and close_link drops the Disconnect flag itself. A pending
        // Connect survives that, so a disconnection followed by a connect request leads to a new
        // connection on a later pass.
        close_link(false, CloseEvenIfShut);
        status("Устройство отключено");
        emit bar_percentage(0);
        m_in_loop = false;
        return;
    }

    // Without a connection nothing but Connect is served. Other requests made meanwhile wait and
    // are dropped when connect_step starts.
    if (!m_connected) {
        if (m_requests.pending(ERequest::Connect))
            connect_step();
        m_in_loop = false;
        return;
    }

    // 3. State polling.
    if (m_update_state && m_requests.pending(ERequest::RegularTick)) {
        // Cleared before the read, so a tick that arrives during it is kept for the next pass.
        m_requests.clear(ERequest::RegularTick);
        read_state_group(m_current_state_group);
        emit state_updated();
        // The read may have closed the link, and then the status must not claim a connection.
        if (m_connected)
            status("Устройство подключено");
        finish(EWorkerJob::StateRead, m_connected ? EOutcome::Done : EOutcome::NoAnswer);
    }
    // 4, 5. Settings transfers.
    if (m_requests.pending(ERequest::SettingsDownload) && m_connected) {
        const TWorkerOutcome outcome = m_transfers->downloadSettings(m_target.via_server);
        // Cleared after the transfer, so a second request made while it runs is dropped with it.
        // Firmware and log requests are cleared before theirs and can be repeated.
        m_requests.clear(ERequest::SettingsDownload);
        emit job_finished(outcome);
        // Step 18 of this same pass serves the request, unless a failed CAN firmware update in
        // step 17 withdraws it.
        if (!m_requests.pending(ERequest::Disconnect) && m_connected)
            m_requests.set(ERequest::CanInfo);
    }
    if (m_requests.pending(ERequest::SettingsUpload) && m_connected) {
        const TWorkerOutcome outcome = m_transfers->uploadSettings(m_target.via_server);
        m_requests.clear(ERequest::SettingsUpload);
        emit job_finished(outcome);
    }
    // 6 to 9. 1-Wire learning modes.
    m_actions->serveLearningModes();
    // 10. Firmware.
    if (m_requests.pending(ERequest::Firmware) && m_connected) {
        m_requests.clear(ERequest::Firmware);
        emit job_finished(m_transfers->uploadFirmware(m_firmware_file));
    }
    // 11. Log.
    if (m_requests.pending(ERequest::Log) && m_connected) {
        m_requests.clear(ERequest::Log);
        // An interrupt left from before the request would otherwise stop the new download at its
        // start.
        m_requests.clear(ERequest::Interrupt);
        emit job_finished(m_transfers->downloadLog(m_target.via_server));
    }
    // 12 to 16. Counter resets and device commands.
    m_actions->serveCounters();
    m_actions->serveCommands();
    // 17. CAN-processor firmware.
    if (m_requests.pending(ERequest::CanFirmware) && m_connected) {
        m_requests.clear(ERequest::CanFirmware);
        emit job_finished(m_transfers->uploadCanFirmware(m_can_firmware));
    }
    // 18. CAN-processor information.
    if (m_requests.pending(ERequest::CanInfo) && m_connected) {
        bool endPass = false;
        read_can_info_step(&endPass);
        // Without CAN information the pass ends here; pending outputs and an IMEI request wait for
        // the next one.
        if (endPass) {
            m_in_loop = false;
            return;
        }
    }
    // 19. Outputs.
    m_actions->serveOutputs();
    // 20. IMEI.
    if (m_requests.pending(ERequest::Imei) && m_connected) {
        m_requests.clear(ERequest::Imei);
        read_state_group(StateGroupSystem); // the IMEI is one of its rows
        finish(EWorkerJob::StateRead, m_connected ? EOutcome::Done : EOutcome::NoAnswer);
    }
    m_in_loop = false;
}

bool usb_handler::connect_abandoned() const
{
    // True only while connect_step runs, so the same checks in read_state_group do not affect
    // ordinary polling.
    return m_connecting.load() && (m_shut_down.load() || m_requests.pending(ERequest::Disconnect));
}

void usb_handler::end_abandoned_connect()
{
    qCDebug(lcWorker) << "Connect abandoned";
    m_port->close(true);
    // The disconnection is announced only if device_connected went out before, which happens once
    // the PIN has been accepted.
    if (m_connected) {
        m_connected = 0;
        emit device_disconnected(false);
    }
    finish(EWorkerJob::Connect, EOutcome::Cancelled);
    // A pending disconnection stays for the loop's next pass, which reports it.
}

void usb_handler::connect_step()
{
    // A PIN entered in the prompt arrives as a queued call posted just before the connect request
    // was set: take it before the PIN is sent. A shutdown or disconnection posted meanwhile runs
    // here too; the connect then does not start.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    m_requests.clear(ERequest::Connect);
    if (m_shut_down || m_requests.pending(ERequest::Disconnect))
        return finish(EWorkerJob::Connect, EOutcome::Cancelled);
    m_connecting = true;
    m_imei.clear();
    m_transfers->forgetTrackerSettings();
    emit connecting(true);
    // The destructor runs on every return below, so neither m_connecting nor the window's
    // connecting state can be left on by an early exit.
    struct ConnectingMark {
        usb_handler *worker;
        ~ConnectingMark()
        {
            worker->m_connecting = false;
            emit worker->connecting(false);
        }
    } mark{this};
    m_requests.clearConnectionRequests(); // nothing asked of an earlier tracker is served to this one
    {
        // Target and PIN are copied together, so later slot calls change the next connect and not
        // the one in progress.
        std::lock_guard<std::mutex> lock(m_request_mutex);
        m_target = m_requested_target;
        m_connect_pin = m_pin;
    }
    status("Поиск устройства");
    const EZarvo_connect_to_dev_res found = m_port->findDevice(m_target);
    // Tested before the result is looked at, so a search cut short counts as cancelled and not as
    // a device that was not found.
    if (connect_abandoned())
        return end_abandoned_connect();
    switch (found) {
    case CONNECT_OK: {
        status("Устройство найдено, авторизация");
        const EOutcome authorized = authorize();
        // authorize() has closed the port on its own failures, so only the status and outcome are
        // left to give here. Abandonment is tested first because it needs its own clean-up.
        if (authorized != EOutcome::Done) {
            if (connect_abandoned())
                return end_abandoned_connect();
            status("Ошибка авторизации");
            return finish(EWorkerJob::Connect, authorized);
        }
        if (connect_abandoned())
            return end_abandoned_connect();
        // Set before the device type is read, so that a link lost during that read is announced
        // with device_disconnected.
        m_connected = 1;
        emit device_connected();
        m_requests.clear(ERequest::Interrupt);
        // The device type is read whole: a tab change at this moment must not end a good connection.
        const int typeRead = read_state_group(StateGroupDeviceType, false);
        if (connect_abandoned())
            return end_abandoned_connect();
        // The group has to yield exactly one stored row; 0 means that the type was not received.
        if (typeRead == 1 && m_connected) {
            emit device_type_received();
            status("Устройство подключено");
            return finish(EWorkerJob::Connect, EOutcome::Done);
        }
        // Pages must never be built for a type that was not read.
        qCDebug(lcWorker) << "Device type not received";
        // If the read already closed the link for want of an answer, m_connected is 0 and this
        // call announces nothing a second time.
        close_link(true);
        status("Ошибка подключения");
        return finish(EWorkerJob::Connect, EOutcome::NotReceived);
    }
    case CONNECT_NOT_FOUND:
        status("Устройство не найдено");
        return finish(EWorkerJob::Connect, EOutcome::NotFound);
    case CONNECT_BUSY:
        status("Устройство занято другим конфигуратором");
        return finish(EWorkerJob::Connect, EOutcome::Busy);
    default:
        status("Ошибка подключения");
        return finish(EWorkerJob::Connect, EOutcome::ConnectFailed);
    }
}

EOutcome usb_handler::authorize()
{
    if (!Configuration::isValidPin(m_connect_pin)) {
        // No PIN configured and none entered: nothing is sent, and the user is asked for one.
        m_port->close(true);
        status_text(Configuration().defaultPin().error);
        emit pin_request();
        return EOutcome::PinMissing;
    }
    QByteArray answer;
    if (!TrackerExchange(m_port).exchange(Frame::build(Frame::Pin, m_connect_pin.toLatin1()), &answer)) {
        if (connect_abandoned())
            return EOutcome::Cancelled;
        // No connection has been announced yet, so with lost set no device_disconnected goes out;
        // KeepRequests leaves the pending requests alone.
        close_link(true, KeepRequests);
        status("Устройство не отвечает");
        return EOutcome::NoAnswer;
    }
    // Guards the read of the verdict byte below: a frame without payload has none at that
    // position.
    if (Frame::payloadLength(answer) < 1) {
        qCDebug(lcWorker) << "PIN answer damaged or without a result";
        m_port->close(true);
        return EOutcome::Refused;
    }
    // Only 0 rejects; any other value counts as accepted.
    if (answer.at(kPinVerdictAt) == 0) {
        m_port->close(true);
        status("Введен неверный пин-код");
        emit pin_request();
        return EOutcome::PinRejected;
    }
    return EOutcome::Done;
}

// Ends the connection and forgets the IMEI and settings base tied to it. A requested end (lost
// false) is always announced, a loss only if there was a connection, so repeated calls for one
// loss give one signal. CloseEvenIfShut calls close() even when the port is not open, and
// KeepRequests leaves the request flags standing.
void usb_handler::close_link(bool lost, int options)
{
    if (!(options & PeerClosed) && ((options & CloseEvenIfShut) || m_port->isOpen()))
        m_port->close(true);
    if (!lost || m_connected)
        emit device_disconnected(lost);
    m_connected = 0;
    m_imei.clear();
    m_transfers->forgetTrackerSettings();
    if (!(options & KeepRequests))
        m_requests.clearConnectionRequests();
}

// ---------------------------------------------------------------------------------------------
// State reads

QString usb_handler::connected_imei()
{
    // The IMEI is read once per connection and then served from m_imei, which close_link and
    // connect_step clear. A failed read leaves it empty, so the next call tries again.
    if (!m_imei.isEmpty())
        return m_imei;
    const int row = state_param_row(kImeiId);
    QByteArray value;
    if (row >= 0
        && TrackerExchange(m_port).read(TrackerExchange::ERead::StateParameter, uint32_t(row), kImeiId, 0,
                                        state_params[row].size, &value)
               == ResultDone
        && state_buffer().store(row, value))
        m_imei = state_buffer().text(row);
    return m_imei;
}

// Reads the group's rows in table order and returns how many were stored. A missing answer ends
// the read, any other failure only skips the row, so a result above 0 does not mean that the group
// is complete.
int usb_handler::read_state_group(int group, bool obeyInterrupt)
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
        // Taking the flag uses it up, so one interrupt ends one read; the rows stored so far stay.
        if (obeyInterrupt && m_requests.take(ERequest::Interrupt)) {
            qCDebug(lcWorker) << "Cancelled";
            break;
        }
        if (row.id == kProtocolVersionId)
            continue;
        emit progress_message(QCoreApplication::translate("usb_handler", "Чтение параметра ") + row.name(m_language));
        // A group of one row has no range to divide by. With rows 10 to 14, row 12 gives 100 / 4 *
        // 2 = 50, and row 14 gives 100.
        if (last > first)
            emit bar_percentage(int(100.0 / double(last - first) * double(r - first)));

        QByteArray value;
        const uint8_t result = TrackerExchange(m_port).read(TrackerExchange::ERead::StateParameter, uint32_t(r),
                                                            row.id, 0, row.size, &value);
        if (result == ResultNoAnswer) {
            // During an abandoned connect the link is left to end_abandoned_connect, which reports
            // a cancellation instead of a loss.
            if (!connect_abandoned())
                close_link(true);
            break;
        }
        if (result != ResultDone)
            continue;
        if (state_buffer().store(r, value))
            ++stored;
        qCDebug(lcWorker) << "Parameter sucessfuly received" << row.id;
        // Through the server the window is refreshed after each stored row and does not wait for
        // the whole group.
        if (m_target.via_server)
            emit state_updated();
    }
    emit bar_percentage(0);
    return stored;
}

void usb_handler::read_can_info_step(bool *endPass)
{
    if (!current_device_profile().has_can)
        return; // stays pending and costs nothing
    m_requests.clear(ERequest::CanInfo);
    // Zeros replace the stored value first, so a read that fails cannot pass off older information
    // as new.
    state_buffer().storeById(kCanBootInfoId, QByteArray(TCan_boot_inf::kSize, '\0'));
    // An interrupt pending now is meant for what comes after: the read runs without it and it is
    // put back afterwards.
    const bool interrupt = m_requests.take(ERequest::Interrupt);
    read_state_group(StateGroupCanInfo);
    // Without an earlier interrupt, one that arrived too late to stop this read is dropped, so it
    // does not hit the next job.
    if (interrupt)
        m_requests.set(ERequest::Interrupt);
    else
        m_requests.clear(ERequest::Interrupt);
    const QByteArray value = state_buffer().valueById(kCanBootInfoId);
    TCan_boot_inf info;
    // The copy goes into a fixed block of bytes, so a value of another length is left out and info
    // keeps its initial state.
    if (value.size() == TCan_boot_inf::kSize)
        std::copy(value.begin(), value.end(), info.bytes.begin());
    if (!info.present()) {
        status("Ошибка получения информации о CAN процессоре");
        finish(EWorkerJob::CanInfo, m_connected ? EOutcome::NotReceived : EOutcome::NoAnswer);
        *endPass = true;
        return;
    }
    emit can_info(info);
    finish(EWorkerJob::CanInfo, EOutcome::Done);
}

// ---------------------------------------------------------------------------------------------

void usb_handler::status(const char *text)
{
    // The source text goes out beside the translated one, so a receiver can recognise a status
    // whatever the language.
    emit status_source(QString::fromUtf8(text));
    emit status_message(tr(text));
}

void usb_handler::status_text(const QString &source)
{
    emit status_source(source);
    // translate() returns the text itself when it knows no translation, so messages with parts
    // added at run time still appear.
    emit status_message(QCoreApplication::translate("usb_handler", source.toUtf8().constData()));
}
