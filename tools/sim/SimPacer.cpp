#include "tools/sim/SimPacer.h"

namespace {
constexpr int kPieces = 3;
constexpr int kGapMs = 4;
} // namespace

SimPacer::SimPacer(Sink sink, QObject *parent)
    : QObject(parent)
    , m_sink(std::move(sink))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!m_queue.isEmpty())
            m_queue.head().delayMs = 0;
        pump();
    });
}

void SimPacer::deliver(const QByteArray &bytes, bool merge, bool split, int delayMs)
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
        enqueue(out, delayMs);
        return;
    }
    const int step = out.size() / kPieces;
    for (int i = 0; i < kPieces; ++i) {
        const int from = i * step;
        const int len = (i == kPieces - 1) ? out.size() - from : step;
        enqueue(out.mid(from, len), i == 0 ? delayMs : kGapMs);
    }
}

void SimPacer::clear()
{
    m_queue.clear();
    m_held.clear();
    m_timer.stop();
}

void SimPacer::enqueue(const QByteArray &bytes, int delayMs)
{
    m_queue.enqueue(Piece{bytes, delayMs});
    if (!m_timer.isActive())
        pump();
}

void SimPacer::pump()
{
    while (!m_queue.isEmpty()) {
        if (m_queue.head().delayMs > 0) {
            m_timer.start(m_queue.head().delayMs);
            return;
        }
        m_sink(m_queue.dequeue().bytes);
    }
}
