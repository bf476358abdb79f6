// libFuzzer harness: the frame reader and the receive buffer, fed as the serial side and the relay
// side feed them. The input describes a byte stream made of pieces:
//
//   byte 0      how the stream is cut into reads (piece sizes from 1 up to 1 + byte0 % 97)
//   then, per piece, one op byte: op & 7 chooses the piece, op & 8 a two-byte length (else one)
//     0 raw bytes          length, bytes (anything, so framing may be lost)
//     1 tracker frame      type, length, payload (built with a correct CRC)
//     2 keep-alive probe   length, payload
//     3 close notice
//     4 damaged frame      type, length, payload (CRC inverted)
//     5 request            request id (4), command, length, data (more than 255 bytes: no frame)
//     6 device list        length, payload
//     7 connect result     result byte
//
// Checked: the frames taken do not depend on how the stream is cut; every frame taken is whole and
// has a correct CRC; taken, dropped and left-over bytes are the stream; without raw bytes exactly
// the frames built are taken (the damaged ones dropped); the relay side serves what it reads as the
// link does (a probe answered, a close notice ends the reading, the server's lists read) and takes
// the same frames up to the close notice.
#include "link/Frame.h"
#include "link/FrameAccumulator.h"
#include "link/RelayFrames.h"

#include <QByteArray>
#include <QList>
#include <QVector>

#include <cstddef>
#include <cstdint>

namespace
{

struct Event {
    bool taken = false;
    QByteArray bytes; // the frame taken, or the bytes dropped

    bool operator==(const Event &o) const { return taken == o.taken && bytes == o.bytes; }
};

struct Stream {
    QByteArray bytes;
    QVector<Event> expected; // the frames built, in order
    bool framed = true;      // no raw bytes: the expected events are exact
};

class Input
{
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_at >= m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    int length(bool wide)
    {
        const int low = byte();
        return wide ? low | (byte() << 8) : low;
    }
    QByteArray bytes(int n)
    {
        const size_t take = qMin(size_t(n), m_size - qMin(m_at, m_size));
        const QByteArray out(reinterpret_cast<const char *>(m_data + m_at), int(take));
        m_at += take;
        return out;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

void addFrame(Stream &s, const QByteArray &frame, bool good)
{
    if (frame.isEmpty())
        return;
    s.bytes.append(frame);
    s.expected.append(Event{good, frame});
}

Stream buildStream(Input &in)
{
    Stream s;
    while (!in.atEnd()) {
        const uint8_t op = in.byte();
        const bool wide = op & 8;
        switch (op & 7) {
        case 0:
            s.bytes.append(in.bytes(in.length(wide)));
            s.framed = false;
            break;
        case 1: {
            const uint8_t type = in.byte();
            addFrame(s, Frame::build(type, in.bytes(in.length(wide))), true);
            break;
        }
        case 2:
            addFrame(s, Frame::build(Frame::KeepAliveProbe, in.bytes(in.length(wide))), true);
            break;
        case 3:
            addFrame(s, Frame::closeNotice(), true);
            break;
        case 4: {
            const uint8_t type = in.byte();
            QByteArray frame = Frame::build(type, in.bytes(in.length(wide)));
            frame[frame.size() - 1] = char(~frame.at(frame.size() - 1));
            addFrame(s, frame, false);
            break;
        }
        case 5: {
            uint32_t id = 0;
            for (int i = 0; i < 4; ++i)
                id |= uint32_t(in.byte()) << (8 * i);
            const uint8_t command = in.byte();
            const QByteArray data = in.bytes(in.length(wide));
            const QByteArray frame = Frame::request(id, command, data);
            if (frame.isEmpty() != (data.size() > 0xFF))
                __builtin_trap();
            addFrame(s, frame, true);
            break;
        }
        case 6:
            addFrame(s, Frame::build(Frame::DeviceList, in.bytes(in.length(wide))), true);
            break;
        case 7:
            addFrame(s, Frame::build(Frame::ConnectResult, in.bytes(1)), true);
            break;
        }
    }
    return s;
}

// Piece sizes of one way of cutting the stream.
QVector<int> cuts(uint8_t seed, int total)
{
    QVector<int> pieces;
    uint32_t rng = seed;
    const int largest = 1 + seed % 97;
    for (int at = 0; at < total;) {
        rng = rng * 1103515245u + 12345u;
        const int piece = qMin(1 + int((rng >> 16) % uint32_t(largest)), total - at);
        pieces.append(piece);
        at += piece;
    }
    return pieces;
}

void checkTaken(const QByteArray &frame)
{
    if (frame.size() != Frame::frameLength(frame) || !Frame::hasWholeFrame(frame) || !Frame::crcMatches(frame) ||
        !Frame::parseHeader(frame) || Frame::payloadLength(frame) != frame.size() - Frame::kOverhead)
        __builtin_trap();
}

// Takes every whole frame at the front, as the serial side does after each read.
void drain(FrameAccumulator &rx, QVector<Event> &events)
{
    for (;;) {
        const int before = rx.size();
        const QByteArray front = rx.bytes();
        QByteArray frame;
        switch (rx.take(&frame)) {
        case FrameAccumulator::NeedMore:
            if (rx.size() != before || Frame::hasWholeFrame(rx.bytes()))
                __builtin_trap();
            return;
        case FrameAccumulator::Taken:
            checkTaken(frame);
            if (!front.startsWith(frame) || rx.size() != before - frame.size())
                __builtin_trap();
            events.append(Event{true, frame});
            break;
        case FrameAccumulator::Dropped:
            if (rx.size() >= before || Frame::crcMatches(front))
                __builtin_trap();
            events.append(Event{false, front.left(before - rx.size())});
            break;
        }
    }
}

// Hands the stream to `rx` a piece at a time, as reads deliver it; after each read `afterRead`
// returns whether reading goes on.
template <typename AfterRead>
void feed(const QByteArray &stream, const QVector<int> &pieces, FrameAccumulator &rx, AfterRead afterRead)
{
    int at = 0;
    for (int piece : pieces) {
        rx.append(stream.mid(at, piece));
        at += piece;
        if (!afterRead())
            return;
    }
}

QVector<Event> serialFeed(const QByteArray &stream, const QVector<int> &pieces, QByteArray *left)
{
    FrameAccumulator rx;
    QVector<Event> events;
    feed(stream, pieces, rx, [&] {
        drain(rx, events);
        return true;
    });
    *left = rx.bytes();
    return events;
}

// What the relay side makes of the frames it reads.
struct RelayRead {
    QVector<Event> events;
    int probesAnswered = 0;
    int trackerFrames = 0;
    bool closed = false;
};

void serveRelayFrame(const QByteArray &frame, RelayRead &r)
{
    switch (Frame::type(frame)) {
    case Frame::KeepAliveProbe: {
        const QByteArray answer = RelayFrames::keepAliveAnswer();
        if (answer.size() != 28 || !Frame::parseHeader(answer) || Frame::type(answer) != Frame::KeepAliveAnswer)
            __builtin_trap();
        ++r.probesAnswered;
        break;
    }
    case Frame::CloseNotice:
        r.closed = true;
        break;
    case Frame::DeviceList: {
        // The list's entries are checked by the relay frames' own harness; here only their count.
        int declared = -1;
        const QList<TDeviceToConfigInfo> list = RelayFrames::parseDeviceList(frame, &declared);
        const int n = Frame::payloadLength(frame);
        if (list.size() != qMin(qMax(declared, 0), n >= 2 ? (n - 2) / TDeviceToConfigInfo::kSize : 0))
            __builtin_trap();
        break;
    }
    case Frame::ConnectResult: {
        uint8_t result = 0xAA;
        const bool has = RelayFrames::parseConnectResult(frame, &result);
        if (has != (Frame::payloadLength(frame) >= 1) || (has && result != uint8_t(frame.at(3))))
            __builtin_trap();
        break;
    }
    case Frame::KeepAliveAnswer:
    case Frame::DeviceListRequest:
    case Frame::ConnectRequest:
        break;
    default:
        ++r.trackerFrames; // kept for the worker
        break;
    }
}

RelayRead relayFeed(const QByteArray &stream, const QVector<int> &pieces)
{
    FrameAccumulator rx;
    RelayRead r;
    feed(stream, pieces, rx, [&] {
        QByteArray frame;
        while (!r.closed && !rx.isEmpty()) {
            const int before = rx.size();
            const FrameAccumulator::Result got = rx.take(&frame);
            if (got == FrameAccumulator::NeedMore)
                break;
            if (got == FrameAccumulator::Dropped) {
                r.events.append(Event{false, QByteArray()});
                continue;
            }
            if (rx.size() != before - frame.size())
                __builtin_trap();
            r.events.append(Event{true, frame});
            serveRelayFrame(frame, r);
        }
        if (r.closed)
            rx.clear(); // the socket is closed: nothing more is read
        return !r.closed;
    });
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    Input in(data + 1, size - 1);
    const Stream s = buildStream(in);

    QByteArray leftCut, leftWhole;
    const QVector<int> pieces = cuts(data[0], s.bytes.size());
    const QVector<Event> cut = serialFeed(s.bytes, pieces, &leftCut);
    const QVector<Event> whole = serialFeed(s.bytes, {s.bytes.size()}, &leftWhole);
    if (cut != whole || leftCut != leftWhole)
        __builtin_trap();

    QByteArray joined;
    for (const Event &e : cut)
        joined.append(e.bytes);
    if (joined + leftCut != s.bytes)
        __builtin_trap();
    if (s.framed && (cut != s.expected || !leftCut.isEmpty()))
        __builtin_trap();

    // The relay side takes the same frames, up to and with the first close notice.
    const RelayRead relay = relayFeed(s.bytes, pieces);
    int probes = 0;
    int tracker = 0;
    int k = 0;
    for (; k < cut.size() && k < relay.events.size(); ++k) {
        const Event &e = cut.at(k);
        if (e.taken != relay.events.at(k).taken || (e.taken && e.bytes != relay.events.at(k).bytes))
            __builtin_trap();
        if (!e.taken)
            continue;
        const uint8_t type = Frame::type(e.bytes);
        if (type == Frame::CloseNotice)
            break;
        probes += type == Frame::KeepAliveProbe;
        tracker += type < Frame::KeepAliveProbe || type > Frame::CloseNotice;
    }
    const bool sawClose = k < cut.size();
    if (sawClose != relay.closed || (!sawClose && relay.events.size() != cut.size()) ||
        (sawClose && relay.events.size() != k + 1) || probes != relay.probesAnswered || tracker != relay.trackerFrames)
        __builtin_trap();
    return 0;
}
