#pragma once

#include "link/TDeviceToConfigInfo.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <mutex>

class QTcpServer;
class SimRelaySession;
class SimTracker;

// A simulated relay server on 127.0.0.1 with simulated trackers behind it. Lives in the
// simulator's thread; the control setters and the record may be used from any thread.
class SimRelayServer : public QObject
{
    Q_OBJECT

public:
    explicit SimRelayServer(QObject *parent = nullptr);
    ~SimRelayServer() override;

    bool listen(quint16 port, QString *error);
    quint16 port() const;
    void addTracker(SimTracker *tracker);

    // Controls (thread-safe).
    void setConnectResult(int result);        // forced connect result; -1 decides as a server would
    void setDeclaredDeviceCount(int count);   // the count the device list declares; -1 the real one
    void setDeviceListSilent(bool silent);    // the device list request goes unanswered
    void setListEntries(const QList<TDeviceToConfigInfo> &entries); // listed instead of the trackers'
    void setProbeBeforeAnswers(bool on);      // a keep-alive probe just before each list and connect result
    void setListPacing(int pieces, int gapMs); // the device list written in pieces, gapMs apart (1, 0: at once)
    void listPacing(int *pieces, int *gapMs) const;
    QList<QByteArray> received() const;       // every frame from every configurator, in order
    void clearRecord();

    // Actions, in the simulator's thread.
    int sessionCount() const;
    void sendProbe();       // a keep-alive probe to every configurator
    void sendCloseNotice(); // "the tracker is gone" to every configurator joined to one
    void dropConnections(); // every configurator's connection cut without a word

    // Used by the sessions.
    void record(const QByteArray &frame);
    QByteArray deviceListFrame() const;
    // The connect result for `entry` and, when it is 0, the tracker to join.
    uint8_t connectResultFor(const TDeviceToConfigInfo &entry, SimRelaySession *session, SimTracker **tracker);
    bool deviceListSilent() const;
    bool probeBeforeAnswers() const;
    void sessionEnded(SimRelaySession *session);

private:
    void onNewConnection();

    QTcpServer *m_server;
    QList<SimTracker *> m_trackers;
    QList<QPointer<SimRelaySession>> m_sessions;

    mutable std::mutex m_mutex;
    int m_connectResult = -1;
    int m_declaredCount = -1;
    bool m_listSilent = false;
    bool m_probeFirst = false;
    int m_listPieces = 1;
    int m_listGapMs = 0;
    bool m_useListEntries = false;
    QList<TDeviceToConfigInfo> m_listEntries;
    QList<QByteArray> m_received;
};
