/*
 * Accepts configurator connections, gives each its own session, and answers the sessions'
 * questions about the device list and who may join which tracker. Settings and the frame record
 * sit behind the mutex, so another thread can change them while sessions read them. The tracker
 * and session lists have no lock and belong to the simulator's thread. A session reports its end
 * through sessionEnded(), which takes it off the list.
 */
#include "tools/sim/SimRelayServer.h"

#include "tools/sim/SimRelayFrames.h"
#include "tools/sim/SimRelaySession.h"
#include "tools/sim/SimTracker.h"

#include <QTcpServer>
#include <QTcpSocket>

SimRelayServer::SimRelayServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &SimRelayServer::onNewConnection);
}

SimRelayServer::~SimRelayServer() = default;

bool SimRelayServer::listen(quint16 port, QString *error)
{
    if (m_server->listen(QHostAddress::LocalHost, port))
        return true;
    if (error)
        *error = m_server->errorString();
    return false;
}

quint16 SimRelayServer::port() const
{
    return m_server->serverPort();
}

void SimRelayServer::addTracker(SimTracker *tracker)
{
    // The server takes no ownership. A session calls connectionClosed() on its joined tracker even
    // from its destructor, so trackers must outlive the sessions.
    m_trackers.append(tracker);
}

void SimRelayServer::setConnectResult(int result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connectResult = result;
}

void SimRelayServer::setDeclaredDeviceCount(int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_declaredCount = count;
}

void SimRelayServer::setDeviceListSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listSilent = silent;
}

void SimRelayServer::setListEntries(const QList<TDeviceToConfigInfo> &entries)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A separate flag lets an empty list be served as such instead of falling back to the
    // trackers' entries.
    m_useListEntries = true;
    m_listEntries = entries;
}

void SimRelayServer::setProbeBeforeAnswers(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_probeFirst = on;
}

bool SimRelayServer::probeBeforeAnswers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_probeFirst;
}

QList<QByteArray> SimRelayServer::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

void SimRelayServer::clearRecord()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.clear();
}

void SimRelayServer::record(const QByteArray &frame)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.append(frame);
}

bool SimRelayServer::deviceListSilent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_listSilent;
}

QByteArray SimRelayServer::deviceListFrame() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<TDeviceToConfigInfo> entries = m_listEntries;
    if (!m_useListEntries) {
        entries.clear();
        for (SimTracker *t : m_trackers)
            entries.append(t->entry());
    }
    return SimRelayFrames::deviceList(entries, m_declaredCount);
}

uint8_t SimRelayServer::connectResultFor(const TDeviceToConfigInfo &entry, SimRelaySession *session,
                                         SimTracker **tracker)
{
    *tracker = nullptr;
    SimTracker *found = nullptr;
    // The search runs to the end, so among trackers with equal entries the one added last is
    // chosen.
    for (SimTracker *t : qAsConst(m_trackers)) {
        if (t->entry() == entry)
            found = t;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A forced result skips the checks below. Forced 0 still joins only a tracker that
        // matches; without one the configurator is told 0 but the session stays unjoined.
        if (m_connectResult >= 0) {
            *tracker = m_connectResult == 0 ? found : nullptr;
            return uint8_t(m_connectResult);
        }
    }
    if (!found)
        return 2;
    // A tracker serves one session at a time: a second one asking for it gets 3, while an entry
    // matching no tracker gets 2. The asking session itself does not count as an occupant.
    for (const QPointer<SimRelaySession> &s : qAsConst(m_sessions)) {
        if (s && s != session && s->tracker() == found)
            return 3;
    }
    *tracker = found;
    return 0;
}

int SimRelayServer::sessionCount() const
{
    int n = 0;
    // A QPointer turns null when its session is destroyed, so such entries are not counted.
    for (const QPointer<SimRelaySession> &s : m_sessions)
        n += s ? 1 : 0;
    return n;
}

void SimRelayServer::sendProbe()
{
    for (const QPointer<SimRelaySession> &s : qAsConst(m_sessions)) {
        if (s)
            s->sendProbe();
    }
}

void SimRelayServer::sendCloseNotice()
{
    for (const QPointer<SimRelaySession> &s : qAsConst(m_sessions)) {
        if (s)
            s->sendCloseNotice();
    }
}

void SimRelayServer::dropConnections()
{
    // Works on a copy because drop() can end a session at once, and sessionEnded() then removes it
    // from m_sessions during the loop.
    const QList<QPointer<SimRelaySession>> sessions = m_sessions;
    for (const QPointer<SimRelaySession> &s : sessions) {
        if (s)
            s->drop();
    }
}

void SimRelayServer::setListPacing(int pieces, int gapMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // At least one piece and no negative gap, so 0 and -5 become 1 and 0.
    m_listPieces = qMax(1, pieces);
    m_listGapMs = qMax(0, gapMs);
}

void SimRelayServer::listPacing(int *pieces, int *gapMs) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    *pieces = m_listPieces;
    *gapMs = m_listGapMs;
}

void SimRelayServer::sessionEnded(SimRelaySession *session)
{
    m_sessions.removeAll(QPointer<SimRelaySession>(session));
}

void SimRelayServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied here.
    while (QTcpSocket *socket = m_server->nextPendingConnection())
        m_sessions.append(new SimRelaySession(socket, this));
}
