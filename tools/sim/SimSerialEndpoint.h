#pragma once

#include <QByteArray>
#include <QObject>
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
};
