/*
 * Cuts one frame off the front per call, leaving later bytes for the next.
 */
#include "link/FrameAccumulator.h"

#include "link/Frame.h"

FrameAccumulator::Result FrameAccumulator::take(QByteArray *frame)
{
    if (!Frame::hasWholeFrame(m_buffer)) {
        Frame::parseHeader(m_buffer); // reports a frame still arriving
        return NeedMore;
    }
    const int length = Frame::frameLength(m_buffer);
    const bool good = Frame::parseHeader(m_buffer);
    if (good && frame)
        *frame = m_buffer.left(length);
    // Removed even when damaged, or it would block the frames behind it.
    m_buffer.remove(0, length);
    return good ? Taken : Dropped;
}
