// Soak: connect and disconnect the real worker many times over the pseudo-terminal and through the
// relay server, and show that threads, file descriptors and resident memory stay flat.
// Usage: bench_worker_soak [CYCLES]   (default 1000 over each transport)

#include "bench/EventLoopWait.h"
#include "bench/worker/BenchWorker.h"
#include "tools/sim/SimRelayServer.h"
#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <unistd.h>

namespace {

struct TProcessFigures {
    int threads;
    int fds;
    long rssKiB;
};

// Reads the figures of the whole process, so the simulator, which runs in it too, is included.
// They are meant to be compared with each other.
TProcessFigures figures()
{
    TProcessFigures f{};
    f.threads = int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    // Open sockets and pipes appear here as links without a real target, which QDir lists only
    // with the System filter. The descriptor used for the listing may be counted too, equally in
    // each reading, so it cancels out in the difference.
    f.fds = int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> parts = statm.readAll().split(' ');
        // The second field is the resident size in pages: 5000 pages of 4096 bytes are 5000 * 4 =
        // 20,000 KiB. If the file cannot be read, the value stays 0.
        if (parts.size() > 1)
            f.rssKiB = parts.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
    }
    return f;
}

void print(const char *what, int cycle, const TProcessFigures &f)
{
    std::printf("%-8s after %5d cycles: %3d threads, %3d file descriptors, %7ld KiB resident\n", what, cycle,
                f.threads, f.fds, f.rssKiB);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    prepareWorkerBench(36);
    // At least one cycle is run: 0 or text that is not a number becomes 1.
    const int cycles = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 1000;

    const QString pin = QStringLiteral("2468");
    // Declared before the worker and so destroyed after it; the worker never outlives the tracker
    // and the relay it talks to.
    Simulator sim;
    SimTracker *tracker = sim.addTracker(QStringLiteral("867530900000098"), 36, QStringLiteral("soak"), pin);
    SimStateValues::install(tracker);
    const QString path = sim.startSerial(tracker);
    const quint16 port = sim.startRelay(0);

    BenchWorker bench(pin, TServerAddress{QStringLiteral("127.0.0.1"), port});
    usb_handler *worker = bench.worker;
    // Running counts, raised in the main thread because app is the context object. Each cycle
    // waits for them to pass the values saved at its start.
    int typed = 0, disconnected = 0;
    QObject::connect(worker, &usb_handler::device_type_received, &app, [&] { ++typed; });
    QObject::connect(worker, &usb_handler::device_disconnected, &app, [&] { ++disconnected; });
    bench.start();

    int failures = 0;
    for (const bool relay : {false, true}) {
        const char *name = relay ? "relay" : "serial";
        const TDeviceToConnect target = relay ? TDeviceToConnect::relay(tracker->entry()) : TDeviceToConnect::serial(path);
        QElapsedTimer clock;
        clock.start();
        TProcessFigures start{};
        for (int i = 1; i <= cycles; ++i) {
            // Saved before the request, so an answer that comes quickly is not missed.
            const int t = typed, d = disconnected;
            worker->start_connection(target);
            if (!waitFor([&] { return typed > t; }, 5000)) {
                ++failures;
                continue;
            }
            worker->stop_connection();
            if (!waitFor([&] { return disconnected > d; }, 5000))
                ++failures;
            // The simulator keeps every frame it was sent: its records must not count as ours.
            tracker->clearRecord();
            sim.relay()->clearRecord();
            // The starting point is taken after the first cycle, not before it, so that whatever
            // is set up once on the first connection over this transport does not count as growth.
            if (i == 1) {
                start = figures();
                print(name, i, start);
            }
        }
        const TProcessFigures end = figures();
        print(name, cycles, end);
        // Signed differences from the first cycle: going from 9 to 9 threads prints +0, and 20,000
        // to 20,400 KiB prints +400.
        std::printf("%-8s %d cycles in %.1f s; change: %+d threads, %+d file descriptors, %+ld KiB\n", name, cycles,
                    double(clock.elapsed()) / 1000.0, end.threads - start.threads, end.fds - start.fds,
                    end.rssKiB - start.rssKiB);
    }
    std::printf("failed cycles: %d\n", failures);

    // Only failed cycles decide the exit status. Growth of threads, descriptors or memory is
    // printed for the reader to judge.
    return failures == 0 ? 0 : 1;
}
