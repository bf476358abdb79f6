#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// Reads one HTTP/1.1 response as its bytes arrive, strictly: a status line "HTTP/1.x NNN reason",
// header fields, and a body framed by Content-Length or by chunks. Anything else fails: a malformed
// line, a chunk size line that is not 1 to 15 hex digits (with an optional extension), chunk data
// not followed by CR LF, a body framed only by the connection's end, a header or body over its
// cap, bytes after the response, or the connection ending before the response does.
class HttpResponseReader
{
public:
    enum class EState { Reading, Done, Failed };
    // What made reading fail.
    enum class EFailure {
        None,          // it has not failed
        Malformed,     // bytes that break the form of a response (or follow its end)
        HeaderOverCap, // the header fields together exceed the header cap
        BodyOverCap,   // the body (its Content-Length, or its chunks so far) exceeds the body cap
        Closed,        // the connection ended before the response did
    };
    using Field = QPair<QByteArray, QByteArray>;

    HttpResponseReader(qint64 headerCap, qint64 bodyCap);

    // Takes the next bytes of the connection. Body bytes go straight from `data` into the body;
    // only an incomplete line at the end of a piece is kept until the next one.
    EState feed(const char *data, int size);
    EState feed(const QByteArray &bytes) { return feed(bytes.constData(), bytes.size()); }
    // The connection ended.
    EState closed();

    EState state() const { return m_state; }
    int status() const { return m_status; }
    const QList<Field> &fields() const { return m_fields; }
    // The values of a header field (name compared without letter case).
    QList<QByteArray> values(const QByteArray &name) const;
    const QByteArray &body() const { return m_body; }
    // Why reading failed (a diagnostic text).
    const char *failure() const { return m_failure; }
    EFailure failureKind() const { return m_failure_kind; }

private:
    enum class EPart { StatusLine, Fields, Body, ChunkSize, ChunkData, ChunkEnd, Trailers };
    EState fail(const char *why, EFailure kind = EFailure::Malformed);
    bool takeLine(QByteArray *line);
    bool statusLine(const QByteArray &line);
    bool headerEnd();
    bool chunkSize(const QByteArray &line);
    // Reads what it can of `size` bytes at `data`; returns how many it used.
    int step(const char *data, int size);

    qint64 m_header_cap;
    qint64 m_body_cap;
    qint64 m_header_bytes = 0;
    EState m_state = EState::Reading;
    EPart m_part = EPart::StatusLine;
    // An incomplete line (or CR LF) left at the end of the last piece.
    QByteArray m_pending;
    // The bytes step() is reading: m_view from m_at on.
    const char *m_view = nullptr;
    int m_view_size = 0;
    int m_at = 0;
    int available() const { return m_view_size - m_at; }
    int m_status = 0;
    QList<Field> m_fields;
    QByteArray m_body;
    qint64 m_left = 0; // bytes of the Content-Length body or of the current chunk still to come
    const char *m_failure = "";
    EFailure m_failure_kind = EFailure::None;
};
