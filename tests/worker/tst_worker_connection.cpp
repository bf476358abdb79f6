// Connecting: the PIN exchange, the device type, every way a connection ends, and the requests
// that must not outlive a connection.

#include "WorkerHarness.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"
#include "tools/sim/SimRelayServer.h"

#include <QTemporaryDir>

namespace {
// The simulated tracker is created with this PIN and init() gives it back before each test, so a
// test may set another one on the tracker without harming the next.
const QString kPin = QStringLiteral("1234");
}

// One simulator with its tracker, serial path and relay serves the whole run. Each test builds a
// WorkerHarness of its own, so its event counts start from nothing. It drives the worker through
// its slots, then compares two sides: what the harness saw (events, status texts, outcomes) and
// which frames reached the tracker or the relay.
class TestWorkerConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void pinAcceptedThenDeviceType();
    void pinRejected();
    void pinFromThePromptMustBeFourDigits_data();
    void pinFromThePromptMustBeFourDigits();
    void pinAnswerIsDecidedByItsFirstByte_data();
    void pinAnswerIsDecidedByItsFirstByte();
    void silentTrackerAtFullLength();
    void damagedPinAnswerFailsAuthorizationAtOnce();
    void deviceTypeNotReadEndsTheConnection();
    void disconnectRequest();
    void relayCloseNoticeReportsLossOnce();
    void relayConnectResults_data();
    void relayConnectResults();
    void requestsDoNotOutliveAConnection();
    void defaultPinFromConfiguration();
    void withoutPinTheRelayGetsTheCloseNotice();
    void emptyPinForgetsTheEnteredOne();
    void shutdownSendsCloseNotice();
    void connectCanBeAbandoned_data();
    void connectCanBeAbandoned();
    void shutdownDuringAConnectEndsIt();
    void deviceTypeReadIgnoresTheInterrupt();
    void lossIsNoticedWhileIdle_data();
    void lossIsNoticedWhileIdle();
    void serialSessionClosesTheRelayListConnection();

private:
    // True only when the harness has seen exactly one "type" event in its whole life. A second
    // successful connect on the same harness makes the count 2 and would return false, so tests
    // that reconnect after a success call start_connection() themselves and wait for the count.
    bool connectSerial(WorkerHarness &h);
    // Returns the full path of the file written, or an empty string when it could not be opened or
    // was written short. Callers check for the empty string before they put the path in the
    // environment.
    QString writeConfig(const QString &name, const QByteArray &ini);

    QTemporaryDir m_dir;
    QString m_config; // the configuration of these tests: no default PIN
    std::unique_ptr<Simulator> m_sim;
    // Comes from m_sim and is not deleted here. It is null until initTestCase() has run, and
    // init() uses it without a check.
    SimTracker *m_tracker = nullptr;
    QString m_path;
    // The port that startRelay() returned, not the 0 passed to it. Harnesses that go through the
    // relay are given this number.
    quint16 m_relayPort = 0;
};

void TestWorkerConnection::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.*.debug=false"));
    // Never the user's own configuration: one of these tests' own, without a default PIN.
    QVERIFY(m_dir.isValid());
    m_config = writeConfig(QStringLiteral("no-pin.ini"), "[relay]\nhost=127.0.0.1\n");
    QVERIFY(!m_config.isEmpty());
    qputenv("ZARVO_CONFIG", m_config.toLocal8Bit());
    m_sim = std::make_unique<Simulator>();
    m_tracker = m_sim->addTracker("867530900000011", 36, "Zarvo 36", kPin);
    SimStateValues::install(m_tracker);
    m_path = m_sim->startSerial(m_tracker);
    QVERIFY(!m_path.isEmpty());
    m_relayPort = m_sim->startRelay(0);
    QVERIFY(m_relayPort);
}

void TestWorkerConnection::cleanupTestCase()
{
    qunsetenv("ZARVO_CONFIG");
}

QString TestWorkerConnection::writeConfig(const QString &name, const QByteArray &ini)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    // A short write counts as a failure too, so a test does not go on with half a configuration.
    // The file is closed when f goes out of scope, before the caller uses the path.
    if (!f.open(QIODevice::WriteOnly) || f.write(ini) != ini.size())
        return QString();
    return path;
}

void TestWorkerConnection::init()
{
    // Shortens the waits to a twentieth: the 10 s for the PIN answer become 0.5 s. Tests that
    // measure a wait, or must show that it was not waited out, set the scale back to 1.0
    // themselves.
    LinkTimeouts::setScale(0.05);
    m_tracker->faults().clearAll();
    m_tracker->setPin(kPin);
    // Takes back the frame type and the extra bytes that pinAnswerIsDecidedByItsFirstByte() sets
    // on the shared tracker.
    m_tracker->setPinAnswer(Frame::Answer, QByteArray());
    m_tracker->clearRecord();
    // Takes back the result forced by relayConnectResults(). The relay is shared, so without this
    // every later relay test would be refused as well.
    m_sim->relay()->setConnectResult(-1);
    m_sim->relay()->clearRecord();
    // The buffer is global to the process. Emptied here, a device type of 36 found in it later
    // must come from the running test and not from an earlier connection.
    state_buffer().replace(StateBuffer::Bytes{});
}

void TestWorkerConnection::cleanup()
{
    LinkTimeouts::setScale(1.0);
    // The harness is a local of the test and is gone by now, but the relay may see the closed
    // socket a little later. Waiting for zero sessions keeps a dying session out of the next
    // test's record and session count.
    QTRY_COMPARE(m_sim->relaySessions(), 0);
}

bool TestWorkerConnection::connectSerial(WorkerHarness &h)
{
    // The worker bounds a connect by its own time-outs: its end is awaited, however slow the
    // machine (a sanitizer build), and only a hang meets the deadline.
    const int started = h.connectsStarted;
    h.worker->start_connection(TDeviceToConnect::serial(m_path));
    // Both conditions are needed. Just after the call the connect may not have begun, and
    // connectInProgress would still be false; the higher start count rules that moment out.
    if (!QTest::qWaitFor([&] { return h.connectsStarted > started && !h.connectInProgress; }, 120000))
        return false;
    return h.count(QStringLiteral("type")) == 1;
}

void TestWorkerConnection::pinAcceptedThenDeviceType()
{
    WorkerHarness h(kPin);
    QVERIFY(connectSerial(h));
    // Waits for the last text first, so that the whole list can then be compared in one go, order
    // included.
    QTRY_VERIFY(h.loopStatuses().contains(QStringLiteral("Устройство подключено")));
    QCOMPARE(h.loopStatuses(), (QStringList{QStringLiteral("Поиск устройства"),
                                            QStringLiteral("Устройство найдено, авторизация"),
                                            QStringLiteral("Устройство подключено")}));
    QCOMPARE(h.events.indexOf(QStringLiteral("connected")) < h.events.indexOf(QStringLiteral("type")), true);
    const QList<QByteArray> frames = m_tracker->received();
    QVERIFY(frames.size() >= 2);
    // Written out as bytes instead of built with Frame, so a mistake in Frame itself would show
    // here. 31 32 33 34 are the digits 1234 in ASCII.
    QCOMPARE(frames.at(0).toHex(' '), QByteArray("04 00 05 31 32 33 34 a2 4b 64 1b"));
    // Then the device type: parameter 1, row 0 of the state table, as the request id.
    QCOMPARE(frames.at(1), Frame::request(0, 3, QByteArray::fromHex("01000000")));
    QCOMPARE(state_buffer().deviceType(), quint8(36));
    QVERIFY(h.worker->isConnected());
}

void TestWorkerConnection::pinRejected()
{
    // The worker still sends 1234, so the tracker answers with a rejection. The mismatch is made
    // on the tracker's side.
    m_tracker->setPin(QStringLiteral("9999"));
    WorkerHarness h(kPin);
    h.worker->start_connection(TDeviceToConnect::serial(m_path));
    QTRY_VERIFY(h.ended(EWorkerJob::Connect));
    QCOMPARE(h.outcome(EWorkerJob::Connect)->outcome, EOutcome::PinRejected);
    QCOMPARE(h.loopStatuses(), (QStringList{QStringLiteral("Поиск устройства"),
                                            QStringLiteral("Устройство найдено, авторизация"),
                                            QStringLiteral("Введен неверный пин-код"),
                                            QStringLiteral("Ошибка авторизации")}));
    // Leaves time for a repeated prompt or a second attempt to show up. The single frame at the
    // end proves that the PIN was not sent again and that no device type was asked for after the
    // rejection.
    QTest::qWait(50);
    QCOMPARE(h.count(QStringLiteral("pin_request")), 1);
    QCOMPARE(h.count(QStringLiteral("connected")), 0);
    QCOMPARE(m_tracker->received().size(), 1);
}

void TestWorkerConnection::pinFromThePromptMustBeFourDigits_data()
{
    QTest::addColumn<QString>("entered");
    // The PIN expected on the line: the entered one if it is well formed, otherwise the default
    // PIN the harness was built with.
    QTest::addColumn<QString>("sent");
    QTest::addRow("four digits") << QStringLiteral("9876") << QStringLiteral("9876");
    QTest::addRow("three digits") << QStringLiteral("987") << kPin;
    QTest::addRow("five digits") << QStringLiteral("98765") << kPin;
    QTest::addRow("not digits") << QStringLiteral("98a6") << kPin;
    // QChar::isDigit() accepts these characters, but they have no Latin-1 form and could not go
    // into the frame as digits. Only 0 to 9 may count.
    QTest::addRow("non-ASCII digits") << QStringLiteral("٩٨٧٦") << kPin;
    // In a regular expression "$" also matches before a final line end, so a check written that
    // way would let these five characters through.
    QTest::addRow("digits and a line end") << QStringLiteral("9876\n") << kPin;
}

void TestWorkerConnection::pinFromThePromptMustBeFourDigits()
{
    QFETCH(QString, entered);
    QFETCH(QString, sent);
    // The tracker accepts only the PIN expected to be sent. If the worker sent the other one, the
    // connect itself would fail before the frame is compared.
    m_tracker->setPin(sent);
    WorkerHarness h(kPin);
    // Posted, so the slot runs from the event loop of the worker's own thread. The entered PIN
    // must be in place before the connect sends its first frame.
    QMetaObject::invokeMethod(h.worker, "on_device_pin", Qt::QueuedConnection, Q_ARG(QString, entered));
    QVERIFY(connectSerial(h));
    QCOMPARE(m_tracker->received().at(0), Frame::build(Frame::Pin, sent.toLatin1()));
}

void TestWorkerConnection::silentTrackerAtFullLength()
{
    LinkTimeouts::setScale(1.0); // the real 10-second wait for the PIN answer
    m_tracker->faults().set(SimFault::Silence);
    WorkerHarness h(kPin);
    QElapsedTimer clock;
    clock.start();
    h.worker->start_connection(TDeviceToConnect::serial(m_path));
    // The default limit of the QTRY macros is 5 s, less than the 10 s wait under test, so a longer
    // one is given.
    QTRY_VERIFY_WITH_TIMEOUT(h.ended(EWorkerJob::Connect), 15000);
    // Slightly under 10 s, to allow for timer rounding. The lower bound shows that the worker
    // really waited and did not give up early.
    QVERIFY(clock.elapsed() >= 9900);
    QCOMPARE(h.outcome(EWorkerJob::Connect)->outcome, EOutcome::NoAnswer);
    QCOMPARE(h.loopStatuses().mid(2), (QStringList{QStringLiteral("Устройство не отвечает"),
                                                   QStringLiteral("Ошибка авторизации")}));
    QCOMPARE(h.count(QStringLiteral("connected")), 0);
    // Silence says nothing about the PIN, so the user is not asked for another one. Only a
    // rejection or a missing PIN brings up the prompt.
    QCOMPARE(h.count(QStringLiteral("pin_request")), 0);
}

void TestWorkerConnection::damagedPinAnswerFailsAuthorizationAtOnce()
{
    // The answer arrives but its CRC is wrong: authorization fails on it, without waiting out the
    // PIN's time (the real 10 s here) as if the tracker were silent.
    LinkTimeouts::setScale(1.0);
    m_tracker->faults().set(SimFault::CorruptCrc, 1);
    WorkerHarness h(kPin);
    h.worker->start_connection(TDeviceToConnect::serial(m_path));
    // The limit lies below the 10 s PIN time-out, so ending within it already shows that the time
    // was not waited out.
    QTRY_VERIFY_WITH_TIMEOUT(h.ended(EWorkerJob::Connect), 8000);
    // Refused keeps this apart from NoAnswer, where nothing came, and from PinRejected, where an
    // intact answer said no.
    QCOMPARE(h.outcome(EWorkerJob::Connect)->outcome, EOutcome::Refused);
    QVERIFY(h.loopStatuses().contains(QStringLiteral("Ошибка авторизации")));
    QVERIFY(!h.loopStatuses().contains(QStringLiteral("Устройство не отвечает")));
    QCOMPARE(h.count(QStringLiteral("connected")), 0);
    QCOMPARE(h.count(QStringLiteral("pin_request")), 0);
}

void TestWorkerConnection::pinAnswerIsDecidedByItsFirstByte_data()
{
    QTest::addColumn<bool>("relay");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("tail");
    // False makes the tracker expect another PIN, so that its verdict byte is a rejection while
    // the rest of the answer is just as long.
    QTest::addColumn<bool>("rightPin");
    const QByteArray four = QByteArray::fromHex("00000000");
    const QByteArray long_ = QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10");
    // The four cases run over both links, eight rows in all. With the verdict byte in front, the
    // tails make payloads of 1 + 4 = 5 and 1 + 16 = 17 bytes.
    for (bool relay : {false, true}) {
        const char *via = relay ? "relay" : "serial";
        QTest::addRow("%s: answer of four more bytes", via) << relay << int(Frame::Answer) << four << true;
        QTest::addRow("%s: answer of sixteen more bytes", via) << relay << int(Frame::Answer) << long_ << true;
        QTest::addRow("%s: frame of another type", via) << relay << int(Frame::ChunkAck) << four << true;
        QTest::addRow("%s: rejection with more bytes", via) << relay << int(Frame::Answer) << long_ << false;
    }
}

void TestWorkerConnection::pinAnswerIsDecidedByItsFirstByte()
{
    // A tracker whose PIN answer says more than the verdict, or comes in another frame type, is
    // accepted or refused on its first payload byte alone.
    QFETCH(bool, relay);
    QFETCH(int, type);
    QFETCH(QByteArray, tail);
    QFETCH(bool, rightPin);
    m_tracker->setPinAnswer(uint8_t(type), tail);
    if (!rightPin)
        m_tracker->setPin(QStringLiteral("9999"));
    WorkerHarness h(kPin, TServerAddress{QStringLiteral("127.0.0.1"), m_relayPort});
    h.worker->start_connection(relay ? TDeviceToConnect::relay(m_tracker->entry()) : TDeviceToConnect::serial(m_path));
    QTRY_VERIFY(h.ended(EWorkerJob::Connect));
    QCOMPARE(h.outcome(EWorkerJob::Connect)->outcome, rightPin ? EOutcome::Done : EOutcome::PinRejected);
    QCOMPARE(h.worker->isConnected(), rightPin);
    QCOMPARE(h.count(QStringLiteral("pin_request")), rightPin ? 0 : 1);
    // Reading 36 also shows that the extra bytes were taken off the line with the PIN answer. Left
    // behind, they would get in the way of the device type's answer.
    if (rightPin)
        QCOMPARE(state_buffer().deviceType(), quint8(36));
    // Done in the refused rows too, where there is no connection left and the wait below ends at
    // once.
    h.worker->stop_connection();
    QTRY_VERIFY(!h.worker->isConnected());
}

void TestWorkerConnection::deviceTypeNotReadEndsTheConnection()
{
    // The PIN is answer 0; the device type read is answer 1 and comes back with a wrong size.
    m_tracker->faults().set(SimFault::WrongValueSize, 1, 1);
    state_buffer().replace(StateBuffer::Bytes{});
    WorkerHarness h(kPin);
    h.worker->start_connection(TDeviceToConnect::serial(m_path));
    // The number in the event tells the two endings apart: 1 for a connection that was lost or
    // failed, 0 for one ended by stop_connection().
    QTRY_COMPARE(h.count(QStringLiteral("disconnected:1")), 1);
    QTRY_VERIFY(h.ended(EWorkerJob::Connect));
    QCOMPARE(h.outcome(EWorkerJob::Connect)->outcome, EOutcome::NotReceived);
    QCOMPARE(h.count(QStringLiteral("type")), 0);
    QVERIFY(!h.loopStatuses().contains(QStringLiteral("Устройство подключено")));
    QCOMPARE(h.loopStatuses().last(), QStringLiteral("Ошибка подключения"));
    QVERIFY(!h.worker->isConnected());
}

void TestWorkerConnection::disconnectRequest()
{
    WorkerHarness h(kPin);
    QVERIFY(connectSerial(h));
    h.worker->stop_connection();
    QTRY_COMPARE(h.count(QStringLiteral("disconnected:0")), 1);
    QTRY_VERIFY(h.loopStatuses().contains(QStringLiteral("Устройство отключено")));
    // The progress bar must not be left part-filled after a disconnection.
    QCOMPARE(h.bars.last(), 0);
    QVERIFY(!h.worker->isConnected());
}

void TestWorkerConnection::relayCloseNoticeReportsLossOnce()
{
    WorkerHarness h(kPin, TServerAddress{QStringLiteral("127.0.0.1"), m_relayPort});
    h.worker->start_connection(TDeviceToConnect::relay(m_tracker->entry()));
    QTRY_COMPARE(h.count(QStringLiteral("type")), 1);
    // With polling on, the worker has two ways to find the connection gone: the notice itself and
    // the next read. They must add up to one report.
    h.worker->on_start_update_state();
    m_sim->sendCloseNotice();
    QTRY_COMPARE(h.count(QStringLiteral("disconnected:1")), 1);
    // A tick after the loss, with polling still switched on. It must neither read from the closed
    // link nor report the loss a second time.
    h.worker->on_regular_timer();
    QTest::qWait(100);
    QCOMPARE(h.count(QStringLiteral("disconnected:1")), 1);
    QVERIFY(!h.worker->isConnected());
    // The relay ended the connection itself, so it gets no notice in return.
    QVERIFY(framesOfType(m_sim->relay()->received(), Frame::CloseNotice).isEmpty());
}

void TestWorkerConnection::relayConnectResults_data()
{
    QTest::addColumn<int>("serverResult");
    QTest::addColumn<QString>("text");
    QTest::addColumn<EOutcome>("outcome");
    QTest::addRow("1") << 1 << QStringLiteral("Ошибка подключения") << EOutcome::ConnectFailed;
    QTest::addRow("2") << 2 << QStringLiteral("Устройство не найдено") << EOutcome::NotFound;
    QTest::addRow("3") << 3 << QStringLiteral("Устройство занято другим конфигуратором") << EOutcome::Busy;
    QTest::addRow("255") << 255 << QStringLiteral("Ошибка подключения") << EOutcome::ConnectFailed;
    // A code with no meaning of its own is treated as a plain failure, like 1 and 255.
    QTest::addRow("unknown") << 9 << QStringLiteral("Ошибка подключения") << EOutcome::ConnectFailed;
}

void TestWorkerConnection::relayConnectResults()
{
    QFETCH(int, serverResult);
    QFETCH(QString, text);
    QFETCH(EOutcome, outcome);
    m_sim->relay()->setConnectResult(serverResult);
    WorkerHarness h(kPin, TServerAddress{QStringLiteral("127.0.0.1"), m_relayPort});
    h.worker->start_connection(TDeviceToConnect::relay(m_tracker->entry()));
    QTRY_VERIFY(h.ended(EWorkerJob::Connect));
    QCOMPARE(h.outcome(EWorkerJob::Connect)->outcome, outcome);
    // Only two texts: the connect ends at the relay's answer, before the authorization step is
    // announced.
    QCOMPARE(h.loopStatuses(), (QStringList{QStringLiteral("Поиск устройства"), text}));
    QCOMPARE(h.count(QStringLiteral("connected")), 0);
}

void TestWorkerConnection::requestsDoNotOutliveAConnection()
{
    WorkerHarness h(kPin);
    // Asked while offline: never served to the tracker that connects next.
    h.worker->on_clean_bb();
    h.worker->on_reset_odo();
    h.worker->on_set_digital_output_1();
    QVERIFY(connectSerial(h));
    // Asked of a tracker that then goes away: not served to the next one either.
    h.worker->on_stop_update_state();
    h.worker->stop_connection();
    // The disconnection has been asked for but may not have been carried out yet, so this request
    // falls in the gap between the two.
    h.worker->on_tofactory();
    QTRY_COMPARE(h.count(QStringLiteral("disconnected:0")), 1);
    // Asked once the disconnection has been reported. With the one above, both sides of that
    // moment are covered.
    h.worker->on_reset_traffic1();
    m_tracker->clearRecord();
    h.worker->start_connection(TDeviceToConnect::serial(m_path));
    // connectSerial() would return false here, because the first connection has already counted
    // one "type".
    QTRY_COMPARE(h.count(QStringLiteral("type")), 2);
    QTest::qWait(100);
    for (const QByteArray &f : framesOfType(m_tracker->received(), Frame::Request))
        QCOMPARE(quint8(f.at(7)), quint8(3)); // reads only: no command, no write
    // Nor is anything left pending: the loop serves commands before an IMEI read in the same pass,
    // so once the IMEI's group has been read no command can still come.
    int first = 0, last = -1;
    QVERIFY(state_group_rows(0, &first, &last));
    // Counts the rows the worker is expected to ask for. Rows with id 12 are left out because no
    // read is made for them.
    int rows = 0;
    for (int r = first; r <= last; ++r)
        rows += state_params[r].id != 12 ? 1 : 0;
    m_tracker->clearRecord();
    h.worker->on_get_imei_command();
    QTRY_COMPARE(m_tracker->reads().size(), rows);
    QTest::qWait(50);
    const QList<QByteArray> requests = framesOfType(m_tracker->received(), Frame::Request);
    // The tracker's list of reads had this same length, so equal totals leave no room for a
    // command among the frames.
    QCOMPARE(requests.size(), rows);
    for (const QByteArray &f : requests)
        QCOMPARE(quint8(f.at(7)), quint8(3));
    QCOMPARE(h.count(QStringLiteral("disconnected:0")), 1);
    QVERIFY(h.worker->isConnected());
}

void TestWorkerConnection::defaultPinFromConfiguration()
{
    const QString withPin = writeConfig(QStringLiteral("pin.ini"),
                                        "[device]\ndefault_pin=4321\n[relay]\nhost=127.0.0.1\nport="
                                            + QByteArray::number(m_relayPort) + "\n");
    QVERIFY(!withPin.isEmpty());
    qputenv("ZARVO_CONFIG", withPin.toLocal8Bit());
    {
        // Built on its own, without a harness, because a harness passes a PIN in and would hide
        // the configured one.
        usb_handler fromConfig;
        QCOMPARE(fromConfig.defaultPin(), QStringLiteral("4321"));
    }
    qputenv("ZARVO_CONFIG", m_config.toLocal8Bit());

    // Without a configured PIN nothing is sent: the link is closed, the user is told why and is
    // asked for a PIN, with which the next attempt connects.
    m_tracker->clearRecord();
    WorkerHarness h(QString{});
    QCOMPARE(h.worker->defaultPin(), QString());
    h.worker->start_connection(TDeviceToConnect::serial(m_path));
    QTRY_COMPARE(h.count(QStringLiteral("pin_request")), 1);
    QTRY_VERIFY(h.loopStatuses().contains(QStringLiteral("Ошибка авторизации")));
    // Four texts: search, device found, the reason with the name of the missing setting, and the
    // authorization error. The reason is therefore at index 2.
    QCOMPARE(h.loopStatuses().size(), 4);
    QVERIFY(h.loopStatuses().at(2).contains(QStringLiteral("device/default_pin")));
    QVERIFY(h.loopStatuses().at(2).contains(m_config)); // the configuration named by ZARVO_CONFIG
    QCOMPARE(h.count(QStringLiteral("connected")), 0);
    QVERIFY(m_tracker->received().isEmpty());

    QMetaObject::invokeMethod(h.worker, "on_device_pin", Qt::QueuedConnection, Q_ARG(QString, kPin));
    QVERIFY(connectSerial(h));
    QCOMPARE(m_tracker->received().at(0), Frame::build(Frame::Pin, kPin.toLatin1()));
    // Still the one prompt from the first attempt: the entered PIN was used without asking again.
    QCOMPARE(h.count(QStringLiteral("pin_request")), 1);
}

void TestWorkerConnection::withoutPinTheRelayGetsTheCloseNotice()
{
    WorkerHarness h(QString{}, TServerAddress{QStringLiteral("127.0.0.1"), m_relayPort});
    h.worker->start_connection(TDeviceToConnect::relay(m_tracker->entry()));
    QTRY_COMPARE(h.count(QStringLiteral("pin_request")), 1);
    // The tracker was reached and is let go at once, as after a rejected PIN.
    QTRY_COMPARE(m_sim->relay()->received().size(), 2);
    // The order matters: the relay is first asked for the tracker, then told to let it go. No PIN
    // frame comes between them.
    QCOMPARE(Frame::type(m_sim->relay()->received().at(0)), quint8(Frame::ConnectRequest));
    QCOMPARE(m_sim->relay()->received().at(1), Frame::closeNotice());
    QVERIFY(m_tracker->received().isEmpty());

    QMetaObject::invokeMethod(h.worker, "on_device_pin", Qt::QueuedConnection, Q_ARG(QString, kPin));
    h.worker->start_connection(TDeviceToConnect::relay(m_tracker->entry()));
    QTRY_COMPARE(h.count(QStringLiteral("type")), 1);
    QCOMPARE(m_tracker->received().at(0), Frame::build(Frame::Pin, kPin.toLatin1()));
}

void TestWorkerConnection::emptyPinForgetsTheEnteredOne()
{
    // The window's sequence without a configured PIN: the PIN entered in the prompt, a connection,
    // a disconnection, then the default PIN (none) is sent back.
    m_tracker->setPin(QStringLiteral("9876"));
    WorkerHarness h(QString{});
    QMetaObject::invokeMethod(h.worker, "on_device_pin", Qt::QueuedConnection,
                              Q_ARG(QString, QStringLiteral("9876")));
    QVERIFY(connectSerial(h));
    h.worker->stop_connection();
    QTRY_COMPARE(h.count(QStringLiteral("disconnected:0")), 1);
    QMetaObject::invokeMethod(h.worker, "on_device_pin", Qt::QueuedConnection, Q_ARG(QString, QString()));
    // The first connection left its PIN frame in the record, and the check for an empty record
    // below would fail on it.
    m_tracker->clearRecord();
    h.worker->start_connection(TDeviceToConnect::serial(m_path));
    QTRY_COMPARE(h.count(QStringLiteral("pin_request")), 1);
    QTest::qWait(50);
    QVERIFY(m_tracker->received().isEmpty());
    // This one is from the first connection; the second attempt added none.
    QCOMPARE(h.count(QStringLiteral("type")), 1);
}

void TestWorkerConnection::shutdownSendsCloseNotice()
{
    // Held by pointer so that the test can destroy the harness at a chosen moment and time it.
    auto h = std::make_unique<WorkerHarness>(kPin, TServerAddress{QStringLiteral("127.0.0.1"), m_relayPort});
    h->worker->start_connection(TDeviceToConnect::relay(m_tracker->entry()));
    QTRY_COMPARE(h->count(QStringLiteral("type")), 1);
    QElapsedTimer clock;
    clock.start();
    h.reset();
    QVERIFY(clock.elapsed() < 5000);
    // Compared with a whole list, so a missing notice, a second one or a wrong byte all fail.
    QTRY_COMPARE(framesOfType(m_sim->relay()->received(), Frame::CloseNotice), QList<QByteArray>{Frame::closeNotice()});
}

void TestWorkerConnection::connectCanBeAbandoned_data()
{
    QTest::addColumn<bool>("relay");
    QTest::addColumn<int>("silentAnswer"); // 0: the PIN answer, 1: the device type's
    QTest::addRow("serial, at the PIN") << false << 0;
    QTest::addRow("serial, at the device type") << false << 1;
    QTest::addRow("relay, at the PIN") << true << 0;
    QTest::addRow("relay, at the device type") << true << 1;
}

void TestWorkerConnection::connectCanBeAbandoned()
{
    QFETCH(bool, relay);
    QFETCH(int, silentAnswer);
    // Full-length time-outs: the connect would wait 10 s for the silent answer.
    LinkTimeouts::setScale(1.0);
    // One answer is withheld after silentAnswer good ones. With 1, the PIN is answered normally
    // and the device type's request meets the silence.
    m_tracker->faults().set(SimFault::Silence, 1, silentAnswer);
    WorkerHarness h(kPin, TServerAddress{QStringLiteral("127.0.0.1"), m_relayPort});
    h.worker->start_connection(relay ? TDeviceToConnect::relay(m_tracker->entry()) : TDeviceToConnect::serial(m_path));
    // The request whose answer is withheld has now arrived: one frame for the PIN case, two for
    // the device type. The stop below therefore meets a worker that is waiting for an answer.
    QTRY_COMPARE(m_tracker->received().size(), silentAnswer + 1);
    h.worker->stop_connection();
    // Given up at once, well within the answer's time-out (QTRY waits 5 s at most), as an
    // ordinary disconnection: no loss reported, no device type.
    QTRY_VERIFY(h.loopStatuses().contains(QStringLiteral("Устройство отключено")));
    QVERIFY(!h.worker->isConnected());
    QCOMPARE(h.count(QStringLiteral("type")), 0);
    QCOMPARE(h.count(QStringLiteral("disconnected:1")), 0);
    QVERIFY(!h.loopStatuses().contains(QStringLiteral("Устройство не отвечает")));
    // Only the relay has to be told that the tracker is free again; a serial line has no such
    // notice.
    if (relay)
        QTRY_COMPARE(framesOfType(m_sim->relay()->received(), Frame::CloseNotice).size(), 1);
}

void TestWorkerConnection::shutdownDuringAConnectEndsIt()
{
    LinkTimeouts::setScale(1.0);
    m_tracker->faults().set(SimFault::Silence, 1, 0);
    auto h = std::make_unique<WorkerHarness>(kPin, TServerAddress{QStringLiteral("127.0.0.1"), m_relayPort});
    h->worker->start_connection(TDeviceToConnect::relay(m_tracker->entry()));
    QTRY_COMPARE(m_tracker->received().size(), 1);
    // What the window does when it closes: the disconnection asked for directly, the shutdown posted.
    QVERIFY(h->runner.stop(5000)); // not after the 10 s the PIN answer could take
    QCOMPARE(h->count(QStringLiteral("connected")), 0);
    QTRY_COMPARE(framesOfType(m_sim->relay()->received(), Frame::CloseNotice).size(), 1);
    // Only now, since the checks above still read the harness's record. The relay must then be
    // left without a session.
    h.reset();
    QTRY_COMPARE(m_sim->relaySessions(), 0);
}

void TestWorkerConnection::deviceTypeReadIgnoresTheInterrupt()
{
    // Stretches the connect, so that the interrupt has time to arrive during the device type read.
    m_tracker->faults().set(SimFault::SlowAnswer);
    WorkerHarness h(kPin);
    h.worker->start_connection(TDeviceToConnect::serial(m_path));
    // Tab changes all the while the connect runs.
    QVERIFY(QTest::qWaitFor(
        [&] {
            // qWaitFor() calls this again and again while it waits, so the interrupt is requested
            // many times during one connect.
            h.worker->on_irq();
            // A failed connect ends the wait too, and the test then fails on the count at once
            // instead of after 5 s.
            return h.count(QStringLiteral("type")) == 1 || h.loopStatuses().contains(QStringLiteral("Ошибка подключения"));
        },
        5000));
    QCOMPARE(h.count(QStringLiteral("type")), 1);
    QVERIFY(h.worker->isConnected());
    QCOMPARE(state_buffer().deviceType(), quint8(36));
}

void TestWorkerConnection::lossIsNoticedWhileIdle_data()
{
    QTest::addColumn<bool>("relay");
    QTest::addRow("serial port unplugged") << false;
    QTest::addRow("relay connection cut") << true;
}

void TestWorkerConnection::lossIsNoticedWhileIdle()
{
    QFETCH(bool, relay);
    QString path; // a tracker of its own on a pseudo-terminal that this test takes away
    // The shared serial line must survive for the other tests. The relay case needs nothing of its
    // own: only its connections are cut and the relay itself stays up.
    if (!relay) {
        SimTracker *tracker = m_sim->addTracker("867530900000013", 36, "Zarvo 36", kPin);
        SimStateValues::install(tracker);
        path = m_sim->startSerial(tracker);
    }
    WorkerHarness h(kPin, TServerAddress{QStringLiteral("127.0.0.1"), m_relayPort});
    h.worker->start_connection(relay ? TDeviceToConnect::relay(m_tracker->entry()) : TDeviceToConnect::serial(path));
    QTRY_COMPARE(h.count(QStringLiteral("type")), 1);
    // Polling off, nothing asked: only the link can notice.
    if (relay)
        m_sim->dropRelayConnections();
    else
        m_sim->stopSerial(path);
    QTRY_COMPARE(h.count(QStringLiteral("disconnected:1")), 1);
    QVERIFY(!h.worker->isConnected());
}

void TestWorkerConnection::serialSessionClosesTheRelayListConnection()
{
    WorkerHarness h(kPin);
    // Runs the call in the worker's own thread. The lambda holds references to locals of this
    // test; the wait for the list request below makes sure it has run while they still exist.
    QMetaObject::invokeMethod(h.worker, [&h, this] {
        h.worker->update_server_param(TServerAddress{QStringLiteral("127.0.0.1"), m_relayPort});
    });
    QTRY_COMPARE(framesOfType(m_sim->relay()->received(), Frame::DeviceListRequest).size(), 1);
    // Makes sure that the list's connection is open before the serial connect. Otherwise the zero
    // expected at the end would prove nothing.
    QTRY_COMPARE(m_sim->relaySessions(), 1);
    // A USB session: relay bytes can never reach it, the list's connection ends.
    QVERIFY(connectSerial(h));
    QTRY_COMPARE(m_sim->relaySessions(), 0);
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestWorkerConnection)
#include "tst_worker_connection.moc"
