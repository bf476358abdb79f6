/*
 * Builds the link's frames as byte arrays and checks received ones, with numbers stored low byte
 * first. Building appends length, type and payload, then the CRC. When reading, the size has to be
 * tested before crcMatches() or the field readers are used, since they index without a check;
 * parseHeader() makes that test itself.
 */
#include "link/Frame.h"

#include "link/Crc32.h"
#include "link/LinkLog.h"

QByteArray Frame::build(uint8_t type, const QByteArray &payload)
{
    if (payload.size() > kMaxPayload)
        return QByteArray();
    QByteArray frame;
    frame.reserve(payload.size() + kOverhead);
    appendU16(frame, uint16_t(payload.size()));
    frame.append(char(type));
    frame.append(payload);
    // Computed before its own four bytes are appended, so it covers the N + 3 bytes of length,
    // type and payload.
    appendU32(frame, Crc32::compute(frame));
    return frame;
}

QByteArray Frame::request(uint32_t requestId, uint8_t command, const QByteArray &data)
{
    // The data length travels in one byte, so 256 bytes would be sent as length 0.
    if (data.size() > 0xFF)
        return QByteArray();
    QByteArray payload;
    payload.reserve(6 + data.size());
    appendU32(payload, requestId);
    payload.append(char(command));
    payload.append(char(uint8_t(data.size())));
    payload.append(data);
    return build(Request, payload);
}

QByteArray Frame::closeNotice()
{
    return build(CloseNotice);
}

int Frame::frameLength(const QByteArray &buffer)
{
    // Bytes 05 00 give 5 + 7 = 12; 0 means the length is still unknown, as an empty payload gives
    // 7.
    return buffer.size() < 2 ? 0 : int(u16(buffer, 0)) + kOverhead;
}

bool Frame::hasWholeFrame(const QByteArray &buffer)
{
    // Without the minimum of 3, an empty buffer would pass, its frame length being 0.
    return buffer.size() >= 3 && buffer.size() >= frameLength(buffer);
}

bool Frame::crcMatches(const QByteArray &buffer)
{
    const int n = int(u16(buffer, 0));
    // For N = 5 the CRC covers bytes 0 to 7 and is read at offset 8.
    return Crc32::compute(buffer.constData(), size_t(n + 3)) == u32(buffer, n + 3);
}

bool Frame::parseHeader(const QByteArray &buffer)
{
    if (buffer.size() < 3)
        return false;
    const int n = int(u16(buffer, 0));
    if (buffer.size() < n + kOverhead) {
        qCDebug(lcLink).noquote()
            << QStringLiteral("[CConfiguratorHandlerPort::parseHeader] INFO Received data len < data len in header");
        return false;
    }
    qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::parseHeader] Packet length = %1")
                                     .arg(n + kOverhead);
    if (crcMatches(buffer))
        return true;
    qCDebug(lcLink).noquote() << QStringLiteral("[CConfiguratorHandlerPort::parseHeader] WARNING Invalid CRC!");
    return false;
}

uint16_t Frame::u16(const QByteArray &a, int offset)
{
    const auto *p = reinterpret_cast<const uint8_t *>(a.constData() + offset);
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t Frame::u32(const QByteArray &a, int offset)
{
    const auto *p = reinterpret_cast<const uint8_t *>(a.constData() + offset);
    // Each byte is widened before its shift: as an int, a top byte from 0x80 up would reach the
    // sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void Frame::putU16(QByteArray &a, int offset, uint16_t v)
{
    a[offset] = char(v & 0xFF);
    a[offset + 1] = char(v >> 8);
}

void Frame::putU32(QByteArray &a, int offset, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        a[offset + i] = char((v >> (8 * i)) & 0xFF);
}

void Frame::appendU16(QByteArray &a, uint16_t v)
{
    a.append(char(v & 0xFF));
    a.append(char(v >> 8));
}

void Frame::appendU32(QByteArray &a, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        a.append(char((v >> (8 * i)) & 0xFF));
}
