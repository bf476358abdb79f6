/*
 * Owns the thread that the relay server and the serial endpoints live in, and gives other threads
 * blocking calls into it. Each operation on those objects is a lambda handed to runInThread(),
 * which returns only when the lambda has run, so it may capture the caller's locals by reference
 * and fill in results. m_relay and m_serial change only inside that thread, while m_trackers grows
 * in the thread that calls addTracker().
 */
#include "tools/sim/Simulator.h"

#include "tools/sim/SimRelayServer.h"
#include "tools/sim/SimSerialEndpoint.h"
#include "tools/sim/SimTracker.h"

#include <QMetaObject>
#include <QThread>

Simulator::Simulator()
    : m_thread(new QThread)
{
    m_thread->setObjectName(QStringLiteral("simulator"));
    m_context = new QObject;
    m_context->moveToThread(m_thread.get());
    // The context object belongs to the simulator's thread, so it is deleted there as the thread
    // finishes, not by the destructor.
    QObject::connect(m_thread.get(), &QThread::finished, m_context, &QObject::deleteLater);
    m_thread->start();
}

Simulator::~Simulator()
{
    // The relay server and the endpoints were made in the thread and are deleted there.
    runInThread([this] {
        delete m_relay;
        for (SimSerialEndpoint *e : m_serial)
            delete e;
    });
    // Quitting comes after the deletions because runInThread() needs a running event loop. The
    // trackers are freed later still, with the members, so no endpoint outlives the tracker it was
    // given.
    m_thread->quit();
    m_thread->wait();
}

void Simulator::runInThread(const std::function<void()> &fn)
{
    // A call made from the simulator's own thread runs at once; queued, it would wait for itself
    // forever.
    if (QThread::currentThread() == m_thread.get()) {
        fn();
        return;
    }
    // The call is handed over and its end reported under a lock of our own: Qt's queue alone
    // orders the two threads too, but out of sight of a thread sanitizer when Qt is not built with
    // one. The thread takes the lock only once the caller waits.
    std::unique_lock<std::mutex> lock(m_callMutex);
    bool done = false;
    QMetaObject::invokeMethod(
        m_context,
        [this, &fn, &done] {
            std::lock_guard<std::mutex> inThread(m_callMutex);
            fn();
            done = true;
            // Notifying under the lock keeps the caller from returning, and ending the life of
            // `done` and `fn`, while they are still in use here. Several callers may be waiting,
            // each on its own `done`, so all are woken.
            m_callDone.notify_all();
        },
        Qt::QueuedConnection);
    m_callDone.wait(lock, [&done] { return done; });
}

SimTracker *Simulator::addTracker(const QString &imei, uint8_t deviceType, const QString &typeName,
                                  const QString &pin)
{
    m_trackers.push_back(std::make_unique<SimTracker>(imei, deviceType, typeName, pin));
    SimTracker *t = m_trackers.back().get();
    // Without a relay server yet, the tracker only joins m_trackers, and startRelay() registers it
    // later.
    if (m_relay)
        runInThread([this, t] { m_relay->addTracker(t); });
    return t;
}

QString Simulator::startSerial(SimTracker *tracker, QString *error, int pacedBaud)
{
    QString path;
    runInThread([&] {
        auto *endpoint = new SimSerialEndpoint(tracker);
        endpoint->setPacedBaud(pacedBaud);
        if (endpoint->open(error)) {
            m_serial.push_back(endpoint);
            path = endpoint->slavePath();
        } else {
            delete endpoint;
        }
    });
    return path;
}

void Simulator::stopSerial(const QString &path)
{
    runInThread([&] {
        for (auto it = m_serial.begin(); it != m_serial.end(); ++it) {
            if ((*it)->slavePath() == path) {
                delete *it;
                // The erase invalidates the iterator, so the search ends here.
                m_serial.erase(it);
                return;
            }
        }
    });
}

quint16 Simulator::startRelay(quint16 port, QString *error)
{
    quint16 result = 0;
    runInThread([&] {
        // The server is kept even when listen() fails, so a second call tries again without
        // registering the trackers twice.
        if (!m_relay) {
            m_relay = new SimRelayServer;
            for (const auto &t : m_trackers)
                m_relay->addTracker(t.get());
        }
        if (m_relay->listen(port, error))
            result = m_relay->port();
    });
    return result;
}

int Simulator::relaySessions()
{
    int n = 0;
    runInThread([&] { n = m_relay ? m_relay->sessionCount() : 0; });
    return n;
}

void Simulator::sendProbe()
{
    runInThread([this] {
        if (m_relay)
            m_relay->sendProbe();
    });
}

void Simulator::dropRelayConnections()
{
    runInThread([this] {
        if (m_relay)
            m_relay->dropConnections();
    });
}

void Simulator::sendCloseNotice()
{
    runInThread([this] {
        if (m_relay)
            m_relay->sendCloseNotice();
    });
}
