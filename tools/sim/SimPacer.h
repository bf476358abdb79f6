#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QQueue>
#include <QTimer>
#include <functional>

// Writes a simulated peer's output in order, optionally in pieces with gaps between them, or held
// back and merged with the next output. Delays are kept to the microsecond: a timer wakes the
// pacer shortly before a piece is due and the rest is waited out precisely.
class SimPacer : public QObject
{
    Q_OBJECT

public:
    using Sink = std::function<void(const QByteArray &)>;

    explicit SimPacer(Sink sink, QObject *parent = nullptr);

    // Queues `bytes` after everything queued before; `merge` holds them for the next call,
    // `split` writes them in three pieces a few milliseconds apart.
    // `delayUs` holds them back that long (counted from when they reach the head of the queue).
    void deliver(const QByteArray &bytes, bool merge = false, bool split = false, qint64 delayUs = 0);
    void clear();
    // Forgets an answer held back for the next one (a new session begins: it never goes out).
    void dropHeld() { m_held.clear(); }

private:
    void enqueue(const QByteArray &bytes, qint64 delayUs);
    void pump();

    struct Piece {
        QByteArray bytes;
        qint64 delayNs;
        qint64 dueNs; // set when the piece reaches the head; -1 before
    };
    Sink m_sink;
    QQueue<Piece> m_queue;
    QByteArray m_held;
    QTimer m_timer;
    QElapsedTimer m_clock;
};
