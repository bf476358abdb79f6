#pragma once

// The real worker in its own thread, talking to the simulator, with its signals recorded in order
// in the test's thread.

#include "link/Frame.h"
#include "link/LinkTimeouts.h"
#include "model/DeviceProfileStore.h"
#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"
#include "worker/WorkerThread.h"
#include "worker/usb_handler.h"

#include <QFile>
#include <QLoggingCategory>
#include <QtTest>

class WorkerHarness : public QObject
{
    Q_OBJECT

public:
    explicit WorkerHarness(const QString &pin, const TServerAddress &relay = TServerAddress())
        : worker(new usb_handler(pin, relay)), runner(worker)
    {
        connect(worker, &usb_handler::device_connected, this, [this] { events << QStringLiteral("connected"); });
        connect(worker, &usb_handler::device_disconnected, this,
                [this](bool lost) { events << QStringLiteral("disconnected:%1").arg(lost ? 1 : 0); });
        connect(worker, &usb_handler::status_message, this, [this](const QString &s) { events << QStringLiteral("status:") + s; });
        connect(worker, &usb_handler::progress_message, this, [this](const QString &s) { events << QStringLiteral("status:") + s; });
        connect(worker, &usb_handler::job_finished, this, [this](const TWorkerOutcome &o) { outcomes << o; });
        connect(worker, &usb_handler::bar_percentage, this, [this](int p) { bars << p; });
        connect(worker, &usb_handler::pin_request, this, [this] { events << QStringLiteral("pin_request"); });
        connect(worker, &usb_handler::device_type_received, this, [this] { events << QStringLiteral("type"); });
        connect(worker, &usb_handler::state_updated, this, [this] { ++stateUpdates; });
        connect(worker, &usb_handler::settings_updated, this, [this] { events << QStringLiteral("settings_updated"); });
        connect(worker, &usb_handler::connecting, this, [this](bool inProgress) {
            connectsStarted += inProgress ? 1 : 0;
            connectInProgress = inProgress;
        });
        runner.start();
    }

    int count(const QString &event) const { return events.count(event); }
    // The last outcome of `job`; null when none came.
    const TWorkerOutcome *outcome(EWorkerJob job) const
    {
        for (auto it = outcomes.crbegin(); it != outcomes.crend(); ++it) {
            if (it->job == job)
                return &*it;
        }
        return nullptr;
    }
    QList<TWorkerOutcome> outcomesOf(EWorkerJob job) const
    {
        QList<TWorkerOutcome> out;
        for (const TWorkerOutcome &o : outcomes) {
            if (o.job == job)
                out << o;
        }
        return out;
    }
    // True once `job` has ended.
    bool ended(EWorkerJob job) const { return outcome(job) != nullptr; }
    QStringList statuses() const
    {
        QStringList out;
        for (const QString &e : events) {
            if (e.startsWith(QLatin1String("status:")))
                out << e.mid(7);
        }
        return out;
    }
    // The statuses that are not per-parameter progress.
    QStringList loopStatuses() const
    {
        QStringList out;
        for (const QString &s : statuses()) {
            if (!s.startsWith(QStringLiteral("Чтение параметра ")))
                out << s;
        }
        return out;
    }

    usb_handler *worker;
    WorkerThread runner; // as the window runs it: shut down and awaited as the harness ends
    QStringList events;
    QList<TWorkerOutcome> outcomes;
    QList<int> bars;
    int stateUpdates = 0;
    int connectsStarted = 0;
    bool connectInProgress = false;
};

// A simulated tracker of a device type with a value for every state parameter, on a pseudo-terminal
// whose path goes to `path`.
inline SimTracker *serialTracker(Simulator &sim, const char *imei, uint8_t type, const QString &pin, QString *path)
{
    SimTracker *tracker = sim.addTracker(QLatin1String(imei), type, QStringLiteral("Zarvo %1").arg(type), pin);
    SimStateValues::install(tracker);
    *path = sim.startSerial(tracker);
    return tracker;
}

// The frames of one type that the simulated tracker received.
inline QList<QByteArray> framesOfType(const QList<QByteArray> &frames, uint8_t type)
{
    QList<QByteArray> out;
    for (const QByteArray &f : frames) {
        if (Frame::type(f) == type)
            out << f;
    }
    return out;
}

// Writes a configuration with the default PIN and the payload MAC key into `dir` and makes it the
// process's (ZARVO_CONFIG); false when it cannot be written.
inline bool useTrackerConfig(const QString &dir, const QString &pin, const QString &keyHex)
{
    const QString config = dir + QStringLiteral("/config.ini");
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("[device]\ndefault_pin=" + pin.toLatin1() + "\nmac_key=" + keyHex.toLatin1() + "\n");
    f.close();
    qputenv("ZARVO_CONFIG", config.toLocal8Bit());
    return true;
}

// Recognisable bytes for a file: `size` of them, varied by `seed`.
inline QByteArray bytePattern(int size, int seed)
{
    QByteArray a(size, '\0');
    for (int i = 0; i < size; ++i)
        a[i] = char((i * 31 + seed) & 0xFF);
    return a;
}
