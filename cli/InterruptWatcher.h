#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a Qt signal (through a pipe written by the signal handler), so the
// program can finish what it is doing cleanly. One per process.
class InterruptWatcher : public QObject
{
    Q_OBJECT

public:
    explicit InterruptWatcher(QObject *parent = nullptr);
    ~InterruptWatcher() override;

    bool interrupted() const { return m_interrupted; }
    // From now on a second interrupt ends the process at once with `exitCode`, whatever it is
    // waiting for (the first one asks for a clean end).
    void endOnSecondInterrupt(int exitCode);

signals:
    void interrupt();

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
    bool m_interrupted = false;
    int m_count = 0;
    int m_endCode = -1; // < 0: a second interrupt is only signalled
};
