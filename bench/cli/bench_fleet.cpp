// zarvo-cli firmware --each against 20 simulated trackers behind the relay server on 127.0.0.1,
// 100 KB of firmware each, with 1, 2, 4 and 8 trackers at a time. Prints the wall time of each run,
// the time of one tracker alone, and the CPU time the programs spent per tracker as a share of its
// wall time. Every answer of a tracker comes 30 ms late, as over a cellular uplink, so that the run
// waits on the line as a real one does ("fast" as the third argument: no delay, which shows what the
// programs themselves cost). Run by hand:
//   build/release/bench/cli/bench_cli_fleet [trackers] [kilobytes] [fast]
#include "model/Configuration.h"
#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

const QString kPin = QStringLiteral("3690");

double childCpuSeconds()
{
    struct rusage u;
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct TRun {
    double wall = 0;
    double cpu = 0;
    int exitCode = -1;
};

TRun runFleet(const QString &config, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZARVO_CONFIG"), config);
    p.setProcessEnvironment(env);
    const double cpuBefore = childCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    p.start(QStringLiteral(ZARVO_CLI_PATH), args);
    p.waitForFinished(-1);
    TRun r;
    r.wall = double(clock.nsecsElapsed()) / 1e9;
    r.cpu = childCpuSeconds() - cpuBefore;
    r.exitCode = p.exitCode();
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int trackers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    const int kilobytes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100;
    const bool fast = argc > 3 && QByteArray(argv[3]) == "fast";
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("configurator.ini"));
    QFile c(config);
    if (!c.open(QIODevice::WriteOnly))
        return 1;
    c.write("[device]\ndefault_pin=" + kPin.toLatin1() + "\n");
    c.close();
    const QString firmware = dir.filePath(QStringLiteral("fw.zbf"));
    QFile f(firmware);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(QByteArray(kilobytes * 1000, 'F'));
    f.close();

    Simulator sim;
    for (int i = 0; i < trackers; ++i) {
        SimTracker *t =
            sim.addTracker(QStringLiteral("8675309%1").arg(i, 8, 10, QLatin1Char('0')), 36, QStringLiteral("RX-40"), kPin);
        SimStateValues::install(t);
        if (!fast)
            t->faults().set(SimFault::SlowAnswer);
    }
    const quint16 port = sim.startRelay(0);
    const QStringList relay = {QStringLiteral("--relay"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--quiet")};

    const TRun one = runFleet(config, QStringList{QStringLiteral("firmware"), firmware, QStringLiteral("--each"),
                                                  QStringLiteral("867530900000000")} + relay);
    std::printf("one tracker alone: %.3f s (exit %d)\n", one.wall, one.exitCode);
    for (int jobs : {1, 2, 4, 8}) {
        const TRun r = runFleet(config, QStringList{QStringLiteral("firmware"), firmware, QStringLiteral("--each"),
                                                    QStringLiteral("--jobs"), QString::number(jobs)} + relay);
        const double rounds = double((trackers + jobs - 1) / jobs);
        std::printf("jobs %d: %.3f s for %d trackers (%.2f x rounds of one upload), CPU %.3f s per tracker, "
                    "%.1f %% of its wall time (exit %d)\n",
                    jobs, r.wall, trackers, r.wall / (rounds * one.wall), r.cpu / trackers,
                    100.0 * r.cpu / (r.wall * qMin(jobs, trackers)), r.exitCode);
    }
    return 0;
}
