// The request flags: what a connection's end drops and what outlives it.

#include "worker/WorkerRequests.h"

#include <QtTest>

using ERequest = WorkerRequests::ERequest;
using EOutput = WorkerRequests::EOutput;

// Each test makes its own WorkerRequests and calls it directly, with no worker thread. The setters
// put a request in, pending looks at it without changing it, and take or takeOutputs reads and
// clears it in one call.
class TestWorkerRequests : public QObject
{
    Q_OBJECT

private slots:
    void connectionEndDropsItsRequests();
    void takeClearsOnce();
    void commandCodesOutsideTheTableAreIgnored();
    void everyOutputPressKeepsItsBit();
};

void TestWorkerRequests::connectionEndDropsItsRequests()
{
    WorkerRequests requests;
    // Running to Count means a request added to the enum is raised here without editing the test.
    for (int i = 0; i < int(ERequest::Count); ++i)
        requests.set(ERequest(i));
    for (int code = 0; code < WorkerRequests::kCommandCodes; ++code)
        requests.setCommand(uint8_t(code));
    // Two presses per direction, so that clearing has to empty the whole mask: direction 0 gets
    // outputs 1 and 15.
    for (int o = 0; o < int(EOutput::Count); ++o) {
        requests.setOutput(EOutput(o), uint8_t(o + 1));
        requests.setOutput(EOutput(o), 15);
    }

    requests.clearConnectionRequests();
    // A connection asked for and the polling tick outlive the end of the one before.
    QVERIFY(requests.pending(ERequest::Connect));
    QVERIFY(requests.pending(ERequest::RegularTick));
    // The enum's order matters: Connect and RegularTick must stand before kFirstOfConnection,
    // because whatever follows it is dropped.
    for (int i = int(WorkerRequests::kFirstOfConnection); i < int(ERequest::Count); ++i)
        QVERIFY2(!requests.pending(ERequest(i)), qPrintable(QString::number(i)));
    for (int code = 0; code < WorkerRequests::kCommandCodes; ++code)
        QVERIFY(!requests.commandPending(uint8_t(code)));
    for (int o = 0; o < int(EOutput::Count); ++o)
        QCOMPARE(requests.takeOutputs(EOutput(o)), 0u);
}

void TestWorkerRequests::takeClearsOnce()
{
    WorkerRequests requests;
    QVERIFY(!requests.take(ERequest::Interrupt));
    requests.set(ERequest::Interrupt);
    QVERIFY(requests.take(ERequest::Interrupt));
    QVERIFY(!requests.pending(ERequest::Interrupt));
    QVERIFY(!requests.take(ERequest::Interrupt));
}

void TestWorkerRequests::commandCodesOutsideTheTableAreIgnored()
{
    WorkerRequests requests;
    // kCommandCodes is the first code past the table and 255 the largest a uint8_t holds.
    requests.setCommand(WorkerRequests::kCommandCodes);
    requests.setCommand(255);
    QVERIFY(!requests.commandPending(WorkerRequests::kCommandCodes));
    QVERIFY(!requests.commandPending(255));
    requests.setCommand(35);
    QVERIFY(requests.commandPending(35));
    requests.clearCommand(35);
    QVERIFY(!requests.commandPending(35));
}

// "On" pressed on outputs 1 and 2 before the worker's next pass asks for both; the directions and
// the extension unit's outputs are apart.
void TestWorkerRequests::everyOutputPressKeepsItsBit()
{
    WorkerRequests requests;
    requests.setOutput(EOutput::Set, 1);
    requests.setOutput(EOutput::Set, 2);
    // Pressing output 2 again sets the same bit, so the mask stays 2 | 4 = 6.
    requests.setOutput(EOutput::Set, 2);
    requests.setOutput(EOutput::Reset, 2);
    requests.setOutput(EOutput::ExtReset, 15);
    QVERIFY(requests.outputPending(EOutput::Set, 1));
    QVERIFY(requests.outputPending(EOutput::Set, 2));
    QVERIFY(!requests.outputPending(EOutput::ExtSet, 15));
    QCOMPARE(requests.takeOutputs(EOutput::Set), (1u << 1) | (1u << 2));
    // The first take emptied this direction and left the presses of the others alone.
    QCOMPARE(requests.takeOutputs(EOutput::Set), 0u);
    QCOMPARE(requests.takeOutputs(EOutput::Reset), 1u << 2);
    QCOMPARE(requests.takeOutputs(EOutput::ExtReset), 1u << 15);
    // Output 31 is the last a bit holds; 0 and 32 name no output.
    requests.setOutput(EOutput::Set, 0);
    // Shifting a 32-bit value by 32 is undefined in C++, so this number has to be turned away
    // before the shift.
    requests.setOutput(EOutput::Set, 32);
    QCOMPARE(requests.takeOutputs(EOutput::Set), 0u);
    requests.setOutput(EOutput::Set, 31);
    QCOMPARE(requests.takeOutputs(EOutput::Set), 1u << 31);
}

QTEST_GUILESS_MAIN(TestWorkerRequests)
#include "tst_worker_requests.moc"
