#pragma once

#include "link/EZarvo_connect_to_dev_res.h"
#include "link/FrameAccumulator.h"
#include "link/TDeviceToConfigInfo.h"
#include "link/TDeviceToConnect.h"
#include "model/TServerAddress.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <cstdint>
#include <functional>

class QDeadlineTimer;
class QSerialPort;
class QTcpSocket;

// The link to one tracker: over its USB virtual serial port (921600 baud) or through the relay
// server over TCP. It knows frames, not what they mean: both sides reassemble whole frames and
// check their CRC; on the TCP side the relay server's own frames are handled here and every
// other frame is kept for the worker. Every operation blocks the calling thread (the worker's).
//
// An answer counts only when it arrived after its request was written: every write drops the
// tracker frames still queued (relay frames pending in the socket are served first), and a frame
// that answers the request written before (a late or repeated answer: its type, and the request id
// it names) is dropped while the wait goes on. Any other frame received while an answer is awaited
// is handed on, even one of another type or naming another request id, so that the worker fails
// that exchange at once instead of waiting out its time: the tracker is still there. A frame whose
// CRC is wrong (both transports check it) is handed on as an empty frame for the same reason. The
// PIN's answer is taken whatever its type and length: its first payload byte is the verdict.
// Serial and TCP have a receive buffer each.
class CConfiguratorHandlerPort : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 kBaudRate = 921600;
    // Whole tracker frames kept unread at most; an older one is dropped for a newer one.
    static constexpr int kMaxQueuedFrames = 64;
    // Bytes the socket may hold unread (a few of the largest frames).
    static constexpr qint64 kSocketReadBuffer = 4 * 65542;
    // Device list and connect result: each wait ends after the relay time-out without a byte, and
    // whatever arrives, after this many milliseconds (nominal) in all.
    static constexpr uint32_t kRelayOverallCap = 120000;

    // `defaultServer` is the configured relay server (its host may be empty when none is set).
    explicit CConfiguratorHandlerPort(QObject *parent = nullptr,
                                      const TServerAddress &defaultServer = TServerAddress());
    ~CConfiguratorHandlerPort() override;

    TServerAddress serverAddress() const { return TServerAddress{m_host, m_port}; }
    QList<TDeviceToConfigInfo> deviceList() const { return m_deviceList; }
    // Whether the last getServerDeviceList() received a list (which may list no tracker).
    bool deviceListReceived() const { return m_gotDeviceList; }

    // Consulted while a wait blocks (every few milliseconds): when it holds, the wait gives up at
    // once. The worker sets it while it connects, so that a connect can be abandoned.
    void setAbandonCheck(std::function<bool()> check) { m_abandon = std::move(check); }

signals:
    // The tracker is gone: the relay server's close notice, the relay connection broken while a
    // tracker was joined, or the serial port failing (unplugged).
    void device_lost();

public slots:
    EZarvo_connect_to_dev_res findDevice(const TDeviceToConnect &dev);
    EZarvo_connect_to_dev_res findDevice();
    QString errorString() const;
    void close(bool validate);
    void close();
    bool isOpen() const;
    // Sends bytes; returns how many were accepted (0 on failure).
    qint64 write(const uint8_t *data, uint64_t size);
    qint64 write(const QByteArray &data, uint64_t size);
    qint64 write(const QByteArray &data) { return write(data, uint64_t(data.size())); }
    // The next whole tracker frame received; empty when there is none, and for a frame that arrived
    // while an answer was awaited but whose CRC was wrong (then waitForReadyRead() was true).
    QByteArray readAll();
    // Waits until a whole, CRC-checked tracker frame is there or `msec` have passed.
    bool waitForReadyRead(uint32_t msec);
    bool waitForReadyRead();
    QList<TDeviceToConfigInfo> getServerDeviceList();
    bool updateServerParameters(const TServerAddress &addr);

private slots:
    bool readTcpData();
    uint32_t parseData(const QByteArray &frame);
    bool parseHeader(const QByteArray &array);
    bool connectToDevice(const TDeviceToConfigInfo &dev);
    void tcpSocketDisconnect();
    void serialError(int error);

private:
    enum LinkMode { NoLink = 0, SerialLink = 1, TcpLink = 2 };

    EZarvo_connect_to_dev_res findDeviceTcp(const TDeviceToConfigInfo &entry);
    bool socketOpen() const;
    void startTcpConnection();
    void closeSocket(bool withNotice);
    qint64 writeTcpData(const QByteArray &data);
    bool dispatchAccumulated();
    // Waits on the socket until `done` holds, the socket closes or the deadline passes; with
    // `idleMs` the wait also ends after that long without a byte.
    template <typename Done>
    bool waitTcp(const QDeadlineTimer &deadline, Done done, bool reportPartial, uint32_t idleMs = 0);
    bool waitSerial(uint32_t msec);
    void takeSerialFrames();
    void dropStaleSerialBytes();
    // What answers a frame that was written: whether one is awaited, its type (0: any) and the
    // request id it must name.
    struct TExpectedAnswer {
        bool awaited = false;
        uint8_t type = 0;
        bool byId = false;
        uint32_t id = 0;
    };
    // What answers `frame`, about to be written; what answered the frame before becomes late.
    void expectAnswerTo(const QByteArray &frame);
    // Tracker frames: kept for the worker unless they are late answers to the request before.
    void keepTrackerFrame(const QByteArray &frame);
    // A whole frame with a wrong CRC arrived: it fails the exchange under way, if one is.
    void keepDamagedFrame();
    void queueFrame(const QByteArray &frame);
    void dropQueuedFrames(const char *where);
    void answerKeepAlive();
    bool abandoned() const { return m_abandon && m_abandon(); }
    void setError(const QString &text);
    void resetReceiveState();

    QTcpSocket *m_socket = nullptr;
    QSerialPort *m_serial = nullptr;
    QString m_host;
    uint16_t m_port = TServerAddress::kDefaultPort;
    QList<TDeviceToConfigInfo> m_deviceList;
    int m_mode = NoLink;
    QString m_error;
    uint8_t m_connectResult = CONNECT_NO_ANSWER;
    QQueue<QByteArray> m_deviceFrames; // whole tracker frames not yet read
    FrameAccumulator m_serialRx;       // serial bytes received and not yet taken as frames
    FrameAccumulator m_tcpRx;          // TCP bytes received and not yet taken as frames
    bool m_complete = false;           // the last TCP read found a whole frame
    bool m_gotDeviceList = false;
    bool m_gotConnectResult = false;
    bool m_attached = false;           // the relay server joined us to a tracker
    bool m_keepAliveQueued = false;    // a keep-alive answer waits in the socket's write buffer
    bool m_dropStartedFrame = false;   // the TCP frame under way began before the last write
    TExpectedAnswer m_expected;        // the answer to what was written last
    TExpectedAnswer m_late;            // the answer to what was written before it
    std::function<bool()> m_abandon;
};
