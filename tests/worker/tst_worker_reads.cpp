// State-group reads, polling and the interrupt request, against the simulated tracker.

#include "WorkerHarness.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"

namespace {
const QString kPin = QStringLiteral("2580");

QList<int> rowsOf(int group)
{
    int first = 0, last = -1;
    QList<int> rows;
    if (state_group_rows(group, &first, &last)) {
        for (int r = first; r <= last; ++r) {
            if (state_params[r].id != 12)
                rows << r;
        }
    }
    return rows;
}

QList<int> requestIds(const QList<SimTracker::Read> &reads)
{
    QList<int> ids;
    for (const SimTracker::Read &r : reads)
        ids << int(r.requestId);
    return ids;
}
} // namespace

class TestWorkerReads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void groupReadRequestsEveryRowAndStoresIt_data();
    void groupReadRequestsEveryRowAndStoresIt();
    void badAnswerLeavesOldValueAndGoesOn_data();
    void badAnswerLeavesOldValueAndGoesOn();
    void staleOrForeignAnswerIsNeverTakenAsAValue_data();
    void staleOrForeignAnswerIsNeverTakenAsAValue();
    void interruptStopsAtTheNextRow();
    void tabChangeSwitchesThePolledGroup();
    void undefinedGroupIsIgnored();
    void silentTrackerDuringAGroupEndsTheConnection();
    void relayRefreshesAfterEveryRow();
    void imeiRequestStoresTheImei();

private:
    void connect(WorkerHarness &h, bool relay = false);

    std::unique_ptr<Simulator> m_sim;
    SimTracker *m_tracker = nullptr;
    QString m_path;
    quint16 m_port = 0;
};

void TestWorkerReads::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.*.debug=false"));
    QVERIFY(apply_device_profile(36));
    m_sim = std::make_unique<Simulator>();
    m_tracker = m_sim->addTracker("867530900000021", 36, "Zarvo 36", kPin);
    SimStateValues::install(m_tracker);
    m_path = m_sim->startSerial(m_tracker);
    QVERIFY(!m_path.isEmpty());
    m_port = m_sim->startRelay(0);
    QVERIFY(m_port);
}

void TestWorkerReads::init()
{
    LinkTimeouts::setScale(0.05);
    m_tracker->faults().clearAll();
}

void TestWorkerReads::cleanup()
{
    LinkTimeouts::setScale(1.0);
}

void TestWorkerReads::connect(WorkerHarness &h, bool relay)
{
    h.worker->start_connection(relay ? TDeviceToConnect::relay(m_tracker->entry()) : TDeviceToConnect::serial(m_path));
    QVERIFY(QTest::qWaitFor([&] { return h.count(QStringLiteral("type")) == 1; }, 5000));
    m_tracker->clearRecord();
    h.bars.clear();
    h.stateUpdates = 0;
}

void TestWorkerReads::groupReadRequestsEveryRowAndStoresIt_data()
{
    QTest::addColumn<int>("group");
    for (int g : {0, 1, 2, 3, 4, 5, 6, 7, 10, 12})
        QTest::addRow("group %d", g) << g;
}

void TestWorkerReads::groupReadRequestsEveryRowAndStoresIt()
{
    QFETCH(int, group);
    WorkerHarness h(kPin, TServerAddress{QStringLiteral("127.0.0.1"), m_port});
    connect(h);
    const QList<int> rows = rowsOf(group);
    QVERIFY(!rows.isEmpty());
    state_buffer().replace(StateBuffer::Bytes{});
    h.worker->on_current_state_tab_changed(group);
    h.worker->on_start_update_state();
    h.worker->on_regular_timer();
    QTRY_COMPARE(h.stateUpdates, 1);
    h.worker->on_stop_update_state();

    // Exactly the group's rows, in order, each with its row index as request id.
    const QList<SimTracker::Read> reads = m_tracker->reads();
    QCOMPARE(requestIds(reads), rows);
    for (const SimTracker::Read &r : reads) {
        QCOMPARE(r.id, state_params[r.requestId].id);
        QCOMPARE(r.subid, quint16(0));
    }
    // The values are stored, except the dynamic ones, which differ from a later read only in time;
    // a parameter the tracker's type lacks is answered "unknown parameter" and leaves its slot.
    for (int r : rows) {
        const quint16 id = state_params[r].id;
        if (m_tracker->lacksStateParameter(id)) {
            QCOMPARE(state_buffer().value(r), QByteArray(state_params[r].size, '\0'));
            continue;
        }
        if (QList<quint16>{9, 10, 13, 101, 102, 103, 113}.contains(id))
            continue;
        QCOMPARE(state_buffer().value(r), m_tracker->value(id, 0));
    }
    // Progress: rising, and back to 0 at the end.
    QVERIFY(!h.bars.isEmpty());
    QCOMPARE(h.bars.last(), 0);
    for (int i = 1; i + 1 < h.bars.size(); ++i)
        QVERIFY(h.bars.at(i) >= h.bars.at(i - 1));
    if (rows.size() > 1)
        QCOMPARE(h.bars.first(), 0);
}

void TestWorkerReads::badAnswerLeavesOldValueAndGoesOn_data()
{
    QTest::addColumn<int>("fault");
    QTest::addRow("wrong size") << int(SimFault::WrongValueSize);
    QTest::addRow("wrong identifier") << int(SimFault::WrongParameterId);
}

void TestWorkerReads::badAnswerLeavesOldValueAndGoesOn()
{
    QFETCH(int, fault);
    WorkerHarness h(kPin);
    connect(h);
    const QList<int> rows = rowsOf(0);
    const int victim = rows.at(3);
    const QByteArray old(state_params[victim].size, '\x5A');
    state_buffer().replace(StateBuffer::Bytes{});
    QVERIFY(state_buffer().store(victim, old));
    m_tracker->faults().set(SimFault(fault), 1, 3); // the fourth answer of the group is bad
    h.worker->on_get_imei_command();
    QTRY_COMPARE(m_tracker->reads().size(), rows.size());
    QTRY_COMPARE(h.bars.last(), 0);
    QCOMPARE(state_buffer().value(victim), old);
    QCOMPARE(state_buffer().value(rows.at(4)), m_tracker->value(state_params[rows.at(4)].id, 0));
    QVERIFY(h.worker->isConnected());
}

void TestWorkerReads::staleOrForeignAnswerIsNeverTakenAsAValue_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("victimRead");
    QTest::addColumn<bool>("keepsConnection");
    // A repeated answer is dropped at the next write: the whole group is read right.
    QTest::addRow("repeated answer") << int(SimFault::RepeatAnswer) << true << true;
    // An answer that comes on time but names another request, or whose CRC is wrong, fails that
    // row at once: it stays unknown, the tracker is still there and the group goes on.
    QTest::addRow("wrong request id") << int(SimFault::WrongRequestId) << false << true;
    QTest::addRow("corrupt CRC") << int(SimFault::CorruptCrc) << false << true;
    // An answer past its time is no answer: the tracker counts as lost.
    QTest::addRow("late answer") << int(SimFault::LateAnswer) << false << false;
}

void TestWorkerReads::staleOrForeignAnswerIsNeverTakenAsAValue()
{
    QFETCH(int, fault);
    QFETCH(bool, victimRead);
    QFETCH(bool, keepsConnection);
    WorkerHarness h(kPin);
    connect(h);
    const QList<int> rows = rowsOf(0);
    const int victim = rows.at(3);
    state_buffer().replace(StateBuffer::Bytes{});
    state_buffer().forgetReceived();
    // The fourth answer of the group; a late one comes 700 ms late, past the 500 ms time-out.
    m_tracker->faults().set(SimFault(fault), 1, 3, 700);
    h.worker->on_get_imei_command();
    QTRY_VERIFY(!h.bars.isEmpty() && h.bars.last() == 0);
    QTest::qWait(50);
    // Whatever the fault, no row holds the value of another row.
    for (int r : rows) {
        const QByteArray v = state_buffer().value(r);
        if (r == victim && !victimRead) {
            QCOMPARE(v, QByteArray(state_params[r].size, '\0'));
            QVERIFY(!state_buffer().received(r));
            continue;
        }
        if (!keepsConnection && r > victim)
            break;
        const quint16 id = state_params[r].id;
        if (m_tracker->lacksStateParameter(id) || QList<quint16>{9, 10, 13, 101, 102, 103, 113}.contains(id))
            continue;
        QCOMPARE(v, m_tracker->value(id, 0));
    }
    QCOMPARE(h.worker->isConnected(), keepsConnection);
    if (keepsConnection)
        QCOMPARE(m_tracker->reads().size(), rows.size()); // every row asked, none asked twice
    else
        QCOMPARE(h.count(QStringLiteral("disconnected:1")), 1);
    QTest::qWait(800); // a late answer has left the line before the next test connects
}

void TestWorkerReads::interruptStopsAtTheNextRow()
{
    WorkerHarness h(kPin);
    connect(h);
    const QList<int> rows = rowsOf(0);
    m_tracker->faults().set(SimFault::SlowAnswer); // 30 ms per answer
    h.worker->on_get_imei_command();
    QTRY_VERIFY(m_tracker->reads().size() >= 3);
    const int readBefore = m_tracker->reads().size();
    h.worker->on_irq();
    QTRY_VERIFY(!h.bars.isEmpty() && h.bars.last() == 0 && !h.worker->interruptRequested());
    QTest::qWait(100);
    // At most the row already on its way is read; the rest of the group is not.
    const int read = m_tracker->reads().size();
    QVERIFY2(read <= readBefore + 1, qPrintable(QStringLiteral("%1 after %2").arg(read).arg(readBefore)));
    QVERIFY(read < rows.size());
    QVERIFY(h.worker->isConnected());
}

void TestWorkerReads::tabChangeSwitchesThePolledGroup()
{
    WorkerHarness h(kPin);
    connect(h);
    h.worker->on_current_state_tab_changed(1);
    h.worker->on_start_update_state();
    h.worker->on_regular_timer();
    QTRY_COMPARE(h.stateUpdates, 1);
    QCOMPARE(requestIds(m_tracker->reads()), rowsOf(1));
    m_tracker->clearRecord();
    h.worker->on_current_state_tab_changed(3);
    h.worker->on_regular_timer();
    QTRY_COMPARE(h.stateUpdates, 2);
    QCOMPARE(requestIds(m_tracker->reads()), rowsOf(3));
    // Polling off: the tick keeps coming, nothing is read.
    h.worker->on_stop_update_state();
    m_tracker->clearRecord();
    h.worker->on_regular_timer();
    QTest::qWait(100);
    QVERIFY(m_tracker->reads().isEmpty());
}

void TestWorkerReads::undefinedGroupIsIgnored()
{
    WorkerHarness h(kPin);
    connect(h);
    for (int group : {11, 13, -1, 1000}) {
        h.worker->on_current_state_tab_changed(group);
        h.worker->on_start_update_state();
        h.worker->on_regular_timer();
        QTRY_VERIFY(h.stateUpdates >= 1);
        h.stateUpdates = 0;
    }
    QVERIFY(m_tracker->reads().isEmpty());
    QVERIFY(h.worker->isConnected());
}

void TestWorkerReads::silentTrackerDuringAGroupEndsTheConnection()
{
    WorkerHarness h(kPin);
    connect(h);
    m_tracker->faults().set(SimFault::Silence, -1, 2);
    h.worker->on_get_imei_command();
    QTRY_COMPARE(h.count(QStringLiteral("disconnected:1")), 1);
    QCOMPARE(m_tracker->reads().size(), 3);
    QCOMPARE(h.bars.last(), 0);
    QVERIFY(!h.worker->isConnected());
}

void TestWorkerReads::relayRefreshesAfterEveryRow()
{
    WorkerHarness h(kPin, TServerAddress{QStringLiteral("127.0.0.1"), m_port});
    connect(h, true);
    h.worker->on_get_imei_command();
    const int rows = rowsOf(0).size();
    QTRY_COMPARE(m_tracker->reads().size(), rows);
    QTRY_COMPARE(h.stateUpdates, rows);
}

void TestWorkerReads::imeiRequestStoresTheImei()
{
    WorkerHarness h(kPin);
    connect(h);
    state_buffer().replace(StateBuffer::Bytes{});
    h.worker->on_get_imei_command();
    QTRY_COMPARE(m_tracker->reads().size(), rowsOf(0).size());
    QTRY_COMPARE(h.bars.last(), 0);
    QVERIFY(!m_tracker->value(kImeiId, 0).isEmpty());
    QCOMPARE(state_buffer().value(state_param_row(kImeiId)), m_tracker->value(kImeiId, 0));
}

QTEST_GUILESS_MAIN(TestWorkerReads)
#include "tst_worker_reads.moc"
