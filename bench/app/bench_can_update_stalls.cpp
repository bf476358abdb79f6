// The window's event loop during a whole CAN processor update: connection to a simulated tracker
// on a pseudo-terminal paced as a 921600-baud line, the download from the update server stand-in,
// the "CANPRO" upload and the flashing followed to its end. A 1 ms timer in the window's thread
// notes each turn of the event loop; the longest gap between two turns is what a user would see
// as a frozen window. The update is timed from the button to the new version shown; the connection
// before it (with the page assembly of the tracker's type) is reported apart. The simulator and
// the stand-in run in the simulator's thread, so only the window's own work counts.
// Arguments: "[runs]" (default 3).

#include "bench/EventLoopWait.h"
#include "bench/app/BenchArguments.h"
#include "tests/app/TestConfigFile.h"
#include "tests/app/TestWindow.h"
#include "tests/app/WindowLink.h"

#include "app/CanUpdateFlow.h"
#include "model/Configuration.h"
#include "tools/sim/SimCanFlashing.h"
#include "tools/sim/SimCanUpdateServer.h"
#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace
{

const char kKeyHex[] = "00112233445566778899AABBCCDDEEFF";
const QByteArray kPassword = "bench-password";
constexpr int kTimeoutMs = 60000;

// The longest time between two turns of the event loop in each phase while it is watched (a gap
// counts for the phase it ends in).
class LoopWatch
{
public:
    LoopWatch()
    {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            qint64 &longest = m_longest[m_current];
            longest = qMax(longest, now - m_last);
            m_last = now;
        });
    }
    void start(const char *phase)
    {
        m_current = phase;
        if (!m_tick.isActive()) {
            m_clock.start();
            m_last = 0;
            m_tick.start();
        }
    }
    double longestMs(const char *phase) const { return double(m_longest.value(phase)) / 1e6; }

private:
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    const char *m_current = "";
    QMap<const char *, qint64> m_longest;
};

const char kConnection[] = "connection and page assembly";
const char kDownload[] = "download";
const char kFlashing[] = "upload and flashing";

template <typename Done> bool waitFor(Done done) { return ::waitFor(done, kTimeoutMs); }

// One update from the button to the new version shown; false when it did not get there.
// `longestMs`: the longest gaps of the connection, the download and the upload with the flashing.
bool oneUpdate(int run, double longestMs[3], double *seconds)
{
    Simulator sim;
    SimTracker *tracker = sim.addTracker(QStringLiteral("860000000000017"), 36, QStringLiteral("RX-40"),
                                         QStringLiteral("1234"));
    const QString path = sim.startSerial(tracker, nullptr, 921600);
    std::unique_ptr<SimCanUpdateServer> server;
    quint16 port = 0;
    sim.runInThread([&] {
        SimStateValues::install(tracker);
        tracker->setMacKey(*Configuration::parseMacKey(QLatin1String(kKeyHex)));
        SimCanFlashing::install(tracker);
        server = std::make_unique<SimCanUpdateServer>();
        server->setAccount("demo", kPassword);
        port = server->start();
    });
    TestConfigFile config("[device]\ndefault_pin=1234\nmac_key=" + QByteArray(kKeyHex) +
                          "\n[canupdate]\nhost=127.0.0.1\nport=" + QByteArray::number(port) + "\nlogin=demo\n");
    TestWindow w = TestWindow::make();
    CanUpdateFlow *flow = w->canUpdateFlow();
    flow->setAccountPrompt([](QString *, QString *password) {
        *password = QString::fromLatin1(kPassword);
        return true;
    });
    const auto status = recordStatus(w.get());
    w->show();

    LoopWatch watch;
    watch.start(kConnection);
    connectSerial(w.get(), path);
    bool ok = waitFor([&] { return flow->infoLabel() && flow->infoLabel()->text().contains(QLatin1String("X027")); });
    QElapsedTimer clock;
    clock.start();
    if (ok) {
        watch.start(kDownload);
        child<QPushButton>(w.get(), "UpdateCanFirmware")->click();
        ok = waitFor([&] { return !flow->downloading(); });
        watch.start(kFlashing);
        ok = ok && waitFor([&] {
                 return status->contains(QStringLiteral("ПО CAN-процессора обновлено")) && flow->infoLabel() &&
                        flow->infoLabel()->text().contains(QLatin1String("X027-1c-1e"));
             });
    }
    *seconds = double(clock.nsecsElapsed()) / 1e9;
    longestMs[0] = watch.longestMs(kConnection);
    longestMs[1] = watch.longestMs(kDownload);
    longestMs[2] = watch.longestMs(kFlashing);
    if (!ok)
        std::fprintf(stderr, "run %d: the update did not end (last status: %s)\n", run,
                     qPrintable(status->isEmpty() ? QString() : status->last()));
    w.window.reset();
    sim.runInThread([&] { server.reset(); });
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    offscreenWithoutDisplay();
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.*.debug=false"));
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 3;
    double worst = 0;
    for (int run = 1; run <= runs; ++run) {
        double longest[3] = {};
        double seconds = 0;
        if (!oneUpdate(run, longest, &seconds))
            return 1;
        std::printf("update %d: %4.1f s from the button to the new version; longest event-loop gap: %s %6.1f ms, "
                    "%s %6.1f ms, %s %6.1f ms\n",
                    run, seconds, kDownload, longest[1], kFlashing, longest[2], kConnection, longest[0]);
        worst = qMax(worst, qMax(longest[1], longest[2]));
    }
    std::printf("longest event-loop gap during %d updates (button to new version): %.1f ms (limit 100 ms)\n", runs,
                worst);
    return worst <= 100.0 ? 0 : 2;
}
