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

signals:
    void interrupt();

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
    bool m_interrupted = false;
};
