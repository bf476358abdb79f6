#pragma once

#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;
class QObject;
class SimRelayServer;
class SimSerialEndpoint;
class SimTracker;

// Trackers on pseudo-terminals and a relay server on 127.0.0.1, running in a thread of their
// own so that a caller may block on the link while the simulator answers.
class Simulator
{
public:
    Simulator();
    ~Simulator();
    Simulator(const Simulator &) = delete;
    Simulator &operator=(const Simulator &) = delete;

    // A tracker; `typeName` is the second text of its relay-server entry. Owned by the simulator.
    SimTracker *addTracker(const QString &imei, uint8_t deviceType, const QString &typeName, const QString &pin);

    // Puts `tracker` on a new pseudo-terminal; returns the path of the serial end (empty on failure).
    // `pacedBaud` > 0 paces the line as a serial line of that speed.
    QString startSerial(SimTracker *tracker, QString *error = nullptr, int pacedBaud = 0);
    // Takes the pseudo-terminal of `path` away, as a tracker unplugged from USB.
    void stopSerial(const QString &path);
    // Starts the relay server with every tracker added so far; port 0 picks a free one.
    // Returns the port, or 0 on failure.
    quint16 startRelay(quint16 port = 0, QString *error = nullptr);
    SimRelayServer *relay() const { return m_relay; }

    // Configurators connected to the relay server now.
    int relaySessions();
    void sendProbe();
    void sendCloseNotice();
    // Cuts every configurator's relay connection without a word.
    void dropRelayConnections();

    // Runs `fn` in the simulator's thread and waits for it.
    void runInThread(const std::function<void()> &fn);

private:
    std::unique_ptr<QThread> m_thread;
    QObject *m_context = nullptr; // lives in the simulator's thread
    std::vector<std::unique_ptr<SimTracker>> m_trackers;
    std::vector<SimSerialEndpoint *> m_serial;
    SimRelayServer *m_relay = nullptr;
    std::mutex m_callMutex; // a call of runInThread() under way
    std::condition_variable m_callDone;
};
