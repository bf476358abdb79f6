#pragma once

#include <QByteArray>
#include <QObject>
#include <QElapsedTimer>
#include <QString>

class QSocketNotifier;
class SimPacer;
class SimTracker;

// A simulated tracker on a pseudo-terminal: the configurator opens slavePath() as its serial port.
// Lives in the simulator's thread.
class SimSerialEndpoint : public QObject
{
    Q_OBJECT

public:
    SimSerialEndpoint(SimTracker *tracker, QObject *parent = nullptr);
    ~SimSerialEndpoint() override;

    bool open(QString *error);
    // Paces the exchange as a serial line of `baud` (8N1) would: an answer is written when a real
    // line would have carried the request in and the answer out. 0: as fast as possible.
    void setPacedBaud(int baud) { m_baud = baud; }
    QString slavePath() const { return m_slavePath; }

private:
    void onReadable();
    void writeOut(const QByteArray &bytes);

    SimTracker *m_tracker;
    SimPacer *m_pacer;
    int m_master = -1;
    int m_slave = -1; // kept open so that the configurator closing its end does not hang up ours
    QString m_slavePath;
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_rx;
    int m_baud = 0;
    QElapsedTimer m_clock;
    qint64 m_firstByteNs = 0; // when the frame being received began to arrive
    qint64 m_lineFreeNs = 0;  // when the line finishes carrying what it carries now
};
