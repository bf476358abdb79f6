#pragma once

#include <QByteArray>
#include <QObject>
#include <QQueue>
#include <QTimer>
#include <functional>

// Writes a simulated peer's output in order, optionally in pieces with gaps between them, or held
// back and merged with the next output.
class SimPacer : public QObject
{
    Q_OBJECT

public:
    using Sink = std::function<void(const QByteArray &)>;

    explicit SimPacer(Sink sink, QObject *parent = nullptr);

    // Queues `bytes` after everything queued before; `merge` holds them for the next call,
    // `split` writes them in three pieces a few milliseconds apart.
    // `delayMs` holds them back that long.
    void deliver(const QByteArray &bytes, bool merge = false, bool split = false, int delayMs = 0);
    void clear();

private:
    void enqueue(const QByteArray &bytes, int delayMs);
    void pump();

    struct Piece {
        QByteArray bytes;
        int delayMs;
    };
    Sink m_sink;
    QQueue<Piece> m_queue;
    QByteArray m_held;
    QTimer m_timer;
};
