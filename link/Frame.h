#pragma once

#include <QByteArray>
#include <cstdint>

// One frame of the tracker link:
//   0  2  payload length N (little-endian; the payload only)
//   2  1  frame type
//   3  N  payload
//   3+N 4 CRC-32 over bytes 0 .. 2+N
// A frame is N + 7 bytes long.
class Frame
{
public:
    enum Type : uint8_t {
        Request = 1,
        Answer = 2,
        Chunk = 3,
        ChunkAck = 4,
        Pin = 5,
        FileRequest = 8,
        FileData = 9,
        KeepAliveProbe = 10,
        KeepAliveAnswer = 11,
        DeviceListRequest = 12,
        DeviceList = 13,
        ConnectRequest = 14,
        ConnectResult = 15,
        CloseNotice = 16,
    };

    static constexpr int kOverhead = 7;      // length field, type byte and CRC
    static constexpr int kMaxPayload = 0xFFFF;

    // Builds a whole frame. The payload must fit in 16 bits; a longer one gives an empty array.
    static QByteArray build(uint8_t type, const QByteArray &payload = QByteArray());

    // Request frame (type 1): request id, command code, data length, data.
    static QByteArray request(uint32_t requestId, uint8_t command, const QByteArray &data = QByteArray());

    // The 7-byte close notice: 00 00 10 and its CRC.
    static QByteArray closeNotice();

    // True when `buffer` begins with a whole frame whose CRC is correct. Writes the link's
    // diagnostic lines; bytes after the first frame are not examined.
    static bool parseHeader(const QByteArray &buffer);

    // True when `buffer` holds at least a whole frame at its front (CRC not examined).
    static bool hasWholeFrame(const QByteArray &buffer);
    // N + 7 of the frame at the front; 0 when fewer than 2 bytes are there.
    static int frameLength(const QByteArray &buffer);
    // Checks the CRC of the frame at the front, which must be whole.
    static bool crcMatches(const QByteArray &buffer);

    static uint8_t type(const QByteArray &frame) { return frame.size() > 2 ? uint8_t(frame.at(2)) : 0; }
    static int payloadLength(const QByteArray &frame) { return frame.size() >= 2 ? int(u16(frame, 0)) : -1; }

    // Little-endian field access; the caller checks the size first.
    static uint16_t u16(const QByteArray &a, int offset);
    static uint32_t u32(const QByteArray &a, int offset);
    static void putU16(QByteArray &a, int offset, uint16_t v);
    static void putU32(QByteArray &a, int offset, uint32_t v);
    static void appendU16(QByteArray &a, uint16_t v);
    static void appendU32(QByteArray &a, uint32_t v);
};
