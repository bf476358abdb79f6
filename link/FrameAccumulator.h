#pragma once

#include <QByteArray>

// Collects received bytes and hands out whole frames from the front, one at a time.
// A frame is taken out before the caller acts on it, so a nested read while the caller
// handles it cannot see the same frame again.
class FrameAccumulator
{
public:
    enum Result {
        NeedMore, // no whole frame at the front yet
        Taken,    // a whole frame with a correct CRC was taken out
        Dropped,  // a whole frame with a wrong CRC was taken out and thrown away
    };

    void append(const QByteArray &bytes) { m_buffer.append(bytes); }
    // Examines the front of the buffer (with the link's diagnostic lines).
    Result take(QByteArray *frame);
    void clear() { m_buffer.clear(); }
    int size() const { return m_buffer.size(); }
    bool isEmpty() const { return m_buffer.isEmpty(); }
    const QByteArray &bytes() const { return m_buffer; }

private:
    QByteArray m_buffer;
};
