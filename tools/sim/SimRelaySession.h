#pragma once

#include <QByteArray>
#include <QObject>

class QTcpSocket;
class SimPacer;
class SimRelayServer;
class SimTracker;

// One configurator's connection to the simulated relay server: relay frames are answered here;
// once joined to a tracker, tracker frames are passed to it and its answers sent back.
class SimRelaySession : public QObject
{
    Q_OBJECT

public:
    SimRelaySession(QTcpSocket *socket, SimRelayServer *server);
    ~SimRelaySession() override;

    SimTracker *tracker() const { return m_tracker; }
    void sendProbe();
    void sendCloseNotice();
    // Cuts the TCP connection without a word, as a relay or a network failing.
    void drop();

private:
    void onReadyRead();
    void handle(const QByteArray &frame);
    void detach();
    QByteArray relayAnswer(const QByteArray &frame) const;

    QTcpSocket *m_socket;
    SimRelayServer *m_server;
    SimPacer *m_pacer;
    SimTracker *m_tracker = nullptr;
    QByteArray m_rx;
};
