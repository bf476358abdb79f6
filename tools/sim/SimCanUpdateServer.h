#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <array>
#include <mutex>

class QSslCertificate;
class QSslKey;
class SimTlsServer;
class QTcpSocket;

// Failures the update server stand-in can be told to commit, by name. Each applies to the answer
// named in brackets; `value` is the fault's parameter where it has one.
enum class SimCanFault {
    Key,            // [key] the server key is `value` (any length) instead of a fresh one
    SessionAnswer,  // [login] the answer text is `value` (e.g. "abc", "abc;255")
    ListAnswer,     // [list] the answer text is `value` (e.g. one without ";;")
    FileSize,       // [file] the file has `value` bytes
    NotFound,       // [file] "404 Not Found"
    StatusText,     // [every] the status line is "HTTP/1.1 " + `value` (e.g. "200 Ok")
    LowerCase,      // [every] header field names in lower case
    ContentLength,  // [every] a Content-Length body instead of chunks
    SplitChunks,    // [file] chunks of `value` bytes (default 7), each written on its own
    ChunkExtension, // [file] chunks of 500 bytes with the size line "1f4;x"
    ChunkSize,      // [file] the first chunk's size line is `value` (e.g. "FFFFFFFD", "zz")
    MissingCrLf,    // [file] the first chunk's data is not followed by CR LF
    Stall,          // [file] the header and half the body, then nothing (the connection stays)
    Drip,           // [file] the answer one byte every `value` ms (default 100)
    CloseMidBody,   // [file] the header and half the body, then the connection closes
    Refuse,         // [every] the connection is closed as soon as it is made
    Forbidden,      // [`value`: "key", "login", "list" or "file"] that answer is "403 Forbidden" (with
                    // `times` > 0, for that many such answers)
    Count
};

// A stand-in for the CAN processor vendor's update server, on 127.0.0.1: one account, a fresh
// 40-character key for each key request, a cookie that must come back, the digest, the session id,
// c5 and the device id checked; a file that is the same every run. Records every request as
// received. Lives in the thread that creates it.
class SimCanUpdateServer : public QObject
{
public:
    static constexpr int kDefaultFileSize = 70 * 1024;

    explicit SimCanUpdateServer(QObject *parent = nullptr);
    ~SimCanUpdateServer() override;

    // Listens on 127.0.0.1 (port 0: a free one). Returns the port, or 0.
    quint16 start(quint16 port = 0);
    quint16 port() const;

    void setAccount(const QByteArray &login, const QByteArray &password);
    // Connections speak TLS with this certificate (before start()).
    void setTls(const QSslCertificate &certificate, const QSslKey &key);
    // The Set-Cookie fields of the key answer (default: one session cookie with attributes).
    void setCookies(const QList<QByteArray> &setCookieValues);

    static QString faultName(SimCanFault fault);
    static bool faultFromName(const QString &name, SimCanFault *fault);
    static QStringList faultNames();
    // `times` > 0: the fault applies to that many file answers only.
    void setFault(SimCanFault fault, const QByteArray &value = QByteArray(), int times = -1);
    void clearFaults();

    // The file of this server (the same bytes every run), of `size` bytes.
    static QByteArray firmware(int size = kDefaultFileSize);

    // Every request received (request line, header fields, the blank line), in order; thread-safe.
    QList<QByteArray> requests() const;
    // The request lines and the value of a header field of each request.
    QList<QByteArray> requestLines() const;
    QList<QByteArray> fieldOf(const QByteArray &name) const;
    // Files sent in full.
    int filesSent() const;
    // Connections accepted.
    int connections() const;

private:
    struct TAnswer {
        int status = 200;
        QByteArray reason = "OK";
        QList<QByteArray> fields;
        QByteArray body;
        bool file = false;
    };
    void onConnection();
    void onReadable(QTcpSocket *socket);
    TAnswer answer(const QByteArray &request);
    TAnswer keyAnswer(const QHash<QByteArray, QByteArray> &query);
    TAnswer loginAnswer(const QHash<QByteArray, QByteArray> &query, const QByteArray &cookie);
    bool sessionChecks(const QHash<QByteArray, QByteArray> &query, const QByteArray &cookie) const;
    void send(QTcpSocket *socket, const TAnswer &answer);
    bool has(SimCanFault fault) const { return m_faults[size_t(fault)].on; }
    QByteArray value(SimCanFault fault) const { return m_faults[size_t(fault)].value; }

    struct TFault {
        bool on = false;
        QByteArray value;
        int times = -1;
    };
    SimTlsServer *m_server = nullptr;
    QByteArray m_login, m_password;
    QList<QByteArray> m_set_cookies;
    QByteArray m_key, m_cookie, m_session;
    QByteArray m_file;         // the file last sent
    QByteArray m_file_chunked; // and its chunked body (made once per file)
    std::array<TFault, size_t(SimCanFault::Count)> m_faults{};
    QHash<QTcpSocket *, QByteArray> m_pending;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_requests;
    int m_files = 0;
    int m_connections = 0;
};
