// The link over a pseudo-terminal, against the simulated tracker.

#include "LinkTestFrames.h"
#include "tests/common/LogCapture.h"
#include "link/CConfiguratorHandlerPort.h"
#include "link/Frame.h"
#include "link/LinkMetaTypes.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

namespace {
// The PIN given to both simulated trackers. Its four characters matter: pinExchange counts on a
// PIN frame of 11 bytes.
const QString kPin = QStringLiteral("4821");
// Upper bound, in milliseconds, for waits that are expected to succeed. Waits that are expected to
// fail use shorter times of their own.
constexpr uint32_t kWait = 2000;

} // namespace

// One simulator and one tracker serve the whole run, while each test opens a link of its own, so
// what tests share is the tracker's faults, PIN answer and record, which init() resets. The usual
// order is open and authorize, set a fault, write a request, wait, then read. The fault comes
// after authorize() so that it hits the exchange under test and not the PIN exchange before it.
class TestSerialLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void openAtTrackerBaudRate();
    void openMissingPortFails();
    void pinExchange_data();
    void pinExchange();
    void readAnswer_data();
    void readAnswer();
    void mergedAnswerToAnEarlierRequestIsDropped();
    void staleAnswersAreDroppedAtTheNextWrite_data();
    void staleAnswersAreDroppedAtTheNextWrite();
    void wrongOrMissingAnswer_data();
    void wrongOrMissingAnswer();
    void lateTailOfAnAnswerDoesNotSpoilTheNextExchange();
    void closeAndReopenStartsClean();
    void unpluggedPortReportsLossAtOnce();
    void pinFrameNeverReachesDebugOutput();

private:
    bool authorize(CConfiguratorHandlerPort &link);

    // Holds the simulator for the whole run; m_tracker is obtained from it and is never deleted
    // here.
    std::unique_ptr<Simulator> m_sim;
    SimTracker *m_tracker = nullptr;
    // Path of the pseudo-terminal that startSerial() returned for m_tracker. It is set once and
    // must stay usable for all tests.
    QString m_path;
};

void TestSerialLink::initTestCase()
{
    registerLinkMetaTypes();
    m_sim = std::make_unique<Simulator>();
    m_tracker = m_sim->addTracker("867530900000001", 36, "Zarvo 36", kPin);
    // Settings 1 and 5 differ in length on purpose, one byte against sixteen, so an answer about
    // the wrong setting cannot pass for the right one. The sixteen bytes are all different, so
    // shifted data shows as well.
    m_tracker->setValue(1, 0, QByteArray(1, char(36)));
    m_tracker->setValue(5, 0, QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10"));
    QString error;
    m_path = m_sim->startSerial(m_tracker, &error);
    // A failure here makes QtTest skip the test functions, so none of them runs with an empty
    // path.
    QVERIFY2(!m_path.isEmpty(), qPrintable(error));
}

// QtTest calls this before every test function and again before every data row, so a fault set by
// one row, such as the split answer, does not reach the next.
void TestSerialLink::init()
{
    m_tracker->faults().clearAll();
    m_tracker->setPinAnswer(Frame::Answer, QByteArray());
    // pinExchange compares the whole record with a single frame, so frames left from earlier tests
    // must go.
    m_tracker->clearRecord();
}

// Opens the shared tracker's port and completes the PIN exchange with the right PIN. Tests that
// examine the opening or the PIN exchange itself call findDevice() directly instead.
bool TestSerialLink::authorize(CConfiguratorHandlerPort &link)
{
    return openAndAuthorize(link, TDeviceToConnect::serial(m_path), kPin, kWait);
}

void TestSerialLink::openAtTrackerBaudRate()
{
    CConfiguratorHandlerPort link;
    QCOMPARE(link.findDevice(TDeviceToConnect::serial(m_path)), CONNECT_OK);
    QVERIFY(link.isOpen());
    // The port is a QObject child of the link, which lets the test inspect it without an accessor.
    // The pointer is used again after close(), so the link must close the port without deleting
    // it.
    QSerialPort *port = link.findChild<QSerialPort *>();
    QVERIFY(port);
    QVERIFY(port->isOpen()); // a serial link
    QCOMPARE(port->baudRate(QSerialPort::Input), 921600);
    QCOMPARE(port->baudRate(QSerialPort::Output), 921600);
    link.close();
    QVERIFY(!link.isOpen());
    QVERIFY(!port->isOpen());
    // The mode outlives the port: errors are still the serial port's, not those of no link at all.
    QCOMPARE(link.errorString(), port->errorString());
    QVERIFY(link.errorString() != CConfiguratorHandlerPort().errorString());
}

void TestSerialLink::openMissingPortFails()
{
    CConfiguratorHandlerPort link;
    LogCapture log;
    QCOMPARE(link.findDevice(TDeviceToConnect::serial("/dev/zarvo-no-such-port")), CONNECT_FAILED);
    QVERIFY(!link.isOpen());
    // With no port open, waiting reports failure and reading gives nothing.
    QVERIFY(!link.waitForReadyRead(10));
    QVERIFY(link.readAll().isEmpty());
    // A handler that never opened anything answers with this fixed text; openAtTrackerBaudRate
    // relies on it being different from the serial port's own error.
    QCOMPARE(CConfiguratorHandlerPort().errorString(), QStringLiteral("Houston, We Have Had a Problem!"));
}

void TestSerialLink::pinExchange_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<int>("type");       // of the tracker's PIN answer
    QTest::addColumn<QByteArray>("tail"); // what it says after the verdict
    const int answer = Frame::Answer;
    const QByteArray more = QByteArray::fromHex("0102030405060708");
    QTest::addRow("right PIN") << kPin << QString() << 1 << answer << QByteArray();
    QTest::addRow("wrong PIN") << QStringLiteral("0000") << QString() << 0 << answer << QByteArray();
    QTest::addRow("answer split in pieces") << kPin << QStringLiteral("split") << 1 << answer << QByteArray();
    // The answer to the PIN is known by its place: a longer one or one of another type is taken.
    QTest::addRow("answer of eight more bytes") << kPin << QString() << 1 << answer << more;
    QTest::addRow("rejection of eight more bytes") << QStringLiteral("0000") << QString() << 0 << answer << more;
    QTest::addRow("answer of another type") << kPin << QString() << 1 << int(Frame::ChunkAck) << more;
}

void TestSerialLink::pinExchange()
{
    QFETCH(QString, pin);
    QFETCH(QString, fault);
    QFETCH(int, accepted);
    QFETCH(int, type);
    QFETCH(QByteArray, tail);
    SimFault f;
    // The fault is set only when its name is recognised; otherwise the tracker answers normally.
    if (SimFaults::fromName(fault, &f))
        m_tracker->faults().set(f);
    // Set before the link opens, so the tracker already has the type and tail when the PIN
    // arrives.
    m_tracker->setPinAnswer(uint8_t(type), tail);
    CConfiguratorHandlerPort link;
    LogCapture log;
    QCOMPARE(link.findDevice(TDeviceToConnect::serial(m_path)), CONNECT_OK);
    const QByteArray frame = Frame::build(Frame::Pin, pin.toUtf8());
    // Three bytes of header, four of PIN and four of CRC make 11.
    QCOMPARE(link.write(frame), qint64(11));
    QVERIFY(link.waitForReadyRead(kWait));
    const QByteArray answer = link.readAll();
    // A bare verdict takes 3 + 1 + 4 = 8 bytes; with the eight-byte tail the frame has 16. The
    // verdict stays at offset 3 in both cases, and for the other type too.
    QCOMPARE(answer.size(), 8 + tail.size());
    QVERIFY(Frame::crcMatches(answer));
    QCOMPARE(int(Frame::type(answer)), type);
    QCOMPARE(int(answer.at(3)), accepted);
    // Comparing the whole record also proves that opening the port sends nothing by itself.
    QCOMPARE(m_tracker->received(), QList<QByteArray>{frame});
    link.close();
}

void TestSerialLink::readAnswer_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("sameId");
    QTest::addRow("plain") << QString() << true;
    QTest::addRow("split in pieces") << QStringLiteral("split") << true;
}

void TestSerialLink::readAnswer()
{
    QFETCH(QString, fault);
    QFETCH(bool, sameId);
    CConfiguratorHandlerPort link;
    LogCapture log;
    QVERIFY(authorize(link));
    SimFault f;
    // Set only after authorize(), so it is the answer to the read that arrives in pieces.
    if (SimFaults::fromName(fault, &f))
        m_tracker->faults().set(f);
    link.write(readRequest(42, 5));
    QVERIFY(link.waitForReadyRead(kWait));
    const QByteArray answer = link.readAll();
    // Twelve bytes precede the data, among them the request id at offset 3, the setting id at 9
    // and the data length at 11. Sixteen bytes of data and four of CRC follow, 32 in all.
    QCOMPARE(answer.size(), 12 + 16 + 4);
    QCOMPARE(Frame::u32(answer, 3) == 42u, sameId);
    QCOMPARE(Frame::u16(answer, 9), quint16(5));
    QCOMPARE(quint8(answer.at(11)), quint8(16));
    QCOMPARE(answer.mid(12, 16), m_tracker->value(5, 0));
    QVERIFY(link.readAll().isEmpty());
    link.close();
}

void TestSerialLink::mergedAnswerToAnEarlierRequestIsDropped()
{
    CConfiguratorHandlerPort link;
    LogCapture log;
    QVERIFY(authorize(link));
    // The first answer is held back and arrives in one write with the second: only the answer to
    // the request outstanding counts.
    m_tracker->faults().set(SimFault::MergeAnswers, 1);
    link.write(readRequest(7, 1));
    // Nothing comes because the tracker holds the answer to request 7 back, so request 8 is
    // written while 7 is still unanswered.
    QVERIFY(!link.waitForReadyRead(200));
    link.write(readRequest(8, 5));
    QVERIFY(link.waitForReadyRead(kWait));
    const QByteArray answer = link.readAll();
    QCOMPARE(Frame::u32(answer, 3), 8u);
    QCOMPARE(answer.mid(12, 16), m_tracker->value(5, 0));
    QVERIFY(link.readAll().isEmpty());
    // The dropped answer must not surface later as a fresh one either.
    QVERIFY(!link.waitForReadyRead(50));
    QVERIFY(log.contains(QStringLiteral("[CConfiguratorHandlerPort::readAll] Answer to request 7 dropped while the answer to 8 is awaited")));
    link.close();
}

void TestSerialLink::staleAnswersAreDroppedAtTheNextWrite_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("requestIds"); // the frames carry request ids (reads) or not (PIN)
    QTest::addRow("repeated answer, same id") << QStringLiteral("repeat") << true;
    QTest::addRow("late answer, same id") << QStringLiteral("late") << true;
    QTest::addRow("repeated answer without an id") << QStringLiteral("repeat") << false;
    QTest::addRow("late answer without an id") << QStringLiteral("late") << false;
}

void TestSerialLink::staleAnswersAreDroppedAtTheNextWrite()
{
    QFETCH(QString, fault);
    QFETCH(bool, requestIds);
    CConfiguratorHandlerPort link;
    LogCapture log;
    QVERIFY(authorize(link));
    SimFault f;
    QVERIFY(SimFaults::fromName(fault, &f));
    // Every request of the test has the same id, so only the write can tell a stale answer.
    const QByteArray first = requestIds ? readRequest(3, 1) : Frame::build(Frame::Pin, QByteArray("0000"));
    const QByteArray second = requestIds ? readRequest(3, 5) : Frame::build(Frame::Pin, kPin.toUtf8());
    // The 300 must lie between the 100 ms wait below and the 500 ms that have passed once qWait()
    // ends: the first wait misses the answer, yet it is there before the second write.
    m_tracker->faults().set(f, 1, 0, 300);
    link.write(first);
    if (f == SimFault::LateAnswer) {
        QVERIFY(!link.waitForReadyRead(100)); // its time is up
        QTest::qWait(400);                    // the answer arrives now, unasked
    } else {
        QVERIFY(link.waitForReadyRead(kWait));
        link.readAll();
        QTest::qWait(50); // the copy is there too
    }
    link.write(second);
    QVERIFY(link.waitForReadyRead(kWait));
    const QByteArray answer = link.readAll();
    if (requestIds)
        QCOMPARE(answer.mid(12, 16), m_tracker->value(5, 0));
    else
        QCOMPARE(int(answer.at(3)), 1); // the right PIN's answer, not the wrong one's
    QVERIFY(link.readAll().isEmpty());
    link.close();
}

void TestSerialLink::wrongOrMissingAnswer_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("line"); // the link's diagnostic line; empty: the wait times out
    QTest::addRow("silence") << int(SimFault::Silence) << QString();
    // On time but not the answer asked for: the wait ends at once, and the worker fails that
    // exchange without waiting out its time. A damaged frame is handed on empty, one naming
    // another request as it is.
    QTest::addRow("corrupt CRC") << int(SimFault::CorruptCrc)
                                 << QStringLiteral("[CConfiguratorHandlerPort::parseHeader] WARNING Invalid CRC!");
    QTest::addRow("wrong request id") << int(SimFault::WrongRequestId)
                                      << QStringLiteral("[CConfiguratorHandlerPort::readAll] Answer to request 10 received "
                                                        "while the answer to 9 is awaited: handed on");
}

void TestSerialLink::wrongOrMissingAnswer()
{
    QFETCH(int, fault);
    QFETCH(QString, line);
    CConfiguratorHandlerPort link;
    LogCapture log;
    QVERIFY(authorize(link));
    // Limited to one answer, so the closing exchange of this test meets a tracker that behaves
    // normally.
    m_tracker->faults().set(SimFault(fault), 1);
    link.write(readRequest(9, 1));
    if (line.isEmpty()) {
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!link.waitForReadyRead(300));
        // Ten milliseconds of tolerance for timer rounding; the point is that the wait does not
        // give up early.
        QVERIFY(clock.elapsed() >= 290);
    } else {
        // True means only that a frame arrived, not that it is usable: the damaged one also ends
        // the wait and is then read as empty.
        QVERIFY(link.waitForReadyRead(10 * kWait));
        const QByteArray answer = link.readAll();
        if (SimFault(fault) == SimFault::CorruptCrc)
            QVERIFY(answer.isEmpty());
        else
            QCOMPARE(Frame::u32(answer, 3), 10u);
        QVERIFY(log.contains(line));
    }
    QVERIFY(link.readAll().isEmpty());
    // The link is still usable: the next exchange goes through.
    link.write(readRequest(10, 1));
    QVERIFY(link.waitForReadyRead(kWait));
    QCOMPARE(Frame::u32(link.readAll(), 3), 10u);
    link.close();
}

void TestSerialLink::lateTailOfAnAnswerDoesNotSpoilTheNextExchange()
{
    CConfiguratorHandlerPort link;
    LogCapture log;
    QVERIFY(authorize(link));
    m_tracker->faults().set(SimFault::SplitAnswer, 1);
    link.write(readRequest(11, 5));
    QVERIFY(!link.waitForReadyRead(1)); // the deadline passes with at most the first piece there
    QTest::qWait(50);                   // the rest of the late answer arrives
    // This write has to discard what is left of answer 11. If those bytes stayed in the buffer,
    // they would stand in front of answer 12 and be read as its beginning.
    link.write(readRequest(12, 1));
    QVERIFY(link.waitForReadyRead(kWait));
    const QByteArray answer = link.readAll();
    QCOMPARE(Frame::u32(answer, 3), 12u);
    QVERIFY(link.readAll().isEmpty());
    link.close();
}

void TestSerialLink::unpluggedPortReportsLossAtOnce()
{
    // A tracker and port of its own, because stopSerial() ends the port and the other tests still
    // need m_path.
    SimTracker *tracker = m_sim->addTracker("867530900000009", 36, "Zarvo 36", kPin);
    const QString path = m_sim->startSerial(tracker);
    QVERIFY(!path.isEmpty());
    CConfiguratorHandlerPort link;
    QSignalSpy lost(&link, &CConfiguratorHandlerPort::device_lost);
    LogCapture log;
    QVERIFY(openAndAuthorize(link, TDeviceToConnect::serial(path), kPin, kWait));
    // No exchange runs: the port's failure is noticed by the event loop alone.
    m_sim->stopSerial(path);
    // QTRY_COMPARE keeps the event loop running until the count matches or its timeout expires,
    // which is what lets the link notice the failure.
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(!link.isOpen());
    QVERIFY(!link.waitForReadyRead(10));
    // Waiting on a link already lost must not report the loss a second time.
    QCOMPARE(lost.count(), 1);
}

void TestSerialLink::closeAndReopenStartsClean()
{
    CConfiguratorHandlerPort link;
    LogCapture log;
    QVERIFY(authorize(link));
    link.write(readRequest(13, 1)); // answered, never read
    QTest::qWait(50);
    link.close();
    // Closing discards the unread answer to request 13, and the wait after reopening checks that
    // it does not come back from the port.
    QVERIFY(link.readAll().isEmpty());
    QCOMPARE(link.findDevice(TDeviceToConnect::serial(m_path)), CONNECT_OK);
    QVERIFY(!link.waitForReadyRead(100));
    link.close();
}

void TestSerialLink::pinFrameNeverReachesDebugOutput()
{
    CConfiguratorHandlerPort link;
    LogCapture log;
    QVERIFY(authorize(link));
    link.close();
    // The PIN could leak as plain text or inside a hex dump of the frame, so each line is checked
    // for both. Hex digits may be logged in either case, hence the case-insensitive search.
    const QString hex = QString::fromLatin1(Frame::build(Frame::Pin, kPin.toUtf8()).toHex());
    for (const QString &line : log.lines()) {
        QVERIFY2(!line.contains(kPin), qPrintable(line));
        QVERIFY2(!line.contains(hex, Qt::CaseInsensitive), qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(TestSerialLink)
#include "tst_serial_link.moc"
