// What the state views' buttons ask of the worker, as the simulated tracker receives it: command
// frames and their status texts, counter resets, outputs pressed together; and the parameters the
// tracker does not answer, withheld or lacking in its type.

#include "WorkerHarness.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"
#include "worker/TrackerExchange.h"

namespace {
const QString kPin = QStringLiteral("1357");

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

// A write as "id=value-in-hex (request id)".
QStringList writesOf(SimTracker *tracker)
{
    QStringList out;
    for (const SimTracker::Write &w : tracker->writes())
        out << QStringLiteral("%1=%2 (%3)").arg(w.id).arg(QString::fromLatin1(w.value.toHex())).arg(w.requestId);
    return out;
}
} // namespace

class TestDeviceActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandFrameAndStatus();
    void refusedCommandShowsItsErrorText();
    void trafficResetWritesBothCounters();
    void outputsPressedInOnePassAreAllSwitched();
    void withheldParameterKeepsItsMark();
    void trackerAnswersWhatItsTypeHas_data();
    void trackerAnswersWhatItsTypeHas();

private:
    void connect(WorkerHarness &h);

    std::unique_ptr<Simulator> m_sim;
    SimTracker *m_tracker = nullptr;
    QString m_path;
};

void TestDeviceActions::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.*.debug=false"));
    QVERIFY(apply_device_profile(36));
    m_sim = std::make_unique<Simulator>();
    m_tracker = serialTracker(*m_sim, "867530900000031", 36, kPin, &m_path);
    QVERIFY(!m_path.isEmpty());
}

void TestDeviceActions::init()
{
    LinkTimeouts::setScale(0.05);
    m_tracker->faults().clearAll();
}

void TestDeviceActions::cleanup()
{
    LinkTimeouts::setScale(1.0);
}

void TestDeviceActions::connect(WorkerHarness &h)
{
    h.worker->start_connection(TDeviceToConnect::serial(m_path));
    QVERIFY(QTest::qWaitFor([&] { return h.count(QStringLiteral("type")) == 1; }, 5000));
    m_tracker->clearRecord();
    h.events.clear();
}

// "Сделать фото": a 13-byte command frame with request id 1 and code 8, then its status text.
void TestDeviceActions::commandFrameAndStatus()
{
    WorkerHarness h(kPin);
    connect(h);
    h.worker->on_take_photo();
    QTRY_COMPARE(m_tracker->commands().size(), 1);
    QCOMPARE(m_tracker->commands().at(0).code, uint8_t(8));
    QCOMPARE(m_tracker->commands().at(0).requestId, 1u);
    const QList<QByteArray> frames = framesOfType(m_tracker->received(), Frame::Request);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.at(0).size(), 13);
    QTRY_VERIFY(h.ended(EWorkerJob::Command));
    QCOMPARE(h.outcome(EWorkerJob::Command)->outcome, EOutcome::Done);
    QCOMPARE(h.outcome(EWorkerJob::Command)->subject, 8);
    QVERIFY(h.statuses().contains(QStringLiteral("Отправлена команда \"Сделать фото\"")));
    QVERIFY(h.worker->isConnected());
}

void TestDeviceActions::refusedCommandShowsItsErrorText()
{
    WorkerHarness h(kPin);
    connect(h);
    m_tracker->faults().set(SimFault::RefuseCommand, -1, 0, 13);
    h.worker->on_take_photo();
    h.worker->on_HORN();
    QTRY_COMPARE(m_tracker->commands().size(), 2);
    QTRY_COMPARE(h.outcomesOf(EWorkerJob::Command).size(), 2);
    // Only the horn was refused.
    const QList<TWorkerOutcome> commands = h.outcomesOf(EWorkerJob::Command);
    QCOMPARE(commands.at(0).subject, 8);
    QCOMPARE(commands.at(0).outcome, EOutcome::Done);
    QCOMPARE(commands.at(1).subject, 13);
    QCOMPARE(commands.at(1).outcome, EOutcome::Refused);
    QVERIFY(h.statuses().contains(QStringLiteral("Ошибка выполнения команды \"Клаксон\"")));
    QVERIFY(h.statuses().contains(QStringLiteral("Отправлена команда \"Сделать фото\"")));
    QVERIFY(h.worker->isConnected());
}

// Resetting server 3's traffic writes 2010, then 2014: four zero bytes each, request id 0.
void TestDeviceActions::trafficResetWritesBothCounters()
{
    WorkerHarness h(kPin);
    connect(h);
    h.worker->on_reset_traffic3();
    QTRY_COMPARE(m_tracker->writes().size(), 2);
    QCOMPARE(writesOf(m_tracker), (QStringList{"2010=00000000 (0)", "2014=00000000 (0)"}));
    for (const SimTracker::Write &w : m_tracker->writes())
        QCOMPARE(w.value, zeros(4));
}

// "Вкл." on outputs 1 and 2 and "Выкл." on extension output 15 before the worker's next pass: every
// one of them is written.
void TestDeviceActions::outputsPressedInOnePassAreAllSwitched()
{
    WorkerHarness h(kPin);
    connect(h);
    h.worker->on_set_digital_output_1();
    h.worker->on_set_digital_output_2();
    h.worker->on_reset_ext_digital_output_15();
    QTRY_COMPARE(m_tracker->writes().size(), 3);
    QCOMPARE(writesOf(m_tracker), (QStringList{"1061=01 (0)", "1062=01 (0)", "1355=00 (0)"}));
}

// A parameter the tracker does not answer keeps its old bytes and is not marked received.
void TestDeviceActions::withheldParameterKeepsItsMark()
{
    WorkerHarness h(kPin);
    connect(h);
    const int row = state_param_row(9);
    state_buffer().forgetReceived();
    m_tracker->faults().set(SimFault::WithholdParameter, -1, 0, 9);
    h.worker->on_get_imei_command();
    const int imeiRow = state_param_row(kImeiId);
    QTRY_VERIFY(state_buffer().received(imeiRow));
    QTRY_COMPARE(h.bars.last(), 0);
    QVERIFY(!state_buffer().received(row));
    QVERIFY(state_buffer().received(state_param_row(10)));
}

void TestDeviceActions::trackerAnswersWhatItsTypeHas_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("answered");
    QTest::addRow("40 has no CAN") << 40 << 2151 << false;
    QTest::addRow("40 has no radio-tag scanner") << 40 << 1650 << false;
    QTest::addRow("40 has no extension unit") << 40 << 1260 << false;
    QTest::addRow("40 has a second digital input") << 40 << 1042 << true;
    QTest::addRow("36 has CAN") << 36 << 2151 << true;
    QTest::addRow("36 has four fuel sensors, not five") << 36 << 1145 << false;
    QTest::addRow("36 has no tamper sensor") << 36 << 1201 << false;
    QTest::addRow("the device type") << 40 << 1 << true;
    QTest::addRow("a parameter no list offers") << 40 << 6 << true;
    QTest::addRow("54 has no profile, lacks nothing") << 54 << 2151 << true;
}

// The simulated tracker answers "unknown parameter" for a state parameter its type lacks, by the
// availability test with its type's profile.
void TestDeviceActions::trackerAnswersWhatItsTypeHas()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(bool, answered);
    SimTracker tracker(QStringLiteral("867530900000049"), uint8_t(type), QStringLiteral("Zarvo"), kPin);
    SimStateValues::install(&tracker);
    QCOMPARE(tracker.lacksStateParameter(uint16_t(id)), !answered);
    QVERIFY(!tracker.handle(Frame::build(Frame::Pin, kPin.toLatin1())).frames.isEmpty());
    const SimReply reply = tracker.handle(TrackerExchange::readRequest(7, uint16_t(id), 0));
    QCOMPARE(reply.frames.size(), 1);
    const uint8_t result = uint8_t(reply.frames.at(0).at(TrackerExchange::kResultAt));
    QCOMPARE(result, uint8_t(answered ? 1 : 2));
}

QTEST_GUILESS_MAIN(TestDeviceActions)
#include "tst_device_actions.moc"
