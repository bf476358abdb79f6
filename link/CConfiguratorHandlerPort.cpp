#include "link/CConfiguratorHandlerPort.h"

#include "link/Frame.h"
#include "link/LinkLog.h"
#include "link/LinkTimeouts.h"
#include "link/RelayFrames.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QTcpSocket>

namespace {

// A blocking wait is cut into slices this long when it may have to be abandoned.
constexpr int kWaitSliceMs = 50;

int remainingMs(const QDeadlineTimer &deadline)
{
    const qint64 left = deadline.remainingTime();
    return left < 0 ? 0 : int(qMin<qint64>(left, INT_MAX));
}

// The type of the tracker's answer to a frame of `type`; 0 when it is not known (the PIN's is any).
uint8_t answerTypeOf(uint8_t type)
{
    switch (type) {
    case Frame::Request:
        return Frame::Answer;
    case Frame::Chunk:
        return Frame::ChunkAck;
    case Frame::FileRequest:
        return Frame::FileData;
    default:
        return 0;
    }
}

// The request id of a request frame (type 1) or an answer frame (type 2); false for other frames.
bool carriedRequestId(const QByteArray &frame, uint8_t type, uint32_t *id)
{
    if (Frame::type(frame) != type || Frame::payloadLength(frame) < 4 || frame.size() < 7)
        return false;
    *id = Frame::u32(frame, 3);
    return true;
}

} // namespace

CConfiguratorHandlerPort::CConfiguratorHandlerPort(QObject *parent, const TServerAddress &defaultServer)
    : QObject(parent)
    , m_host(defaultServer.host)
    , m_port(defaultServer.port ? defaultServer.port : TServerAddress::kDefaultPort)
{
    m_socket = new QTcpSocket(this);
    m_socket->setReadBufferSize(kSocketReadBuffer);
    connect(m_socket, &QTcpSocket::disconnected, this, &CConfiguratorHandlerPort::tcpSocketDisconnect);
    connect(m_socket, &QTcpSocket::readyRead, this, &CConfiguratorHandlerPort::readTcpData);
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        if (m_socket->bytesToWrite() == 0)
            m_keepAliveQueued = false;
    });
    m_serial = new QSerialPort(this);
    // Acted on from the event loop, never inside the port's own wait.
    connect(m_serial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        QMetaObject::invokeMethod(this, [this, e] { serialError(int(e)); }, Qt::QueuedConnection);
    });
}

CConfiguratorHandlerPort::~CConfiguratorHandlerPort()
{
    // Leave without talking to the peer: the owner closes with notice while it still can.
    disconnect(m_socket, nullptr, this, nullptr);
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    if (m_serial->isOpen())
        m_serial->close();
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

EZarvo_connect_to_dev_res CConfiguratorHandlerPort::findDevice(const TDeviceToConnect &dev)
{
    m_deviceFrames.clear();
    m_expected = TExpectedAnswer();
    m_late = TExpectedAnswer();
    if (dev.via_server) {
        if (m_serial->isOpen())
            m_serial->close();
        m_serialRx.clear();
        return findDeviceTcp(dev.device);
    }

    // The relay connection of an earlier list or session ends before a USB session starts.
    if (m_socket->state() != QAbstractSocket::UnconnectedState || m_socket->isOpen())
        closeSocket(true);
    m_mode = SerialLink;
    if (m_serial->isOpen())
        m_serial->close();
    m_serialRx.clear();
    m_serial->setPortName(dev.port_name);
    m_serial->setBaudRate(kBaudRate, QSerialPort::AllDirections);
    if (!m_serial->open(QIODevice::ReadWrite)) {
        qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::findDevice] Serial port %1: %2")
                                         .arg(dev.port_name, m_serial->errorString());
        return CONNECT_FAILED;
    }
    m_serial->clear(); // nothing received before the port was opened belongs to this connection
    return CONNECT_OK;
}

EZarvo_connect_to_dev_res CConfiguratorHandlerPort::findDevice()
{
    return findDevice(TDeviceToConnect());
}

EZarvo_connect_to_dev_res CConfiguratorHandlerPort::findDeviceTcp(const TDeviceToConfigInfo &entry)
{
    m_mode = TcpLink;
    if (!socketOpen())
        startTcpConnection();
    if (!socketOpen()) {
        setError(QStringLiteral("ERROR[tcpSocket-connectToDevice] Сокет не удалось открыть"));
        return CONNECT_FAILED;
    }
    m_error.clear();
    m_attached = false;
    m_connectResult = CONNECT_NO_ANSWER;
    m_gotConnectResult = false;
    if (!connectToDevice(entry)) {
        setError(QStringLiteral("[CConfiguratorHandlerPort::findDevice] Не удалось подключиться к устройству"));
        return CONNECT_FAILED;
    }

    const QDeadlineTimer deadline(LinkTimeouts::ms(kRelayOverallCap));
    if (!waitTcp(deadline, [this] { return m_gotConnectResult; }, true, LinkTimeouts::ms(LinkTimeouts::kRelayAnswer))) {
        setError(QStringLiteral("[CConfiguratorHandlerPort::findDevice] Не удалось получить подтверждение "
                                "сервера о подключении к устройству"));
        return CONNECT_FAILED;
    }

    switch (m_connectResult) {
    case CONNECT_OK:
        m_error.clear();
        m_attached = true;
        return CONNECT_OK;
    case CONNECT_FAILED:
        setError(QStringLiteral("ERROR[tcpSocket-connectToDevice] Неуспешное подключение к устройству"));
        return CONNECT_FAILED;
    case CONNECT_NOT_FOUND:
        setError(QStringLiteral("ERROR[tcpSocket-connectToDevice] Устройство не найдено"));
        return CONNECT_NOT_FOUND;
    case CONNECT_BUSY:
        setError(QStringLiteral("ERROR[tcpSocket-connectToDevice] Устройство занято"));
        return CONNECT_BUSY;
    case CONNECT_NO_ANSWER:
        setError(QStringLiteral("ERROR[tcpSocket-connectToDevice] Не пришел ответ от сервера"));
        return CONNECT_NO_ANSWER;
    default:
        // A result the configurator does not know cannot be taken as a connection.
        setError(QStringLiteral("ERROR[tcpSocket-connectToDevice] Неизвестный ответ сервера: %1")
                     .arg(m_connectResult));
        closeSocket(true);
        return CONNECT_FAILED;
    }
}

bool CConfiguratorHandlerPort::connectToDevice(const TDeviceToConfigInfo &dev)
{
    return writeTcpData(RelayFrames::connectRequest(dev)) > 0;
}

void CConfiguratorHandlerPort::close(bool validate)
{
    // Both transports end: a relay socket left from a device list closes with a USB session.
    if (m_serial->isOpen())
        m_serial->close();
    if (m_socket->state() != QAbstractSocket::UnconnectedState || m_socket->isOpen())
        closeSocket(m_mode == TcpLink && validate);
    resetReceiveState();
}

void CConfiguratorHandlerPort::close()
{
    close(true);
}

bool CConfiguratorHandlerPort::isOpen() const
{
    switch (m_mode) {
    case SerialLink:
        return m_serial->isOpen();
    case TcpLink:
        return socketOpen();
    default:
        return false;
    }
}

QString CConfiguratorHandlerPort::errorString() const
{
    switch (m_mode) {
    case SerialLink:
        return m_serial ? m_serial->errorString() : QStringLiteral("serialPort not created!");
    case TcpLink:
        if (!m_socket)
            return QStringLiteral("tcpSocket not created!");
        return m_error.isEmpty() ? m_socket->errorString() : m_error;
    default:
        return QStringLiteral("Houston, We Have Had a Problem!");
    }
}

// ---------------------------------------------------------------------------------------------
// Writing and reading

qint64 CConfiguratorHandlerPort::write(const uint8_t *data, uint64_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    return write(bytes, size);
}

qint64 CConfiguratorHandlerPort::write(const QByteArray &data, uint64_t size)
{
    const QByteArray bytes = data.left(int(qMin<uint64_t>(size, uint64_t(data.size()))));
    if (m_mode == SerialLink) {
        dropStaleSerialBytes();
        dropQueuedFrames("write");
        expectAnswerTo(bytes);
        const qint64 n = m_serial->write(bytes);
        m_serial->flush();
        return n;
    }
    if (m_mode == TcpLink) {
        // Relay frames already in the socket are served (a probe answered, a close notice heeded);
        // tracker frames among them arrived before this request and answer none of it.
        if (socketOpen() && m_socket->bytesAvailable() > 0)
            readTcpData();
        dropQueuedFrames("write");
        m_dropStartedFrame = !m_tcpRx.isEmpty();
        expectAnswerTo(bytes);
        return writeTcpData(bytes.left(int(size % 65536u)));
    }
    return 0;
}

QByteArray CConfiguratorHandlerPort::readAll()
{
    if (m_mode == SerialLink && m_serial->isOpen()) {
        m_serialRx.append(m_serial->readAll());
        takeSerialFrames();
    }
    if (m_mode == NoLink || m_deviceFrames.isEmpty())
        return QByteArray();
    return m_deviceFrames.dequeue();
}

bool CConfiguratorHandlerPort::waitForReadyRead(uint32_t msec)
{
    if (m_mode == SerialLink)
        return waitSerial(msec);
    if (m_mode != TcpLink)
        return false;

    const QDeadlineTimer deadline{qint64(msec)};
    const bool got = waitTcp(deadline, [this] { return !m_deviceFrames.isEmpty(); }, false);
    qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::waitForReadyRead] Получено %1 байт данных")
                                     .arg(got ? m_deviceFrames.head().size() : 0);
    return got;
}

bool CConfiguratorHandlerPort::waitForReadyRead()
{
    return waitForReadyRead(30000);
}

bool CConfiguratorHandlerPort::waitSerial(uint32_t msec)
{
    if (!m_serial->isOpen())
        return false;
    const QDeadlineTimer deadline{qint64(msec)};
    for (;;) {
        m_serialRx.append(m_serial->readAll());
        takeSerialFrames();
        if (!m_deviceFrames.isEmpty())
            return true;
        const int left = remainingMs(deadline);
        const int slice = m_abandon ? qMin(left, kWaitSliceMs) : left;
        if (left <= 0 || abandoned() || !m_serial->isOpen() || !m_serial->waitForReadyRead(slice)) {
            if (m_serial->isOpen())
                m_serialRx.append(m_serial->readAll());
            takeSerialFrames();
            if (!m_deviceFrames.isEmpty())
                return true;
            if (left > 0 && !abandoned() && m_serial->isOpen() && m_serial->error() == QSerialPort::TimeoutError)
                continue; // woken early without data; the deadline decides
            if (!m_serialRx.isEmpty()) {
                // What is left is the start of a frame whose rest never came: it cannot be the
                // answer to anything sent later.
                qCDebug(lcLink).noquote()
                    << QStringLiteral("[CConfiguratorHandlerPort::waitForReadyRead] Incomplete frame of %1 bytes dropped")
                           .arg(m_serialRx.size());
                m_serialRx.clear();
            }
            return false;
        }
    }
}

void CConfiguratorHandlerPort::dropStaleSerialBytes()
{
    // Whole frames already there are dropped by the write; the tail of an answer whose time ran
    // out cannot start a frame, so it goes too.
    if (!m_serial->isOpen())
        return;
    m_serialRx.append(m_serial->readAll());
    takeSerialFrames();
    if (!m_serialRx.isEmpty()) {
        qCDebug(lcLink).noquote()
            << QStringLiteral("[CConfiguratorHandlerPort::write] Stale %1 bytes dropped").arg(m_serialRx.size());
        m_serialRx.clear();
    }
}

void CConfiguratorHandlerPort::takeSerialFrames()
{
    QByteArray frame;
    for (;;) {
        const FrameAccumulator::Result r = m_serialRx.take(&frame);
        if (r == FrameAccumulator::NeedMore)
            return;
        if (r == FrameAccumulator::Taken)
            keepTrackerFrame(frame);
        else
            keepDamagedFrame();
    }
}

void CConfiguratorHandlerPort::expectAnswerTo(const QByteArray &frame)
{
    m_late = m_expected;
    m_expected = TExpectedAnswer();
    const uint8_t type = Frame::type(frame);
    // The PIN's answer is known by its place alone: whatever comes next is taken as it.
    m_expected.awaited = type == Frame::Pin || answerTypeOf(type) != 0;
    m_expected.type = type == Frame::Pin ? 0 : answerTypeOf(type);
    m_expected.byId = carriedRequestId(frame, Frame::Request, &m_expected.id);
}

void CConfiguratorHandlerPort::keepTrackerFrame(const QByteArray &frame)
{
    const auto answers = [&frame](const TExpectedAnswer &e) {
        uint32_t id = 0;
        if (e.type != 0 && Frame::type(frame) != e.type)
            return false;
        return !e.byId || !carriedRequestId(frame, Frame::Answer, &id) || id == e.id;
    };
    if (m_expected.awaited && !answers(m_expected)) {
        uint32_t id = 0;
        if (m_late.awaited && m_late.type != 0 && answers(m_late)) {
            if (m_expected.byId && carriedRequestId(frame, Frame::Answer, &id))
                qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::readAll] Answer to request %1 "
                                                            "dropped while the answer to %2 is awaited")
                                                 .arg(id)
                                                 .arg(m_expected.id);
            else
                qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::readAll] Frame of type %1 "
                                                            "dropped: a late answer to the frame written before")
                                                 .arg(Frame::type(frame));
            return;
        }
        // On time but not the answer asked for: the worker refuses it and goes on at once.
        if (m_expected.byId && carriedRequestId(frame, Frame::Answer, &id))
            qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::readAll] Answer to request %1 "
                                                        "received while the answer to %2 is awaited: handed on")
                                             .arg(id)
                                             .arg(m_expected.id);
        else
            qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::readAll] Frame of type %1 "
                                                        "received while one of type %2 is awaited: handed on")
                                             .arg(Frame::type(frame))
                                             .arg(m_expected.type);
    }
    queueFrame(frame);
}

void CConfiguratorHandlerPort::queueFrame(const QByteArray &frame)
{
    if (m_deviceFrames.size() >= kMaxQueuedFrames) {
        qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::readAll] Too many unread frames: "
                                                    "the oldest dropped");
        m_deviceFrames.dequeue();
    }
    m_deviceFrames.enqueue(frame);
}

void CConfiguratorHandlerPort::keepDamagedFrame()
{
    if (!m_expected.awaited)
        return;
    qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::readAll] A frame with a wrong CRC "
                                                "received while an answer is awaited: the exchange fails");
    queueFrame(QByteArray());
}

void CConfiguratorHandlerPort::dropQueuedFrames(const char *where)
{
    if (m_deviceFrames.isEmpty())
        return;
    qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::%1] %2 stale tracker frame(s) dropped")
                                     .arg(QLatin1String(where))
                                     .arg(m_deviceFrames.size());
    m_deviceFrames.clear();
}

// ---------------------------------------------------------------------------------------------
// TCP side

bool CConfiguratorHandlerPort::socketOpen() const
{
    return m_socket->isOpen() && m_socket->state() != QAbstractSocket::UnconnectedState;
}

void CConfiguratorHandlerPort::startTcpConnection()
{
    resetReceiveState();
    m_socket->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void CConfiguratorHandlerPort::closeSocket(bool withNotice)
{
    m_attached = false; // the disconnection that follows is ours, not a loss
    if (withNotice && socketOpen()) {
        bool sent = false;
        if (m_socket->state() == QAbstractSocket::ConnectedState) {
            m_socket->write(Frame::closeNotice());
            sent = m_socket->waitForBytesWritten(int(LinkTimeouts::ms(LinkTimeouts::kCloseNotice)));
        }
        qCDebug(lcLink).noquote()
            << (sent ? QStringLiteral("[CConfiguratorHandlerPort::close] Уведомление о закрытии сокета отправлено")
                     : QStringLiteral("[CConfiguratorHandlerPort::close] Уведомление о закрытии сокета не отправлено"));
    }
    if (m_socket->state() != QAbstractSocket::UnconnectedState || m_socket->isOpen())
        m_socket->abort();
    resetReceiveState();
}

qint64 CConfiguratorHandlerPort::writeTcpData(const QByteArray &data)
{
    if (!m_socket)
        return 0;
    if (!socketOpen()) {
        qCDebug(lcLink).noquote() << QStringLiteral("[CAbstractInfoWidget::readDeviceData] Сокет закрыт!");
        return 0;
    }
    if (m_socket->state() != QAbstractSocket::ConnectedState
        && !m_socket->waitForConnected(int(LinkTimeouts::ms(LinkTimeouts::kTcpWrite)))) {
        setError(QStringLiteral("[CConfiguratorHandlerPort::writeTcpData] Не удалось подключиться к TCP сокету"));
        return 0;
    }
    const qint64 n = m_socket->write(data);
    if (n <= 0 || !m_socket->waitForBytesWritten(int(LinkTimeouts::ms(LinkTimeouts::kTcpWrite)))) {
        setError(QStringLiteral("[CConfiguratorHandlerPort::writeTcpData] Не удалось отправить данные по TCP"));
        return 0;
    }
    return n;
}

bool CConfiguratorHandlerPort::readTcpData()
{
    if (!m_socket || !socketOpen())
        return false;
    if (m_socket->bytesAvailable() <= 0 && !Frame::hasWholeFrame(m_tcpRx.bytes()))
        return m_complete;
    m_tcpRx.append(m_socket->readAll());
    m_complete = dispatchAccumulated();
    return m_complete;
}

bool CConfiguratorHandlerPort::dispatchAccumulated()
{
    bool dispatched = false;
    QByteArray frame;
    // A close notice among the frames closes the socket and clears the buffer: the loop then ends.
    while (!m_tcpRx.isEmpty()) {
        const FrameAccumulator::Result r = m_tcpRx.take(&frame);
        if (r == FrameAccumulator::NeedMore)
            break;
        if (r == FrameAccumulator::Taken) {
            parseData(frame);
            dispatched = true;
        } else if (m_dropStartedFrame) {
            m_dropStartedFrame = false; // begun before the last write: it answers nothing asked now
        } else {
            keepDamagedFrame();
            dispatched = true;
        }
    }
    return dispatched;
}

template <typename Done>
bool CConfiguratorHandlerPort::waitTcp(const QDeadlineTimer &deadline, Done done, bool reportPartial, uint32_t idleMs)
{
    QDeadlineTimer idle(idleMs ? qint64(idleMs) : qint64(-1));
    for (;;) {
        if (done())
            return true;
        if (!socketOpen() || abandoned())
            return false;
        int left = remainingMs(deadline);
        if (idleMs)
            left = qMin(left, remainingMs(idle));
        if (left <= 0)
            return false;
        if (m_abandon)
            left = qMin(left, kWaitSliceMs);
        if (m_socket->bytesAvailable() <= 0 && !m_socket->waitForReadyRead(left)) {
            if (m_socket->state() == QAbstractSocket::UnconnectedState)
                return done();
            continue; // timed out, or bytes were consumed by readyRead inside the wait
        }
        if (idleMs)
            idle.setRemainingTime(qint64(idleMs)); // bytes came: the idle time starts again
        if (!readTcpData() && !done() && reportPartial && !m_tcpRx.isEmpty())
            qCDebug(lcLink).noquote() << QStringLiteral(
                "[CConfiguratorHandlerPort::findDevice] Receive partial packet. Wait for additional data!");
    }
}

uint32_t CConfiguratorHandlerPort::parseData(const QByteArray &frame)
{
    switch (Frame::type(frame)) {
    case Frame::KeepAliveProbe:
        qCDebug(lcLink).noquote() << QStringLiteral("PING");
        answerKeepAlive();
        break;
    case Frame::KeepAliveAnswer:
    case Frame::DeviceListRequest:
    case Frame::ConnectRequest:
        break;
    case Frame::DeviceList: {
        int declared = 0;
        m_deviceList = RelayFrames::parseDeviceList(frame, &declared);
        if (declared != m_deviceList.size())
            qCDebug(lcLink).noquote()
                << QStringLiteral("[CConfiguratorHandlerPort::readTcpData] WARNING %1 devices declared, %2 present")
                       .arg(declared)
                       .arg(m_deviceList.size());
        qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::readTcpData] Получен список из %1 устройств")
                                         .arg(m_deviceList.size());
        m_gotDeviceList = true;
        break;
    }
    case Frame::ConnectResult: {
        uint8_t result = 0;
        if (!RelayFrames::parseConnectResult(frame, &result)) {
            qCDebug(lcLink).noquote()
                << QStringLiteral("[CConfiguratorHandlerPort::readTcpData] WARNING Connect result without a result byte");
            break;
        }
        m_connectResult = result;
        m_gotConnectResult = true;
        if (result == CONNECT_OK)
            qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::readTcpData] Устройство успешно подключено");
        else if (result == CONNECT_FAILED)
            qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::readTcpData] ERROR: Устройство не подключено!");
        else if (result == CONNECT_NOT_FOUND)
            qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::readTcpData] ERROR: Устройство не найдено!");
        break;
    }
    case Frame::CloseNotice:
        emit device_lost();
        closeSocket(false);
        break;
    default:
        if (m_dropStartedFrame) {
            qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::readTcpData] A frame begun before "
                                                        "the last request dropped");
        } else {
            keepTrackerFrame(frame);
        }
        break;
    }
    m_dropStartedFrame = false;
    return uint32_t(frame.size());
}

void CConfiguratorHandlerPort::answerKeepAlive()
{
    // Written without waiting: a relay that probes faster than the socket drains gets one answer
    // pending at a time, and never holds the worker up.
    if (m_keepAliveQueued || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (m_socket->write(RelayFrames::keepAliveAnswer()) > 0)
        m_keepAliveQueued = m_socket->bytesToWrite() > 0;
}

bool CConfiguratorHandlerPort::parseHeader(const QByteArray &array)
{
    return Frame::parseHeader(array);
}

void CConfiguratorHandlerPort::tcpSocketDisconnect()
{
    // The relay connection broke while a tracker was joined: the tracker is lost now, not at the
    // next exchange. Closing it ourselves clears the mark first.
    if (!m_attached)
        return;
    m_attached = false;
    qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::tcpSocketDisconnect] Relay connection lost");
    resetReceiveState();
    emit device_lost();
}

void CConfiguratorHandlerPort::serialError(int error)
{
    // An unplugged port shows as a resource error, or as a read error when the line hangs up (a
    // read that finds the end of the stream); either ends the session.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError
        && error != QSerialPort::DeviceNotFoundError)
        return;
    if (!m_serial->isOpen())
        return;
    qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::serialError] Serial port lost: %1")
                                     .arg(m_serial->errorString());
    m_serial->close();
    resetReceiveState();
    emit device_lost();
}

QList<TDeviceToConfigInfo> CConfiguratorHandlerPort::getServerDeviceList()
{
    m_deviceList.clear();
    if (socketOpen())
        closeSocket(true);
    startTcpConnection();
    m_gotDeviceList = false;
    if (writeTcpData(RelayFrames::deviceListRequest()) == 0) {
        setError(QStringLiteral("ERROR[tcpSocket-getServerDeviceList] Не удалось отправить запрос на получение "
                                "списка устройств"));
        return {};
    }
    const QDeadlineTimer deadline(LinkTimeouts::ms(kRelayOverallCap));
    if (!waitTcp(deadline, [this] { return m_gotDeviceList; }, true, LinkTimeouts::ms(LinkTimeouts::kRelayAnswer))) {
        setError(QStringLiteral("[CConfiguratorHandlerPort::findDevice] The device list is not received"));
        return {};
    }
    return m_deviceList;
}

bool CConfiguratorHandlerPort::updateServerParameters(const TServerAddress &addr)
{
    m_host = addr.host;
    m_port = addr.port;
    if (socketOpen())
        closeSocket(true);
    startTcpConnection();
    if (m_socket->waitForConnected(int(LinkTimeouts::ms(LinkTimeouts::kRelayConnect)))) {
        qCDebug(lcLink).noquote() << QStringLiteral("Сокет для сервера IP [%1] порт [%2] успешно открыт!")
                                         .arg(m_host)
                                         .arg(m_port);
        return true;
    }
    qCDebug(lcLink).noquote() << QStringLiteral("ERROR: Сокет для сервера IP [%1] порт [%2] не открыт!")
                                         .arg(m_host)
                                         .arg(m_port)
                              << m_socket->errorString();
    m_socket->abort();
    return false;
}

// ---------------------------------------------------------------------------------------------

void CConfiguratorHandlerPort::setError(const QString &text)
{
    m_error = text;
    qCDebug(lcLink).noquote() << text;
}

void CConfiguratorHandlerPort::resetReceiveState()
{
    m_serialRx.clear();
    m_tcpRx.clear();
    m_deviceFrames.clear();
    m_complete = false;
    m_dropStartedFrame = false;
    m_expected = TExpectedAnswer();
    m_late = TExpectedAnswer();
}
