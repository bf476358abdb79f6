// The link through the simulated relay server on 127.0.0.1.

#include "LinkTestFrames.h"
#include "tests/common/LogCapture.h"
#include "link/CConfiguratorHandlerPort.h"
#include "link/Frame.h"
#include "link/LinkMetaTypes.h"
#include "link/LinkTimeouts.h"
#include "link/RelayFrames.h"
#include "tools/sim/SimRelayServer.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Both simulated trackers are created with this PIN, so connectAndAuthorize can open either of
// them.
const QString kPin = QStringLiteral("7315");
// Milliseconds allowed for an answer that is expected to come. closeNoticeInsteadOfAnAnswer also
// measures against it to show that a wait ended early.
constexpr uint32_t kWait = 3000;

// Keeps the order of arrival and any duplicates, so comparing the result with a one-element list
// also proves that the frame was sent once.
QList<QByteArray> framesOfType(const QList<QByteArray> &frames, uint8_t type)
{
    QList<QByteArray> out;
    for (const QByteArray &f : frames) {
        if (Frame::type(f) == type)
            out << f;
    }
    return out;
}


// A listening socket whose only queue place is taken: a further connection attempt hangs.
class Blackhole
{
public:
    Blackhole()
    {
        // sin_port stays 0, so the system picks a free port on bind. getsockname then writes that
        // port back into addr, which the filler uses to connect.
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        ::listen(m_listener, 0);
        socklen_t len = sizeof addr;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // Nothing calls accept, so this connection stays in the queue. With a backlog of 0 Linux
        // still queues one connection; further attempts get no reply, which leaves a client in the
        // connecting state instead of being refused.
        m_filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(m_filler, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    }
    ~Blackhole()
    {
        ::close(m_filler);
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }

private:
    // Both descriptors have to stay open as long as the object is in use. Without the listener,
    // attempts would be refused at once, and the test needs them to hang.
    int m_listener = -1;
    int m_filler = -1;
    quint16 m_port = 0;
};
} // namespace

// Drives the link against one simulated relay server and two trackers, which are set up once and
// shared by all tests. Each test makes its own link and may change the simulator's behaviour or
// the time-out scale. init() and cleanup() run around each test and each data row: the first puts
// the faults, relay settings and records back, the second waits until the relay has no session
// left. A new simulator setting that a test changes therefore needs its reset in init().
class TestRelayLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void deviceListOfTwo();
    void declaredCountBeyondEntries();
    void probeDuringRelayWaitsIsAnswered();
    void connectResults_data();
    void connectResults();
    void connectResultsFromTheServersOwnRules();
    void trackerExchange_data();
    void trackerExchange();
    void twoAnswersInOneWrite();
    void staleAnswersAreDroppedAtTheNextWrite_data();
    void staleAnswersAreDroppedAtTheNextWrite();
    void slowDeviceListArrivesWhileBytesKeepComing();
    void relayConnectionCutReportsLossAtOnce();
    void probeFloodNeverHoldsAnExchange();
    void closeNoticeReportsLossOnce();
    void closeNoticeInsteadOfAnAnswer();
    void closeWithAndWithoutNotice();
    void unreachableServer();
    void writeOnSocketThatNeverConnected();
    void deviceListNotReceived();

private:
    TServerAddress server() const { return TServerAddress{QStringLiteral("127.0.0.1"), m_port}; }
    bool connectAndAuthorize(CConfiguratorHandlerPort &link, SimTracker *tracker);

    // The simulator lives as long as the test object. m_a and m_b come from its addTracker() and
    // are not deleted here.
    std::unique_ptr<Simulator> m_sim;
    SimTracker *m_a = nullptr;
    SimTracker *m_b = nullptr;
    quint16 m_port = 0;
};

void TestRelayLink::initTestCase()
{
    registerLinkMetaTypes();
    m_sim = std::make_unique<Simulator>();
    m_a = m_sim->addTracker("867530900000001", 36, "Zarvo 36", kPin);
    m_b = m_sim->addTracker("867530900000002", 50, "Zarvo 50", kPin);
    // Parameter 5 gets 16 distinct bytes; the exchange tests read it and compare bytes 12 to 27 of
    // the answer with it.
    m_a->setValue(5, 0, QByteArray::fromHex("00112233445566778899aabbccddeeff"));
    QString error;
    // The port in use is the returned one, and server() hands it to the links. A return of 0 fails
    // the set-up with the simulator's error text, and Qt Test then runs none of the tests.
    m_port = m_sim->startRelay(0, &error);
    QVERIFY2(m_port, qPrintable(error));
}

void TestRelayLink::init()
{
    // Shortens the link's waits to a tenth: the 10-second wait for the device list becomes 1
    // second. Tests that measure real times set the scale back to 1.0 themselves.
    LinkTimeouts::setScale(0.1);
    for (SimTracker *t : {m_a, m_b}) {
        t->faults().clearAll();
        t->clearRecord();
    }
    SimRelayServer *relay = m_sim->relay();
    // -1 lifts a forced value, for the result here and for the device count below; the relay then
    // answers by its own rules and with its real number of trackers.
    relay->setConnectResult(-1);
    relay->setDeclaredDeviceCount(-1);
    relay->setDeviceListSilent(false);
    relay->setProbeBeforeAnswers(false);
    // One piece without a pause: the list is sent whole.
    relay->setListPacing(1, 0);
    // Tests compare or count all recorded frames of a type, so the record has to be empty when
    // they start.
    relay->clearRecord();
}

void TestRelayLink::cleanup()
{
    // cleanup() also runs after a failed test, so a scale set by a test that stopped half-way does
    // not reach the next one.
    LinkTimeouts::setScale(1.0);
    // Every connection of the test has ended at the relay, so nothing of it is recorded later.
    QTRY_COMPARE(m_sim->relaySessions(), 0);
}

// Connects through the relay and sends the PIN. True needs both steps: findDevice must return
// CONNECT_OK, and the tracker must answer with an 8-byte frame whose single payload byte is 1.
bool TestRelayLink::connectAndAuthorize(CConfiguratorHandlerPort &link, SimTracker *tracker)
{
    return openAndAuthorize(link, TDeviceToConnect::relay(tracker->entry()), kPin, kWait);
}

void TestRelayLink::deviceListOfTwo()
{
    CConfiguratorHandlerPort link(nullptr, server());
    LogCapture log;
    QVERIFY(link.updateServerParameters(server()));
    QVERIFY(log.contains(QStringLiteral("Сокет для сервера IP [127.0.0.1] порт [%1] успешно открыт!").arg(m_port)));
    const QList<TDeviceToConfigInfo> list = link.getServerDeviceList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).displayText(), QStringLiteral("867530900000001: Zarvo 36"));
    QCOMPARE(list.at(1).displayText(), QStringLiteral("867530900000002: Zarvo 50"));
    QCOMPARE(list.at(1), m_b->entry());
    QVERIFY(log.contains(QStringLiteral("[CConfiguratorHandlerPort::readTcpData] Получен список из 2 устройств")));
    // The relay may record the request after the link already has its list, so the check is
    // repeated while the event loop runs. The exact list also shows that one request was enough.
    QTRY_COMPARE(framesOfType(m_sim->relay()->received(), Frame::DeviceListRequest),
                 QList<QByteArray>{RelayFrames::deviceListRequest()});
}

void TestRelayLink::declaredCountBeyondEntries()
{
    // The relay announces 3 devices but sends 2 entries, and the link returns the 2 it got. With 0
    // announced the list is empty although the answer was valid; the logged count of 0 tells this
    // apart from a list that did not arrive.
    m_sim->relay()->setDeclaredDeviceCount(3);
    CConfiguratorHandlerPort link(nullptr, server());
    LogCapture log;
    QCOMPARE(link.getServerDeviceList().size(), 2);
    m_sim->relay()->setDeclaredDeviceCount(0);
    QVERIFY(link.getServerDeviceList().isEmpty());
    QVERIFY(log.contains(QStringLiteral("[CConfiguratorHandlerPort::readTcpData] Получен список из 0 устройств")));
}

void TestRelayLink::probeDuringRelayWaitsIsAnswered()
{
    // A probe arrives in the same write just before the list and before the connect result: both
    // are answered and neither wait ends on it.
    m_sim->relay()->setProbeBeforeAnswers(true);
    CConfiguratorHandlerPort link(nullptr, server());
    LogCapture log;
    QCOMPARE(link.getServerDeviceList().size(), 2);
    QCOMPARE(link.findDevice(TDeviceToConnect::relay(m_a->entry())), CONNECT_OK);
    // One probe before the list and one before the connect result make two answers. They are sent
    // by the link from within its own waits, as the test writes none.
    QTRY_COMPARE(framesOfType(m_sim->relay()->received(), Frame::KeepAliveAnswer).size(), 2);
    for (const QByteArray &f : framesOfType(m_sim->relay()->received(), Frame::KeepAliveAnswer))
        QCOMPARE(f, RelayFrames::keepAliveAnswer());
    QCOMPARE(log.count(QStringLiteral("PING")), 2);
    link.close();
}

void TestRelayLink::connectResults_data()
{
    QTest::addColumn<int>("serverResult");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("open");
    QTest::addRow("0 connected") << 0 << int(CONNECT_OK) << QString() << true;
    QTest::addRow("1 not connected") << 1 << int(CONNECT_FAILED)
                                     << QStringLiteral("ERROR[tcpSocket-connectToDevice] Неуспешное подключение к устройству")
                                     << true;
    QTest::addRow("2 not found") << 2 << int(CONNECT_NOT_FOUND)
                                 << QStringLiteral("ERROR[tcpSocket-connectToDevice] Устройство не найдено") << true;
    QTest::addRow("3 busy") << 3 << int(CONNECT_BUSY)
                            << QStringLiteral("ERROR[tcpSocket-connectToDevice] Устройство занято") << true;
    QTest::addRow("255 no answer") << 255 << int(CONNECT_NO_ANSWER)
                                   << QStringLiteral("ERROR[tcpSocket-connectToDevice] Не пришел ответ от сервера") << true;
    // Has the same outcome as result 1; the error text and the closed socket tell the two apart.
    QTest::addRow("7 unknown") << 7 << int(CONNECT_FAILED)
                               << QStringLiteral("ERROR[tcpSocket-connectToDevice] Неизвестный ответ сервера: 7") << false;
}

void TestRelayLink::connectResults()
{
    QFETCH(int, serverResult);
    QFETCH(int, result);
    QFETCH(QString, error);
    QFETCH(bool, open);
    m_sim->relay()->setConnectResult(serverResult);
    CConfiguratorHandlerPort link(nullptr, server());
    LogCapture log;
    // The server's result byte as the link took it: its outcome and its error text (which names a
    // result it does not know).
    QCOMPARE(int(link.findDevice(TDeviceToConnect::relay(m_a->entry()))), result);
    // A link through the relay: its socket stays open unless the result was not understood.
    QCOMPARE(link.isOpen(), open);
    // The row for success has an empty error column, so the second check asks that errorString()
    // holds some text even then.
    if (error.isEmpty()) {
        QVERIFY(link.isOpen());
        QVERIFY(link.errorString() != error);
    } else {
        QCOMPARE(link.errorString(), error);
        QVERIFY(log.contains(error));
    }
    // The request has to carry the tracker's entry byte for byte, and to have been sent once.
    QTRY_COMPARE(framesOfType(m_sim->relay()->received(), Frame::ConnectRequest),
                 QList<QByteArray>{RelayFrames::connectRequest(m_a->entry())});
    link.close();
}

void TestRelayLink::connectResultsFromTheServersOwnRules()
{
    CConfiguratorHandlerPort first(nullptr, server());
    CConfiguratorHandlerPort second(nullptr, server());
    LogCapture log;
    QCOMPARE(first.findDevice(TDeviceToConnect::relay(m_a->entry())), CONNECT_OK);
    // The first link holds the tracker, so the relay itself answers busy. A refusal leaves the
    // socket open, and the second link goes on to ask for an unknown device and later for the
    // tracker again.
    QCOMPARE(second.findDevice(TDeviceToConnect::relay(m_a->entry())), CONNECT_BUSY);
    QCOMPARE(second.findDevice(TDeviceToConnect::relay(TDeviceToConfigInfo::fromTexts("000", "none"))),
             CONNECT_NOT_FOUND);
    first.close();
    // The relay must have taken the close notice before the second link asks again, or the tracker
    // could still count as busy.
    QTRY_COMPARE(framesOfType(m_sim->relay()->received(), Frame::CloseNotice).size(), 1);
    QCOMPARE(second.findDevice(TDeviceToConnect::relay(m_a->entry())), CONNECT_OK);
    second.close();
}

void TestRelayLink::trackerExchange_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("keepAliveAnswers");
    // The last column is the number of probe answers the relay should see. A probe is answered by
    // the link itself and must not come out of readAll() in place of the tracker's answer.
    QTest::addRow("plain") << QString() << 0;
    QTest::addRow("answer split in pieces") << QStringLiteral("split") << 0;
    QTest::addRow("probe just before the answer") << QStringLiteral("probe-before-answer") << 1;
}

void TestRelayLink::trackerExchange()
{
    QFETCH(QString, fault);
    QFETCH(int, keepAliveAnswers);
    CConfiguratorHandlerPort link(nullptr, server());
    LogCapture log;
    QVERIFY(connectAndAuthorize(link, m_a));
    // The fault is set after the PIN exchange, so it meets the read request and not the
    // authorization. The plain row has an empty name and sets none.
    SimFault f;
    if (SimFaults::fromName(fault, &f))
        m_a->faults().set(f, 1);
    link.write(readRequest(21, 5));
    QVERIFY(link.waitForReadyRead(kWait));
    const QByteArray answer = link.readAll();
    QCOMPARE(Frame::type(answer), quint8(Frame::Answer));
    // The request id stands right after the 3 header bytes, and the value starts at byte 12.
    // Matching both shows that the answer belongs to this request and came through undamaged, also
    // when it arrived in pieces.
    QCOMPARE(Frame::u32(answer, 3), 21u);
    QCOMPARE(answer.mid(12, 16), m_a->value(5, 0));
    QVERIFY(log.contains(QStringLiteral("[CConfiguratorHandlerPort::waitForReadyRead] Получено %1 байт данных")
                             .arg(answer.size())));
    // The next exchange gets its own answer, not something left behind.
    link.write(readRequest(22, 1));
    QVERIFY(link.waitForReadyRead(kWait));
    QCOMPARE(Frame::u32(link.readAll(), 3), 22u);
    QTRY_COMPARE(framesOfType(m_sim->relay()->received(), Frame::KeepAliveAnswer).size(), keepAliveAnswers);
    link.close();
}

void TestRelayLink::twoAnswersInOneWrite()
{
    CConfiguratorHandlerPort link(nullptr, server());
    LogCapture log;
    QVERIFY(connectAndAuthorize(link, m_a));
    // The answer to 31 comes late, in one write with the answer to 32: only the answer to the
    // request outstanding counts, the other is dropped.
    m_a->faults().set(SimFault::MergeAnswers, 1);
    link.write(readRequest(31, 1));
    // The tracker holds the answer to 31 back, so this wait has to time out. The next write makes
    // 32 the outstanding request.
    QVERIFY(!link.waitForReadyRead(200));
    link.write(readRequest(32, 5));
    QVERIFY(link.waitForReadyRead(kWait));
    const QByteArray answer = link.readAll();
    QCOMPARE(Frame::u32(answer, 3), 32u);
    QCOMPARE(answer.mid(12, 16), m_a->value(5, 0));
    // Nothing of the answer to 31 may be left, neither in the read buffer nor as data that a
    // further wait would report.
    QVERIFY(link.readAll().isEmpty());
    QVERIFY(!link.waitForReadyRead(50));
    link.close();
}

void TestRelayLink::staleAnswersAreDroppedAtTheNextWrite_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addRow("repeated answer") << QStringLiteral("repeat");
    QTest::addRow("late answer") << QStringLiteral("late");
}

void TestRelayLink::staleAnswersAreDroppedAtTheNextWrite()
{
    QFETCH(QString, fault);
    CConfiguratorHandlerPort link(nullptr, server());
    LogCapture log;
    QVERIFY(connectAndAuthorize(link, m_a));
    SimFault f;
    QVERIFY(SimFaults::fromName(fault, &f));
    // Both requests carry the same id, so only the write can tell the stale answer.
    m_a->faults().set(f, 1, 0, 300);
    link.write(readRequest(9, 1));
    // For the late answer, the 100 ms wait gives up before the 300 ms delay set above is over, and
    // the 400 ms pause then runs well past it. For the repeated answer, the first copy is read as
    // usual and 50 ms are left for the second to arrive.
    if (f == SimFault::LateAnswer) {
        QVERIFY(!link.waitForReadyRead(100));
        QTest::qWait(400); // the late answer is in the socket now, unasked
    } else {
        QVERIFY(link.waitForReadyRead(kWait));
        link.readAll();
        QTest::qWait(50);
    }
    // The value changes between the two requests, so an answer with 0x42 can only be the new one.
    // The old answer has the same id and would pass an id check.
    m_a->setValue(1, 0, QByteArray(1, '\x42'));
    link.write(readRequest(9, 1));
    QVERIFY(link.waitForReadyRead(kWait));
    const QByteArray answer = link.readAll();
    QCOMPARE(answer.mid(12, 1), QByteArray(1, '\x42'));
    QVERIFY(link.readAll().isEmpty());
    // The log line shows that the old answer was thrown away by the link, and was not just
    // missing.
    QVERIFY(log.lines().filter(QStringLiteral("stale tracker frame(s) dropped")).size() >= 1);
    link.close();
}

void TestRelayLink::slowDeviceListArrivesWhileBytesKeepComing()
{
    // 100 ms without a byte ends the wait; the list takes about 300 ms in all, a piece every 60 ms.
    LinkTimeouts::setScale(0.01);
    // Six pieces have five pauses of 60 ms, 300 ms in all. That is three times the idle limit, so
    // the list arrives only if each piece starts the limit anew.
    m_sim->relay()->setListPacing(6, 60);
    CConfiguratorHandlerPort link(nullptr, server());
    LogCapture log;
    QVERIFY(link.updateServerParameters(server()));
    QCOMPARE(link.getServerDeviceList().size(), 2);
    link.close();
    // A list whose second half comes 400 ms late fails on the idle time-out, although it would
    // be whole well within the overall cap (1200 ms at this scale).
    m_sim->relay()->setListPacing(2, 400);
    // The link was closed, so this opens a new connection for the second list. Its one pause of
    // 400 ms is four times the idle limit.
    QVERIFY(link.updateServerParameters(server()));
    QVERIFY(link.getServerDeviceList().isEmpty());
    link.close();
}

void TestRelayLink::relayConnectionCutReportsLossAtOnce()
{
    CConfiguratorHandlerPort link(nullptr, server());
    QSignalSpy lost(&link, &CConfiguratorHandlerPort::device_lost);
    LogCapture log;
    QVERIFY(connectAndAuthorize(link, m_a));
    // No exchange runs: the loss is noticed by the event loop alone.
    m_sim->dropRelayConnections();
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(!link.isOpen());
    QTest::qWait(50);
    // Still one after another 50 ms: later events of the same broken socket must not report the
    // loss again.
    QCOMPARE(lost.count(), 1);
    // A list connection that ends is no loss of a tracker.
    QVERIFY(link.updateServerParameters(server()));
    QCOMPARE(link.getServerDeviceList().size(), 2);
    m_sim->dropRelayConnections();
    // Either side may notice the end first, so the wait is over when the link is closed or the
    // relay counts no session. The spy must then still show the one loss from the tracker
    // connection.
    QTRY_VERIFY(!link.isOpen() || m_sim->relaySessions() == 0);
    QTest::qWait(50);
    QCOMPARE(lost.count(), 1);
}

void TestRelayLink::probeFloodNeverHoldsAnExchange()
{
    CConfiguratorHandlerPort link(nullptr, server());
    LogCapture log;
    QVERIFY(connectAndAuthorize(link, m_a));
    // The probes are sent ahead of the request, so the link has to work through them and still
    // deliver the tracker's answer within the wait.
    for (int i = 0; i < 200; ++i)
        m_sim->sendProbe();
    link.write(readRequest(44, 5));
    QVERIFY(link.waitForReadyRead(kWait));
    QCOMPARE(link.readAll().mid(12, 16), m_a->value(5, 0));
    // Every probe had its answer or found one still pending: never more answers than probes.
    QTest::qWait(100);
    // A second exchange after the pause shows that the link is still in step, and gives it another
    // chance to handle remaining probes before they are counted.
    link.write(readRequest(45, 5));
    QVERIFY(link.waitForReadyRead(kWait));
    // No exact number can be expected, because one answer may serve several probes; 1 to 200 is
    // the range that holds.
    const int answers = framesOfType(m_sim->relay()->received(), Frame::KeepAliveAnswer).size();
    QVERIFY2(answers >= 1 && answers <= 200, qPrintable(QString::number(answers)));
    link.close();
}

void TestRelayLink::closeNoticeReportsLossOnce()
{
    CConfiguratorHandlerPort link(nullptr, server());
    QSignalSpy lost(&link, &CConfiguratorHandlerPort::device_lost);
    LogCapture log;
    QVERIFY(connectAndAuthorize(link, m_a));
    // Taken after the authorization. The same count at the end shows that the link sent the relay
    // nothing more, not even a close notice of its own.
    const int before = m_sim->relay()->received().size();
    m_sim->sendCloseNotice();
    // The notice is no answer, so the wait returns false. The signal is already counted on the
    // next line without running the event loop, so it has to come from inside this wait.
    QVERIFY(!link.waitForReadyRead(kWait));
    QCOMPARE(lost.count(), 1);
    QVERIFY(!link.isOpen());
    QVERIFY(!link.waitForReadyRead(50));
    link.close(); // already closed: sends nothing
    QTest::qWait(100);
    QCOMPARE(m_sim->relay()->received().size(), before);
    QCOMPARE(lost.count(), 1);
}

void TestRelayLink::closeNoticeInsteadOfAnAnswer()
{
    CConfiguratorHandlerPort link(nullptr, server());
    QSignalSpy lost(&link, &CConfiguratorHandlerPort::device_lost);
    LogCapture log;
    QVERIFY(connectAndAuthorize(link, m_a));
    // The tracker side ends the connection while the read request is outstanding, so the notice
    // arrives where the answer was expected.
    m_a->faults().set(SimFault::CloseMidExchange, 1);
    link.write(readRequest(41, 1));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!link.waitForReadyRead(kWait));
    QVERIFY(clock.elapsed() < kWait); // the wait ends with the notice, not at its deadline
    QCOMPARE(lost.count(), 1);
    QVERIFY(link.readAll().isEmpty());
    QTest::qWait(100);
    // A link that was told of the close does not send a notice back.
    QVERIFY(framesOfType(m_sim->relay()->received(), Frame::CloseNotice).isEmpty());
}

void TestRelayLink::closeWithAndWithoutNotice()
{
    CConfiguratorHandlerPort link(nullptr, server());
    LogCapture log;
    QVERIFY(connectAndAuthorize(link, m_a));
    // Closes without telling the relay. The same link can then connect again, which also needs the
    // relay to free the tracker when a connection simply ends.
    link.close(false);
    QVERIFY(!link.isOpen());
    QVERIFY(connectAndAuthorize(link, m_a));
    link.close(true);
    QVERIFY(log.contains(QStringLiteral("[CConfiguratorHandlerPort::close] Уведомление о закрытии сокета отправлено")));
    // Exactly one notice after two closes: it comes from close(true), and close(false) sent none.
    QTRY_COMPARE(framesOfType(m_sim->relay()->received(), Frame::CloseNotice),
                 QList<QByteArray>{Frame::closeNotice()});
}

void TestRelayLink::unreachableServer()
{
    Blackhole unused; // a port that surely is not the relay's
    // Listening without a port number takes a free one, and the server is gone when the lambda
    // returns. Nothing listens on that port any more, so a connection is refused at once instead
    // of hanging as it does with Blackhole.
    const quint16 closedPort = [] {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        return s.serverPort();
    }();
    CConfiguratorHandlerPort link(nullptr, TServerAddress{QStringLiteral("127.0.0.1"), closedPort});
    LogCapture log;
    QVERIFY(!link.updateServerParameters(TServerAddress{QStringLiteral("127.0.0.1"), closedPort}));
    // With no connection each call has to come back with its own failure: an empty list and a
    // logged error here, CONNECT_FAILED from findDevice below.
    QVERIFY(link.getServerDeviceList().isEmpty());
    QVERIFY(log.contains(QStringLiteral("ERROR[tcpSocket-getServerDeviceList] Не удалось отправить запрос на "
                                        "получение списка устройств")));
    QCOMPARE(link.findDevice(TDeviceToConnect::relay(m_a->entry())), CONNECT_FAILED);
    QVERIFY(!link.isOpen());
}

void TestRelayLink::writeOnSocketThatNeverConnected()
{
    LinkTimeouts::setScale(1.0); // the real 5-second connection wait
    Blackhole hole;
    CConfiguratorHandlerPort link(nullptr, TServerAddress{QStringLiteral("127.0.0.1"), hole.port()});
    LogCapture log;
    // The connect request is the first write on a socket that is still connecting.
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(link.findDevice(TDeviceToConnect::relay(m_a->entry())), CONNECT_FAILED);
    // 100 ms below the nominal 5 seconds leaves room for timer rounding, while still proving that
    // the whole connection wait was used.
    QVERIFY(clock.elapsed() >= 4900);
    const QString writeError = QStringLiteral("[CConfiguratorHandlerPort::writeTcpData] Не удалось подключиться к TCP сокету");
    const QString findError = QStringLiteral("[CConfiguratorHandlerPort::findDevice] Не удалось подключиться к устройству");
    // Keeps the link's own lines and checks their order: the write fails first, then findDevice
    // reports its failure. The later text is the one errorString() returns.
    QCOMPARE(log.lines().filter(QStringLiteral("[CConfiguratorHandlerPort::")),
             (QStringList{writeError, findError}));
    QCOMPARE(link.errorString(), findError);
    QVERIFY(!link.isOpen());
    // The socket gave up: a further write returns 0 at once and leaves the error text alone.
    clock.restart();
    // The result is 0 and not -1, and there is no second 5-second wait: the link does not try to
    // connect again on a write.
    QCOMPARE(link.write(Frame::closeNotice()), qint64(0));
    QVERIFY(clock.elapsed() < 1000);
    // The prefix names another class, but the line is logged during this write; the text is
    // matched as it is.
    QVERIFY(log.contains(QStringLiteral("[CAbstractInfoWidget::readDeviceData] Сокет закрыт!")));
    QCOMPARE(link.errorString(), findError);
    QVERIFY(hole.port() != 0);
}

void TestRelayLink::deviceListNotReceived()
{
    LinkTimeouts::setScale(1.0); // the real 10-second wait for the list
    // The relay takes the request but sends no list, so the link's time-out has to end the call.
    m_sim->relay()->setDeviceListSilent(true);
    CConfiguratorHandlerPort link(nullptr, server());
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(link.getServerDeviceList().isEmpty());
    // The lower bound shows that the wait ran its full 10 seconds, less a little for timer
    // rounding. The upper one shows that there was a single wait, as two in a row would take 20.
    QVERIFY(clock.elapsed() >= 9900);
    QVERIFY(clock.elapsed() < 15000);
    QVERIFY(log.contains(QStringLiteral("[CConfiguratorHandlerPort::findDevice] The device list is not received")));
}

// The main() it supplies has a QCoreApplication but no GUI; the sockets, the timed waits and the
// QTRY checks need its event handling.
QTEST_GUILESS_MAIN(TestRelayLink)
#include "tst_relay_link.moc"
