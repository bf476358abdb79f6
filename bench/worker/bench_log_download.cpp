// Log download of 1, 8 and 64 MiB through the real worker thread, from the simulated tracker on an
// unpaced pseudo-terminal and through the relay server: the time must grow linearly with the size
// (the same rate in MiB/s for every size). Each download is checked byte for byte.
// Usage: bench_worker_log_download [MiB...]   (default 1 8 64)

#include "bench/EventLoopWait.h"
#include "bench/worker/BenchWorker.h"
#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

QByteArray logOf(int bytes)
{
    QByteArray log;
    log.reserve(bytes);
    for (int line = 0; log.size() < bytes; ++line)
        log += QByteArray("12.12.2026 10:") + QByteArray::number(line % 60) + " event " + QByteArray::number(line) + "\r\n";
    log.truncate(bytes);
    return log;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    prepareWorkerBench(36);
    QList<int> sizesMiB;
    // Keeps each size within 1 to 64 MiB: 100 becomes 64, and text that is not a number reads as 0
    // and becomes 1.
    for (int i = 1; i < argc; ++i)
        sizesMiB << qBound(1, QByteArray(argv[i]).toInt(), 64);
    if (sizesMiB.isEmpty())
        sizesMiB = {1, 8, 64};

    const QString pin = QStringLiteral("1111");
    Simulator sim;
    SimTracker *tracker = sim.addTracker(QStringLiteral("867530900000097"), 36, QStringLiteral("bench"), pin);
    SimStateValues::install(tracker);
    const QString path = sim.startSerial(tracker);
    const quint16 port = sim.startRelay(0);

    BenchWorker bench(pin, TServerAddress{QStringLiteral("127.0.0.1"), port});
    usb_handler *worker = bench.worker;
    // These are running counts, not flags. Each wait compares with a value saved just before its
    // request, so a signal from the previous connection or download cannot satisfy it.
    int typed = 0, disconnected = 0, ended = 0;
    QList<QByteArray> blocks; // from the end of the log towards its start
    // With app as the context object the lambdas run in the main thread, although the worker lives
    // in another one, so the counts and blocks need no lock.
    QObject::connect(worker, &usb_handler::device_type_received, &app, [&] { ++typed; });
    QObject::connect(worker, &usb_handler::device_disconnected, &app, [&] { ++disconnected; });
    QObject::connect(worker, &usb_handler::log_data, &app, [&](const QByteArray &block) { blocks << block; });
    // Only a log job that ended well is counted. A failed one leaves the count as it was, and the
    // wait below runs to its limit of ten minutes.
    QObject::connect(worker, &usb_handler::job_finished, &app,
                     [&](const TWorkerOutcome &o) { ended += o.job == EWorkerJob::Log && o.ok(); });
    bench.start();

    // Linear growth shows as a constant last column: 8 MiB in 2 s gives 4 MiB/s and 0.250 s per
    // MiB.
    std::printf("%-7s %5s %9s %9s %10s\n", "link", "MiB", "s", "MiB/s", "s per MiB");
    int failures = 0;
    for (const bool relay : {false, true}) {
        const TDeviceToConnect target = relay ? TDeviceToConnect::relay(tracker->entry()) : TDeviceToConnect::serial(path);
        const int t = typed, d = disconnected;
        worker->start_connection(target);
        if (!waitFor([&] { return typed > t; }, 10000)) {
            std::fprintf(stderr, "no connection to the simulator\n");
            return 1;
        }
        for (const int mib : sizesMiB) {
            const QByteArray log = logOf(mib * 1024 * 1024);
            tracker->setLog(log);
            // Drops the blocks of the previous size, which would otherwise be joined to this log.
            blocks.clear();
            const int e = ended;
            QElapsedTimer clock;
            clock.start();
            // Queued, so the slot runs in the worker's thread; the clock therefore also covers
            // handing over the request and bringing the blocks back to the main thread.
            QMetaObject::invokeMethod(worker, "on_download_log", Qt::QueuedConnection);
            const bool ok = waitFor([&] { return ended > e; }, 600000);
            const double s = double(clock.nsecsElapsed()) / 1e9;
            tracker->clearRecord(); // the simulator keeps every request; not part of the figure
            QByteArray received;
            // The last block received is the start of the log, so walking the list backwards
            // restores the order: C, B, A becomes A, B, C.
            received.reserve(log.size());
            for (auto it = blocks.crbegin(); it != blocks.crend(); ++it)
                received += *it;
            if (!ok || received != log) {
                std::fprintf(stderr, "%s, %d MiB: the log did not arrive whole (%s, %d of %d bytes)\n", relay ? "relay" : "serial", mib,
                             ok ? "ended" : "not ended", int(received.size()), int(log.size()));
                // A bad download is counted and the next size is still tried; the exit status
                // reports it at the end.
                ++failures;
                continue;
            }
            std::printf("%-7s %5d %9.2f %9.2f %10.3f\n", relay ? "relay" : "serial", mib, s, mib / s, s / mib);
            std::fflush(stdout);
        }
        // The same worker serves both transports, so the serial connection is closed before the
        // relay one is opened.
        worker->stop_connection();
        waitFor([&] { return disconnected > d; }, 10000);
    }

    return failures == 0 ? 0 : 1;
}
