/*
 * Sends queued pieces to the sink strictly in order, each no earlier than its delay after reaching
 * the head. deliver() joins held bytes and cuts pieces, enqueue() adds them, and pump() writes
 * until it meets a long wait, when the timer calls it again. Short waits block the calling thread.
 */
#include "tools/sim/SimPacer.h"

#include <QThread>

namespace {
constexpr int kPieces = 3;
constexpr qint64 kGapUs = 4000;
// A timer is started only for waits longer than this; the last stretch is waited out here, so
// timer latency never adds to a delay.
constexpr qint64 kPreciseNs = 2000000;
} // namespace

SimPacer::SimPacer(Sink sink, QObject *parent)
    : QObject(parent)
    , m_sink(std::move(sink))
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SimPacer::pump);
}

void SimPacer::deliver(const QByteArray &bytes, bool merge, bool split, qint64 delayUs)
{
    if (bytes.isEmpty())
        return;
    if (merge) {
        m_held.append(bytes);
        return;
    }
    const QByteArray out = m_held + bytes;
    m_held.clear();
    if (!split || out.size() < kPieces) {
        enqueue(out, delayUs);
        return;
    }
    // The last piece takes the remainder: 10 bytes go out as 3, 3 and 4.
    const int step = out.size() / kPieces;
    for (int i = 0; i < kPieces; ++i) {
        const int from = i * step;
        const int len = (i == kPieces - 1) ? out.size() - from : step;
        enqueue(out.mid(from, len), i == 0 ? delayUs : kGapUs);
    }
}

void SimPacer::clear()
{
    m_queue.clear();
    m_held.clear();
    m_timer.stop();
}

void SimPacer::enqueue(const QByteArray &bytes, qint64 delayUs)
{
    m_queue.enqueue(Piece{bytes, delayUs * 1000, -1});
    // An active timer means the head is still waiting; its timeout will reach this piece in turn.
    if (!m_timer.isActive())
        pump();
}

void SimPacer::pump()
{
    while (!m_queue.isEmpty()) {
        Piece &head = m_queue.head();
        if (head.dueNs < 0)
            head.dueNs = m_clock.nsecsElapsed() + head.delayNs;
        qint64 left = head.dueNs - m_clock.nsecsElapsed();
        if (left > kPreciseNs) {
            // Wakes about 1 ms early: with 5 ms left the timer gets 4 ms.
            m_timer.start(int((left - kPreciseNs / 2) / 1000000));
            return;
        }
        while (left > 0) {
            if (left > 200000)
                QThread::usleep(100);
            else
                QThread::yieldCurrentThread();
            left = head.dueNs - m_clock.nsecsElapsed();
        }
        // Dequeued before the sink runs, so a nested call finds the next piece at the head.
        m_sink(m_queue.dequeue().bytes);
    }
}
