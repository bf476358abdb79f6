/*
 * Simulates the web server that hands out CAN firmware, with faults that can be switched on one by
 * one. onReadable cuts the incoming bytes into requests, answer checks each one and picks the
 * reply, and send writes it, bending the HTTP framing where a fault asks for it. A client has to
 * fetch a key, log in with it and then ask for the list or the file, because each step checks what
 * the step before left in m_key, m_cookie and m_session. These belong to the server and not to a
 * connection, so the steps may come over different sockets. m_mutex covers only the request log
 * and the counters.
 */
#include "tools/sim/SimCanUpdateServer.h"

#include "tools/sim/SimTlsServer.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace
{

struct TFaultName {
    SimCanFault fault;
    const char *name;
};
constexpr TFaultName kFaultNames[] = {
    {SimCanFault::Key, "key"},         {SimCanFault::SessionAnswer, "session"},
    {SimCanFault::ListAnswer, "list"},              {SimCanFault::FileSize, "file-size"},
    {SimCanFault::NotFound, "not-found"},           {SimCanFault::StatusText, "status-text"},
    {SimCanFault::LowerCase, "lower-case"},         {SimCanFault::ContentLength, "content-length"},
    {SimCanFault::SplitChunks, "split-chunks"},     {SimCanFault::ChunkExtension, "chunk-extension"},
    {SimCanFault::ChunkSize, "chunk-size"},         {SimCanFault::MissingCrLf, "missing-crlf"},
    {SimCanFault::Stall, "stall"},                  {SimCanFault::Drip, "drip"},
    {SimCanFault::CloseMidBody, "close-mid-body"},  {SimCanFault::Refuse, "refuse"},
    {SimCanFault::Forbidden, "forbidden"},
};
// Compares the number of rows only: a new fault needs its own row here, but a fault listed twice
// would not be noticed.
static_assert(std::size(kFaultNames) == size_t(SimCanFault::Count), "every fault has a name");

constexpr int kChunk = 8192;
constexpr int kKeyLength = 40;
constexpr int kBootBytes = 36;
constexpr int kDeviceIdByte = 14;
// The boot record at the end of the request head: "c5=" then 36 pairs joined by "%20".
constexpr int kHeadLimit = 64 * 1024;

QByteArray randomHex(int digits)
{
    // One byte more than half the digits, so that an odd count is covered too: 40 digits take 21
    // bytes, whose 42 hex digits are cut to 40.
    QByteArray bytes(digits / 2 + 1, '\0');
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes.toHex().left(digits);
}

QHash<QByteArray, QByteArray> queryOf(const QByteArray &target)
{
    QHash<QByteArray, QByteArray> query;
    const int q = target.indexOf('?');
    if (q < 0)
        return query;
    // The text is split before it is decoded, so a "%26" or "%3D" inside a value does not break
    // the pair. Pairs without "=" or without a name are dropped, and of a repeated name the last
    // value stays.
    for (const QByteArray &pair : target.mid(q + 1).split('&')) {
        const int eq = pair.indexOf('=');
        if (eq > 0)
            query.insert(pair.left(eq), QByteArray::fromPercentEncoding(pair.mid(eq + 1)));
    }
    return query;
}

// The boot record of c5 (decoded: pairs separated by blanks), or empty when malformed.
QByteArray bootOf(const QByteArray &c5)
{
    const QList<QByteArray> pairs = c5.split(' ');
    if (pairs.size() != kBootBytes)
        return QByteArray();
    QByteArray boot;
    for (const QByteArray &p : pairs) {
        // Only two-character, upper-case pairs pass: "0A" is taken, "0a" and "A" make the whole
        // record malformed. An empty result can stand for failure because a good record has 36
        // bytes.
        if (p.size() != 2 || p != p.toUpper())
            return QByteArray();
        bool ok = false;
        boot.append(char(p.toUInt(&ok, 16)));
        if (!ok)
            return QByteArray();
    }
    return boot;
}

bool deviceIdMatches(const QHash<QByteArray, QByteArray> &query, const QByteArray &key)
{
    const QByteArray boot = bootOf(query.value("c5"));
    if (boot.isEmpty())
        return false;
    // The id is the eight bytes from byte 14 on, lowest first, so the loop starts at the highest:
    // 02 01 00 ... 00 gives 258, and both parameters must then read "258". Without uchar a byte
    // above 7F could be sign-extended and spoil the higher bits.
    quint64 id = 0;
    for (int i = 7; i >= 0; --i)
        id = (id << 8) | uchar(boot[kDeviceIdByte + i]);
    return query.value(key) == QByteArray::number(id) && query.value("device_id") == QByteArray::number(id);
}

// Frames the body for "Transfer-Encoding: chunked": 10 bytes in chunks of 4 become sizes 4, 4 and
// 2, each with its data, then the closing zero chunk. An empty body gives the zero chunk alone.
// The size must be above zero, as it divides and steps the loop.
QByteArray chunked(const QByteArray &body, int size, const QByteArray &extension = QByteArray())
{
    QByteArray out;
    out.reserve(body.size() + (body.size() / size + 1) * (extension.size() + 12) + 5);
    for (int at = 0; at < body.size(); at += size) {
        const int part = qMin(size, body.size() - at);
        out.append(QByteArray::number(part, 16));
        out.append(extension);
        out.append("\r\n", 2);
        out.append(body.constData() + at, part);
        out.append("\r\n", 2);
    }
    out.append("0\r\n\r\n", 5);
    return out;
}

// The name of the answer a request asks for, as faults name it ("key", "login", "list", "file").
QByteArray answerName(const QByteArray &script, const QByteArray &event)
{
    if (script == "/authorization.php")
        return event == "Log" ? "key" : "login";
    if (script == "/getuserdata.php")
        return "list";
    if (script == "/getupgradefile.php")
        return "file";
    return QByteArray();
}

// Writes the head and the body in pieces of about a chunk, as a server sending a file chunk by
// chunk does; the head goes with the first piece.
void writeInPieces(QTcpSocket *socket, const QByteArray &head, const QByteArray &body)
{
    const int first = qMin(kChunk, body.size());
    // fromRawData only points into the body, but joining it to the head makes a new array, so the
    // view is not needed after this line.
    socket->write(head + QByteArray::fromRawData(body.constData(), first));
    for (int at = first; at < body.size(); at += kChunk)
        socket->write(body.constData() + at, qMin(kChunk, body.size() - at));
}

} // namespace

SimCanUpdateServer::SimCanUpdateServer(QObject *parent) : QObject(parent)
{
    m_server = new SimTlsServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &SimCanUpdateServer::onConnection);
}

SimCanUpdateServer::~SimCanUpdateServer() = default;

quint16 SimCanUpdateServer::start(quint16 port)
{
    // A server that already listens keeps its port and the argument is ignored. Port 0 lets the
    // system choose a free one; a returned 0 means that listening failed.
    if (!m_server->isListening() && !m_server->listen(QHostAddress::LocalHost, port))
        return 0;
    return m_server->serverPort();
}

quint16 SimCanUpdateServer::port() const
{
    return m_server->serverPort();
}

void SimCanUpdateServer::setAccount(const QByteArray &login, const QByteArray &password)
{
    m_login = login;
    m_password = password;
}

void SimCanUpdateServer::setTls(const QSslCertificate &certificate, const QSslKey &key)
{
    m_server->setCertificate(certificate, key);
}

// The first value is the cookie that later requests must send back. With an empty list keyAnswer
// makes up a random "sid" for each key.
void SimCanUpdateServer::setCookies(const QList<QByteArray> &setCookieValues)
{
    m_set_cookies = setCookieValues;
}

QString SimCanUpdateServer::faultName(SimCanFault fault)
{
    for (const TFaultName &n : kFaultNames) {
        if (n.fault == fault)
            return QString::fromLatin1(n.name);
    }
    return QString();
}

bool SimCanUpdateServer::faultFromName(const QString &name, SimCanFault *fault)
{
    for (const TFaultName &n : kFaultNames) {
        if (name == QLatin1String(n.name)) {
            *fault = n.fault;
            return true;
        }
    }
    return false;
}

QStringList SimCanUpdateServer::faultNames()
{
    QStringList names;
    for (const TFaultName &n : kFaultNames)
        names << QString::fromLatin1(n.name);
    return names;
}

// Replaces an earlier setting of the same fault. A positive times is counted down to switch the
// fault off; with 0 it stays on until clearFaults.
void SimCanUpdateServer::setFault(SimCanFault fault, const QByteArray &value, int times)
{
    m_faults[size_t(fault)] = {true, value, times};
}

void SimCanUpdateServer::clearFaults()
{
    m_faults.fill(TFault{});
}

QByteArray SimCanUpdateServer::firmware(int size)
{
    QByteArray file(size, '\0');
    // A xorshift generator with a fixed start: the same size always gives the same bytes, and a
    // shorter file is the beginning of a longer one. The start must not be 0, or every byte would
    // be 0.
    quint32 x = 0x2545F491u;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        file[i] = char(x >> 24);
    }
    return file;
}

QList<QByteArray> SimCanUpdateServer::requests() const
{
    // The copy is made under the lock, so a caller can walk it while further requests are being
    // logged.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

QList<QByteArray> SimCanUpdateServer::requestLines() const
{
    QList<QByteArray> lines;
    for (const QByteArray &r : requests())
        lines << r.left(r.indexOf("\r\n"));
    return lines;
}

QList<QByteArray> SimCanUpdateServer::fieldOf(const QByteArray &name) const
{
    QList<QByteArray> values;
    for (const QByteArray &r : requests()) {
        QByteArray found;
        for (const QByteArray &line : r.split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                found = line.mid(colon + 1).trimmed();
        }
        // Added even when the field is absent, as an empty value, so that the list keeps the same
        // indexes as requests(). Of a repeated field the last one counts.
        values << found;
    }
    return values;
}

int SimCanUpdateServer::filesSent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_files;
}

int SimCanUpdateServer::connections() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections;
}

void SimCanUpdateServer::onConnection()
{
    // One signal may stand for several waiting connections, so all of them are taken. Each is
    // counted before the Refuse fault is looked at, so refused ones show in connections() too.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_connections;
        }
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The buffer goes with its socket; otherwise a later socket at the same address would
        // start with the old one's unfinished request.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
        if (has(SimCanFault::Refuse)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // As web servers do: a piece is sent at once, not held back for the client's acknowledgement.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
    }
}

void SimCanUpdateServer::onReadable(QTcpSocket *socket)
{
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    int end;
    // A request ends at its blank line, as only GET without a body is served. An incomplete head
    // stays in the buffer for the next call, and several requests that arrive together are
    // answered in order.
    while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
        const QByteArray request = buffer.left(end + 4);
        buffer.remove(0, end + 4);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests << request;
        }
        const TAnswer a = answer(request);
        send(socket, a);
        // Faults with a count are used up by file answers.
        for (TFault &f : m_faults) {
            // Runs after send, so the answer just written still had the fault: times = 1 spoils
            // exactly one file. One file answer lowers the count of every counted fault that is
            // on, whether or not it shaped that answer.
            if (a.file && f.on && f.times > 0 && --f.times == 0)
                f.on = false;
        }
    }
    // Complete requests are already removed here, so the limit applies to one unfinished head.
    if (buffer.size() > kHeadLimit)
        socket->abort();
}

SimCanUpdateServer::TAnswer SimCanUpdateServer::answer(const QByteArray &request)
{
    const QByteArray line = request.left(request.indexOf("\r\n"));
    const QList<QByteArray> parts = line.split(' ');
    TAnswer bad;
    bad.status = 400;
    bad.reason = "Bad Request";
    bad.body = "bad request";
    if (parts.size() != 3 || parts[0] != "GET" || parts[2] != "HTTP/1.1")
        return bad;
    const QByteArray target = parts[1];
    const QByteArray script = target.split('?').first();
    const QHash<QByteArray, QByteArray> query = queryOf(target);
    QByteArray cookie;
    for (const QByteArray &l : request.split('\n')) {
        if (l.toLower().startsWith("cookie:"))
            cookie = l.mid(7).trimmed();
    }
    // Every request must carry a well-formed c5. An authorization request may pass without login2
    // here because keyAnswer and loginAnswer compare it themselves and answer 403 instead of 400.
    if (bootOf(query.value("c5")).isEmpty() || (query.value("login2").isEmpty() && script != "/authorization.php"))
        return bad;
    if (has(SimCanFault::Forbidden) && value(SimCanFault::Forbidden) == answerName(script, query.value("event"))) {
        TFault &f = m_faults[size_t(SimCanFault::Forbidden)];
        // Counted here because a refusal is not a file answer and so does not reach the countdown
        // in onReadable. A file that is sent lowers this count as well.
        if (f.times > 0 && --f.times == 0)
            f.on = false;
        TAnswer refused;
        refused.status = 403;
        refused.reason = "Forbidden";
        refused.body = "access denied";
        return refused;
    }

    if (script == "/authorization.php" && query.value("event") == "Log")
        return keyAnswer(query);
    if (script == "/authorization.php" && query.value("event") == "Logowanie")
        return loginAnswer(query, cookie);
    // Placed after the two authorization events, which are what creates the session; everything
    // below needs one.
    if (!sessionChecks(query, cookie))
        return bad;
    TAnswer a;
    if (script == "/getuserdata.php" && query.value("event") == "Pobranie typów możliwych aktualizacji" &&
        deviceIdMatches(query, "serial")) {
        const QByteArray boot = bootOf(query.value("c5"));
        // Offers a version one above the device's own: with bytes 11 to 13 being 2, 5 and 7 the
        // answer is "2;5;;8". The sum is an int, so 255 becomes 256 and does not wrap.
        a.body = has(SimCanFault::ListAnswer)
                     ? value(SimCanFault::ListAnswer)
                     : QByteArray::number(uchar(boot[11])) + ';' + QByteArray::number(uchar(boot[12])) + ";;" +
                           QByteArray::number(uchar(boot[13]) + 1) + "\n";
        return a;
    }
    if (script == "/getupgradefile.php" && query.value("event") == "Pobranie pliku aktualizacji" &&
        deviceIdMatches(query, "deviceid")) {
        // Returns before the file mark is set, so a 404 is framed normally, is not counted in
        // filesSent and uses up no fault.
        if (has(SimCanFault::NotFound)) {
            a.status = 404;
            a.reason = "Not Found";
            a.body = "no such file";
            return a;
        }
        a.file = true;
        const int size = has(SimCanFault::FileSize) ? value(SimCanFault::FileSize).toInt() : kDefaultFileSize;
        // The file and its chunked form are kept between requests and must be rebuilt together,
        // since send writes the chunked one. The second test matters for a first request with size
        // 0, where the empty m_file already has the right size.
        if (m_file.size() != size || m_file_chunked.isEmpty()) {
            m_file = firmware(size);
            m_file_chunked = chunked(m_file, kChunk);
        }
        a.body = m_file;
        return a;
    }
    return bad;
}

SimCanUpdateServer::TAnswer SimCanUpdateServer::keyAnswer(const QHash<QByteArray, QByteArray> &query)
{
    TAnswer a;
    if (query.value("login") != m_login || query.value("login2") != m_login || !deviceIdMatches(query, "device_id")) {
        a.status = 403;
        a.reason = "Forbidden";
        a.body = "unknown account";
        return a;
    }
    m_key = has(SimCanFault::Key) ? value(SimCanFault::Key) : randomHex(kKeyLength);
    // A new key ends the running session, so the client has to log in again before the list or the
    // file.
    m_session.clear();
    const QList<QByteArray> cookies =
        m_set_cookies.isEmpty() ? QList<QByteArray>{"sid=" + randomHex(16) + "; path=/; HttpOnly"} : m_set_cookies;
    // Keeps only the name and value, which is what a client returns: "sid=ab12; path=/" gives
    // "sid=ab12".
    m_cookie = cookies.first().split(';').first().trimmed();
    for (const QByteArray &c : cookies)
        a.fields << "Set-Cookie: " + c;
    a.body = m_key;
    return a;
}

SimCanUpdateServer::TAnswer SimCanUpdateServer::loginAnswer(const QHash<QByteArray, QByteArray> &query,
                                                            const QByteArray &cookie)
{
    TAnswer a;
    // The hash is compared as text, so auth must be the lower-case hex of the SHA-1 over login,
    // key and password, joined without separators.
    const QByteArray expected =
        QCryptographicHash::hash(m_login + m_key + m_password, QCryptographicHash::Sha1).toHex();
    if (m_key.isEmpty() || query.value("login") != m_login || query.value("login2") != m_login ||
        query.value("auth") != expected || (!cookie.split(';').contains(m_cookie) && cookie != m_cookie) ||
        !deviceIdMatches(query, "device_id")) {
        a.status = 403;
        a.reason = "Forbidden";
        a.body = "wrong login or password";
        return a;
    }
    m_session = "s" + randomHex(12);
    a.body = has(SimCanFault::SessionAnswer) ? value(SimCanFault::SessionAnswer) : m_session + ";1";
    // The session is taken from the text before the first ";" of the replaced answer, so a client
    // that echoes it still passes. If that part is empty, sessionChecks refuses every later
    // request.
    if (has(SimCanFault::SessionAnswer))
        m_session = a.body.split(';').first();
    return a;
}

bool SimCanUpdateServer::sessionChecks(const QHash<QByteArray, QByteArray> &query, const QByteArray &cookie) const
{
    QList<QByteArray> pairs;
    for (const QByteArray &p : cookie.split(';'))
        pairs << p.trimmed();
    return !m_session.isEmpty() && query.value("id") == m_session && pairs.contains(m_cookie) &&
           query.value("login2") == m_login && deviceIdMatches(query, "device_id");
}

void SimCanUpdateServer::send(QTcpSocket *socket, const TAnswer &a)
{
    const bool lower = has(SimCanFault::LowerCase);
    auto field = [lower](const QByteArray &f) {
        const int colon = f.indexOf(':');
        // Only the field's name is lowered; the colon and the value are kept as they are.
        return (lower ? f.left(colon).toLower() : f.left(colon)) + f.mid(colon) + "\r\n";
    };
    QByteArray head = "HTTP/1.1 " +
                      (has(SimCanFault::StatusText) && a.status == 200
                           ? value(SimCanFault::StatusText)
                           : QByteArray::number(a.status) + ' ' + a.reason) +
                      "\r\n";
    head += field("Content-Type: text/html; charset=UTF-8");
    for (const QByteArray &f : a.fields)
        head += field(f);
    QByteArray body;
    // Applies to every answer and comes before the chunk faults, which have no effect on the body
    // while it is on.
    if (has(SimCanFault::ContentLength)) {
        head += field("Content-Length: " + QByteArray::number(a.body.size()));
        body = a.body;
    } else {
        head += field("Transfer-Encoding: chunked");
        // The chunk faults touch only the file, and the first one that is on wins. ChunkSize puts
        // its value in place of the size line of a single chunk. MissingCrLf writes 2000 (8192 in
        // hex) and that many bytes, then the next size line directly after the data.
        if (!a.file)
            body = chunked(a.body, kChunk);
        else if (has(SimCanFault::ChunkExtension))
            body = chunked(a.body, 500, ";x");
        else if (has(SimCanFault::ChunkSize))
            body = value(SimCanFault::ChunkSize) + "\r\n" + a.body + "\r\n0\r\n\r\n";
        else if (has(SimCanFault::MissingCrLf))
            body = QByteArray::number(kChunk, 16) + "\r\n" + a.body.left(kChunk) + chunked(a.body.mid(kChunk), kChunk);
        else
            body = m_file_chunked;
    }
    head += "\r\n";

    // Half of the framed body is sent. Stall then leaves the connection open and silent, while
    // CloseMidBody closes it once the written bytes are out. Neither counts as a sent file.
    if (a.file && (has(SimCanFault::Stall) || has(SimCanFault::CloseMidBody))) {
        socket->write(head + body.left(body.size() / 2));
        if (has(SimCanFault::CloseMidBody))
            socket->disconnectFromHost();
        return;
    }
    if (a.file && has(SimCanFault::Drip)) {
        const int interval = has(SimCanFault::Drip) && !value(SimCanFault::Drip).isEmpty()
                                 ? value(SimCanFault::Drip).toInt()
                                 : 100;
        // The socket owns the timer, so a client that leaves ends the dripping. Each tick sends
        // one byte, the head included, and filesSent is not raised.
        auto *timer = new QTimer(socket);
        auto at = std::make_shared<int>(0);
        const QByteArray whole = head + body;
        connect(timer, &QTimer::timeout, socket, [socket, timer, whole, at] {
            if (*at >= whole.size())
                return timer->stop();
            socket->write(whole.mid((*at)++, 1));
        });
        timer->start(interval);
        return;
    }
    if (a.file && has(SimCanFault::SplitChunks)) {
        const int size = value(SimCanFault::SplitChunks).isEmpty() ? 7 : value(SimCanFault::SplitChunks).toInt();
        socket->write(head);
        const QByteArray pieces = chunked(a.body, size);
        // Each write is one byte shorter than a small chunk's frame, so the cuts wander through
        // sizes, data and line ends. With size 7 a frame is 3 + 7 + 2 = 12 bytes and a write is
        // 11.
        for (int at = 0; at < pieces.size(); at += size + 4) {
            socket->write(pieces.mid(at, size + 4));
            socket->flush();
        }
    } else {
        writeInPieces(socket, head, body);
    }
    // Counts a file when it has been handed to the socket, not when the client has received it.
    if (a.file) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_files;
    }
}
