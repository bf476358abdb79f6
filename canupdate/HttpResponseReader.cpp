/*
 * Turns the bytes of one HTTP response into a status, header fields and a body, whatever the sizes
 * of the pieces they arrive in. feed() hands each piece to step(), a state machine over m_part
 * that consumes whole lines and body bytes, and keeps the unused tail in m_pending for the next
 * call. The blank line after the fields leads to headerEnd(), which picks the framing of the body.
 * Errors go through fail(), after which the reader stays Failed, so a caller needs a new reader
 * for each response.
 */
#include "canupdate/HttpResponseReader.h"

#include <cstring>
#include <limits>

namespace
{

// The longest chunk size line (the size and an extension).
constexpr int kMaxChunkLine = 1024;
// More hex digits than this could not be a size within any cap.
constexpr int kMaxChunkDigits = 15;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    // The result is 0 to 15, or -1 for a character that is no hex digit; chunkSize() uses the -1
    // to find where the number ends.
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A header field name: visible ASCII without separators.
bool isToken(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    for (char c : name) {
        // The uchar casts put bytes from 0x80 up above the 0x7f limit whether char is signed or
        // not. The blank is refused too, so "Host : x" and a folded line that starts with a blank
        // are both malformed.
        if (uchar(c) <= 0x20 || uchar(c) >= 0x7f || QByteArray("()<>@,;:\\\"/[]?={}").contains(c))
            return false;
    }
    return true;
}

} // namespace

HttpResponseReader::HttpResponseReader(qint64 headerCap, qint64 bodyCap)
    : m_header_cap(headerCap), m_body_cap(bodyCap)
{
}

HttpResponseReader::EState HttpResponseReader::fail(const char *why, EFailure kind)
{
    // The text is kept as a pointer, so it must outlive the reader; the callers here pass
    // literals. Status, fields and body read so far stay readable after a failure.
    m_state = EState::Failed;
    m_failure = why;
    m_failure_kind = kind;
    m_pending.clear();
    return m_state;
}

QList<QByteArray> HttpResponseReader::values(const QByteArray &name) const
{
    // A repeated field gives one entry for each occurrence, in order of arrival. headerEnd()
    // relies on this to notice duplicates.
    QList<QByteArray> found;
    for (const Field &f : m_fields) {
        if (f.first.compare(name, Qt::CaseInsensitive) == 0)
            found << f.second;
    }
    return found;
}

HttpResponseReader::EState HttpResponseReader::feed(const char *data, int size)
{
    if (m_state != EState::Reading) {
        // A finished response turns into a failed one when more bytes come, so Done is not final
        // while the connection still delivers data. An empty piece changes nothing.
        if (size > 0 && m_state == EState::Done)
            fail("bytes after the response");
        return m_state;
    }
    int at = 0;
    // An incomplete line of the last piece is completed first, up to the next LF at a time, so
    // that the body that follows it is read straight from `data`.
    while (!m_pending.isEmpty() && at < size && m_state == EState::Reading) {
        // Stopping at the LF means step() sees just the completed line in m_pending. If
        // "Content-Le" was left over, the rest of that line is added and used up, and what follows
        // is read from `data`.
        const void *lf = std::memchr(data + at, '\n', size_t(size - at));
        const int take = lf ? int(static_cast<const char *>(lf) - (data + at)) + 1 : size - at;
        m_pending.append(data + at, take);
        at += take;
        m_pending.remove(0, step(m_pending.constData(), m_pending.size()));
    }
    if (m_state == EState::Reading && at < size) {
        at += step(data + at, size - at);
        // Still Reading here means step() lacks bytes for a line or for the CR LF after a chunk.
        // Body bytes are not left over, because step() takes all of them that belong to the body.
        if (m_state == EState::Reading) {
            m_pending.append(data + at, size - at);
            at = size;
        }
    }
    if (m_state == EState::Done && (at < size || !m_pending.isEmpty()))
        fail("bytes after the response");
    return m_state;
}

HttpResponseReader::EState HttpResponseReader::closed()
{
    // After Done the end of the connection is normal and changes nothing; an earlier failure keeps
    // its own reason.
    if (m_state == EState::Reading)
        fail("the connection ended before the response", EFailure::Closed);
    return m_state;
}

// Takes one CR LF ended line of the header or of the chunk framing, counting it against its cap.
bool HttpResponseReader::takeLine(QByteArray *line)
{
    // Trailers draw on the same allowance as the status line and fields, so m_header_bytes runs
    // through the whole response. Each chunk size line gets a fresh kMaxChunkLine instead.
    const bool header = m_part == EPart::StatusLine || m_part == EPart::Fields || m_part == EPart::Trailers;
    const qint64 cap = header ? m_header_cap - m_header_bytes : kMaxChunkLine;
    const int found = QByteArray::fromRawData(m_view, m_view_size).indexOf("\r\n", m_at);
    const int end = found < 0 ? -1 : found - m_at;
    if (end < 0) {
        // Without this check a line that has no end would pile up in m_pending from call to call.
        if (available() > cap)
            fail(header ? "header over its cap" : "chunk size line too long",
                 header ? EFailure::HeaderOverCap : EFailure::Malformed);
        return false;
    }
    // The CR LF counts too: "HTTP/1.1 200 OK" takes 15 + 2 = 17 bytes of the cap.
    if (end + 2 > cap) {
        fail(header ? "header over its cap" : "chunk size line too long",
             header ? EFailure::HeaderOverCap : EFailure::Malformed);
        return false;
    }
    if (header)
        m_header_bytes += end + 2;
    *line = QByteArray(m_view + m_at, end);
    m_at += end + 2;
    // The search stops at the first CR LF pair, so a lone CR or LF would otherwise become part of
    // a field's value.
    if (line->contains('\r') || line->contains('\n') || line->contains('\0')) {
        fail("a stray CR, LF or zero byte in a line");
        return false;
    }
    return true;
}

bool HttpResponseReader::statusLine(const QByteArray &line)
{
    // "HTTP/1.x NNN" then a blank and the reason, or nothing.
    if (line.size() < 12 || !line.startsWith("HTTP/1.") || !isDigit(line[7]) || line[8] != ' ')
        return false;
    for (int i = 9; i < 12; ++i) {
        if (!isDigit(line[i]))
            return false;
    }
    if (line.size() > 12 && line[12] != ' ')
        return false;
    // For "HTTP/1.1 404 Not Found" the three characters from index 9 give 404. They were checked
    // as digits above, so toInt() cannot fail.
    m_status = line.mid(9, 3).toInt();
    return true;
}

bool HttpResponseReader::headerEnd()
{
    const QList<QByteArray> encodings = values("Transfer-Encoding");
    const QList<QByteArray> lengths = values("Content-Length");
    if (!encodings.isEmpty()) {
        // A response with both framings is refused, since the two could disagree about where the
        // body ends.
        if (encodings.size() != 1 || encodings.first().toLower() != "chunked" || !lengths.isEmpty()) {
            fail("unsupported transfer encoding");
            return false;
        }
        m_part = EPart::ChunkSize;
        return true;
    }
    if (lengths.isEmpty()) {
        // Only a body framed by its length or by chunks can be known to be complete.
        if (m_status == 204 || m_status == 304) {
            // These two statuses have no body in HTTP, so the blank line completes the response.
            m_state = EState::Done;
            return true;
        }
        fail("a body without length or chunks");
        return false;
    }
    const QByteArray length = lengths.first();
    // Repeated Content-Length fields pass if their texts are identical; "10" and "010" count as a
    // conflict.
    for (const QByteArray &l : lengths) {
        if (l != length) {
            fail("conflicting Content-Length fields");
            return false;
        }
    }
    // Eighteen decimal digits stay below the qint64 maximum of about 9.2e18, so the conversion
    // below cannot overflow.
    if (length.isEmpty() || length.size() > 18) {
        fail("malformed Content-Length");
        return false;
    }
    for (char c : length) {
        if (!isDigit(c)) {
            fail("malformed Content-Length");
            return false;
        }
    }
    m_left = length.toLongLong();
    if (m_left > m_body_cap) {
        fail("body over its cap", EFailure::BodyOverCap);
        return false;
    }
    // The body's size is known (and within its cap): one allocation for it.
    m_body.reserve(int(qMin<qint64>(m_left, std::numeric_limits<int>::max() - 1)));
    m_part = EPart::Body;
    // An empty body must finish here: step() returns from the Body part when no bytes are
    // available, before it could see that nothing is left.
    if (m_left == 0)
        m_state = EState::Done;
    return true;
}

bool HttpResponseReader::chunkSize(const QByteArray &line)
{
    int i = 0;
    qint64 size = 0;
    while (i < line.size() && hexValue(line[i]) >= 0) {
        // Leading zeros count as digits. Fifteen hex digits are 60 bits, so `size` cannot
        // overflow; "1F4" gives 1, 31, then 500.
        if (i >= kMaxChunkDigits) {
            fail("chunk size too large");
            return false;
        }
        size = size * 16 + hexValue(line[i]);
        ++i;
    }
    if (i == 0) {
        fail("chunk size line without a hex digit");
        return false;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (i < line.size() && line[i] != ';') {
        fail("malformed chunk size line");
        return false;
    }
    // Comparing with the room left avoids a sum that might overflow. With a cap of 2048 and 2000
    // bytes held, a chunk of 48 fits and one of 49 fails before its data is read.
    if (size > m_body_cap - m_body.size()) {
        fail("body over its cap", EFailure::BodyOverCap);
        return false;
    }
    m_left = size;
    m_part = size == 0 ? EPart::Trailers : EPart::ChunkData;
    return true;
}

int HttpResponseReader::step(const char *data, int size)
{
    m_view = data;
    m_view_size = size;
    m_at = 0;
    QByteArray line;
    // Each turn finishes one part or returns the count of bytes used, which tells feed() what to
    // keep. m_view points into the caller's bytes and is valid during this call.
    while (m_state == EState::Reading) {
        switch (m_part) {
        case EPart::StatusLine:
            if (!takeLine(&line))
                return m_at;
            if (!statusLine(line)) {
                fail("malformed status line");
                return m_at;
            }
            m_part = EPart::Fields;
            break;
        case EPart::Fields:
        case EPart::Trailers: {
            if (!takeLine(&line))
                return m_at;
            if (line.isEmpty()) {
                if (m_part == EPart::Trailers)
                    m_state = EState::Done;
                else if (!headerEnd())
                    return m_at;
                break;
            }
            const int colon = line.indexOf(':');
            if (colon <= 0 || !isToken(line.left(colon))) {
                fail("malformed header field");
                return m_at;
            }
            // Trailer lines must be well formed, but they are dropped, so they cannot add to or
            // alter the fields of the header.
            if (m_part == EPart::Fields)
                m_fields.append({line.left(colon), line.mid(colon + 1).trimmed()});
            break;
        }
        case EPart::Body:
        case EPart::ChunkData: {
            if (available() == 0)
                return m_at;
            const qint64 take = qMin<qint64>(m_left, available());
            m_body.append(m_view + m_at, int(take));
            m_at += int(take);
            m_left -= take;
            if (m_left > 0)
                return m_at;
            if (m_part == EPart::Body)
                m_state = EState::Done;
            else
                m_part = EPart::ChunkEnd;
            break;
        }
        case EPart::ChunkEnd:
            // Both bytes are needed at once; a single CR at the end of a piece waits in m_pending.
            if (available() < 2)
                return m_at;
            if (m_view[m_at] != '\r' || m_view[m_at + 1] != '\n') {
                fail("chunk data not followed by CR LF");
                return m_at;
            }
            m_at += 2;
            m_part = EPart::ChunkSize;
            break;
        case EPart::ChunkSize:
            if (!takeLine(&line))
                return m_at;
            if (!chunkSize(line))
                return m_at;
            break;
        }
    }
    return m_at;
}
