// The request flags: what a connection's end drops and what outlives it.

#include "worker/WorkerRequests.h"

#include <QtTest>

using ERequest = WorkerRequests::ERequest;
using EOutput = WorkerRequests::EOutput;

class TestWorkerRequests : public QObject
{
    Q_OBJECT

private slots:
    void connectionEndDropsItsRequests();
    void takeClearsOnce();
    void commandCodesOutsideTheTableAreIgnored();
};

void TestWorkerRequests::connectionEndDropsItsRequests()
{
    WorkerRequests requests;
    for (int i = 0; i < int(ERequest::Count); ++i)
        requests.set(ERequest(i));
    for (int code = 0; code < WorkerRequests::kCommandCodes; ++code)
        requests.setCommand(uint8_t(code));
    for (int o = 0; o < int(EOutput::Count); ++o)
        requests.setOutput(EOutput(o), uint8_t(o + 1));

    requests.clearConnectionRequests();
    // A connection asked for and the polling tick outlive the end of the one before.
    QVERIFY(requests.pending(ERequest::Connect));
    QVERIFY(requests.pending(ERequest::RegularTick));
    for (int i = int(WorkerRequests::kFirstOfConnection); i < int(ERequest::Count); ++i)
        QVERIFY2(!requests.pending(ERequest(i)), qPrintable(QString::number(i)));
    for (int code = 0; code < WorkerRequests::kCommandCodes; ++code)
        QVERIFY(!requests.commandPending(uint8_t(code)));
    for (int o = 0; o < int(EOutput::Count); ++o)
        QCOMPARE(requests.output(EOutput(o)), uint8_t(0));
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
    requests.setCommand(WorkerRequests::kCommandCodes);
    requests.setCommand(255);
    QVERIFY(!requests.commandPending(WorkerRequests::kCommandCodes));
    QVERIFY(!requests.commandPending(255));
    requests.setCommand(35);
    QVERIFY(requests.commandPending(35));
    requests.clearCommand(35);
    QVERIFY(!requests.commandPending(35));
}

QTEST_GUILESS_MAIN(TestWorkerRequests)
#include "tst_worker_requests.moc"
