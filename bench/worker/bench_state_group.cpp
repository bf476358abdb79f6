// One full state-group read through the real worker thread against the simulated tracker on a
// pseudo-terminal paced as a 921600-baud, 8N1 line (92,160 bytes/s): time per parameter, and its
// ratio to what the same bytes cost on that wire. The reads run back to back: each one asks for the
// next as it ends, so the figure is the cost of the exchanges, not of the polling period.
// The same reads by a bare client first (blocking reads and writes on the pseudo-terminal, nothing
// else) give what the pseudo-terminal and the simulator cost by themselves: the last column is the
// worker's time over that floor.

#include "bench/EventLoopWait.h"
#include "bench/worker/BenchWorker.h"
#include "link/Frame.h"
#include "model/StateTable.h"
#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"
#include "worker/TrackerExchange.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// One request and its whole answer, with nothing but the system calls.
bool bareExchange(int fd, const QByteArray &request)
{
    if (::write(fd, request.constData(), size_t(request.size())) != request.size())
        return false;
    QByteArray answer;
    char buf[1024];
    while (!Frame::hasWholeFrame(answer)) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            return false;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            return false;
        answer.append(buf, int(n));
    }
    return true;
}

// Milliseconds a read of rows [first, last] takes the bare client (mean of `rounds`); < 0 on failure.
double bareGroupMs(const QString &path, const QString &pin, int first, int last, int rounds)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return -1;
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    double ms = -1;
    if (bareExchange(fd, Frame::build(Frame::Pin, pin.toLatin1()))) {
        QElapsedTimer clock;
        clock.start();
        bool ok = true;
        for (int i = 0; ok && i < rounds; ++i) {
            for (int r = first; ok && r <= last; ++r) {
                if (state_params[r].id != 12)
                    ok = bareExchange(fd, TrackerExchange::readRequest(uint32_t(r), state_params[r].id, 0));
            }
        }
        if (ok)
            ms = double(clock.nsecsElapsed()) / 1e6 / rounds;
    }
    ::close(fd);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    prepareWorkerBench(36);

    const QString pin = QStringLiteral("1111");
    Simulator sim;
    SimTracker *tracker = sim.addTracker(QStringLiteral("867530900000099"), 36, QStringLiteral("bench"), pin);
    SimStateValues::install(tracker);
    const QString path = sim.startSerial(tracker, nullptr, 921600);

    const int rounds = 6;
    const QList<int> groups{0, 1, 2, 3, 4, 5, 6, 7, 10, 12};
    QHash<int, double> bareMs;
    for (int group : groups) {
        int first = 0, last = -1;
        state_group_rows(group, &first, &last);
        bareMs[group] = bareGroupMs(path, pin, first, last, rounds);
        if (bareMs[group] < 0) {
            std::fprintf(stderr, "group %d: the bare client got no answer\n", group);
            return 1;
        }
    }

    BenchWorker bench(pin, TServerAddress());
    usb_handler *worker = bench.worker;
    bool typed = false;
    QObject::connect(worker, &usb_handler::device_type_received, &app, [&] { typed = true; });
    bench.start();
    worker->start_connection(TDeviceToConnect::serial(path));
    if (!waitFor([&] { return typed; }, 5000)) {
        std::fprintf(stderr, "no connection to the simulator\n");
        return 1;
    }

    std::printf("The line is paced: a ratio near 1 means the worker adds little to the wire time.\n");
    std::printf("%-6s %6s %12s %12s %14s %10s %14s %12s\n", "group", "rows", "ms/group", "ms/param", "wire ms/param",
                "ratio", "bare ms/param", "over bare");
    for (int group : groups) {
        int first = 0, last = -1;
        state_group_rows(group, &first, &last);
        int rows = 0;
        qint64 wireBytes = 0;
        for (int r = first; r <= last; ++r) {
            if (state_params[r].id == 12)
                continue;
            ++rows;
            // A 17-byte request and an answer of 12 + size + 4 bytes, 10 bits a byte.
            wireBytes += 17 + 16 + state_params[r].size;
        }
        worker->on_current_state_tab_changed(group);
        worker->on_start_update_state();
        // The first read starts on a loop tick; the clock starts when it ends, and every later read is
        // asked for from the worker's own thread as the one before it ends.
        int done = -1;
        std::atomic<qint64> elapsed{0};
        QElapsedTimer clock;
        const QMetaObject::Connection next = QObject::connect(
            worker, &usb_handler::state_updated, worker,
            [&] {
                if (++done == 0)
                    clock.start();
                if (done < rounds)
                    worker->on_regular_timer();
                else
                    elapsed = clock.nsecsElapsed();
            },
            Qt::DirectConnection);
        worker->on_regular_timer();
        if (!waitFor([&] { return elapsed.load() != 0; }, 60000)) {
            std::fprintf(stderr, "group %d: the reads did not end\n", group);
            return 1;
        }
        QObject::disconnect(next);
        worker->on_stop_update_state();
        const double msGroup = double(elapsed.load()) / 1e6 / rounds;
        const double wireMs = double(wireBytes) / 92160.0 * 1000.0 / rows;
        std::printf("%-6d %6d %12.2f %12.3f %14.3f %9.2fx %14.3f %11.2fx\n", group, rows, msGroup, msGroup / rows,
                    wireMs, (msGroup / rows) / wireMs, bareMs[group] / rows, msGroup / bareMs[group]);
    }

    return 0;
}
