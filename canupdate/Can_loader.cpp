/*
 * Downloads an update with four requests in a fixed order, each built on the answers before it:
 * the key enters the digest, and the login answer gives the session and mode for the list and the
 * file. get() handles one request and its answer, reusing the open socket where it can.
 * Connecting, sending and reading all block in waitUntil(), which runs a local event loop.
 * set_account() must succeed before download_update(). Socket and cookies last for one download;
 * the account stays until it is replaced, forgotten or the loader is destroyed.
 */
#include "canupdate/Can_loader.h"

#include "canupdate/CanAnswers.h"
#include "canupdate/CanUpdateLog.h"
#include "canupdate/HttpResponseReader.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <memory>

namespace
{

// How often a running request looks at Cancel and the deadline.
constexpr int kWatchIntervalMs = 20;
// Answers that mean the server refuses the account (a wrong login or password).
constexpr int kUnauthorized = 401;
constexpr int kForbidden = 403;
constexpr int kOk = 200;
// The most a read takes from the socket at once.
constexpr int kReadPiece = 64 * 1024;

void wipe(QByteArray &bytes)
{
    bytes.fill('\0');
    bytes.clear();
}

QString hex2(uint8_t b)
{
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

Can_loader::Can_loader(const TCanServer &server, QObject *parent) : QObject(parent), m_server(server) {}

Can_loader::~Can_loader()
{
    m_socket.reset();
    wipe(m_login);
    forget_password();
}

// The old account is dropped first, so a refused one leaves no login behind and download_update()
// then ends in AuthorizationFailed. The limits count UTF-8 bytes, not characters: a Cyrillic
// letter takes two. An empty password is accepted, an empty login is not.
bool Can_loader::set_account(const QString &login, const QString &password)
{
    wipe(m_login);
    forget_password();
    QByteArray l = login.toUtf8();
    QByteArray p = password.toUtf8();
    const bool fits = !l.isEmpty() && l.size() <= kMaxLoginBytes && p.size() <= kMaxPasswordBytes;
    if (fits) {
        m_login = l;
        m_password = p;
    }
    // The members share their data with l and p at this point. fill() detaches before it writes,
    // so the members keep their bytes.
    wipe(l);
    wipe(p);
    return fits;
}

void Can_loader::forget_password()
{
    wipe(m_password);
}

bool Can_loader::stopped() const
{
    // The deadline is set once per download and spans all four requests, unlike the idle time,
    // which each wait counts anew.
    return m_cancel.load() || m_deadline.hasExpired();
}

ECanResult Can_loader::download_update(TCan_boot_inf bootinf, QByteArray &file)
{
    // Clears a Cancel left from an earlier download; only one that arrives after this counts.
    m_cancel.store(false);
    m_deadline = QDeadlineTimer(m_limits.attemptDeadlineMs);
    const auto &b = bootinf.bytes;
    qCDebug(lcCanUpdate).noquote() << QStringLiteral("curr inf: X%1-%2-%3 (%4.%5.%6)")
                                          .arg(b[11], 3, 10, QLatin1Char('0'))
                                          .arg(hex2(b[12]), hex2(b[13]), hex2(b[10]), hex2(b[9]), hex2(b[8]));
    if (m_login.isEmpty()) {
        qCDebug(lcCanUpdate) << "no account";
        return ECanResult::AuthorizationFailed;
    }
    // The connection and the cookies of this download end with it.
    m_cookies = std::make_unique<QNetworkCookieJar>();
    const ECanResult result = run(bootinf, file);
    m_socket.reset();
    m_cookies.reset();
    // A cancelled wait comes out of run() as an ordinary failure, so the flag decides here. A
    // Cancel that arrives after the last byte also turns Downloaded into Cancelled, with `file`
    // already filled.
    if (m_cancel.load())
        return ECanResult::Cancelled;
    return result;
}

ECanResult Can_loader::run(const TCan_boot_inf &boot, QByteArray &file)
{
    TCanRequestValues values;
    values.login = m_login;
    values.boot = boot;

    TAnswer key = get(ECanRequest::Key, values, CanAnswers::kMaxShortAnswer);
    // Checked before `received`, because get() fills in the status even when the rest of the
    // answer did not arrive.
    if (refused(key))
        return ECanResult::AuthorizationFailed;
    if (!key.received || key.status != kOk || key.body.isEmpty())
        return ECanResult::ConnectionFailed;
    const std::optional<QByteArray> serverKey = CanAnswers::serverKey(key.body);
    if (!serverKey) {
        qCDebug(lcCanUpdate) << "wrong auth_key length";
        return ECanResult::AuthorizationFailed;
    }
    qCDebug(lcCanUpdate) << "got auth_key";
    values.auth = CanRequests::digest(m_login, *serverKey, m_password);

    TAnswer login = get(ECanRequest::Login, values, CanAnswers::kMaxShortAnswer);
    // Only the login request carries the digest, so it is overwritten as soon as that request is
    // over.
    values.auth.fill('\0');
    if (refused(login))
        return ECanResult::AuthorizationFailed;
    if (!login.received || login.status != kOk || login.body.isEmpty())
        return ECanResult::ConnectionFailed;
    CanAnswers::ESessionError sessionError = CanAnswers::ESessionError::None;
    const std::optional<TCanSession> session = CanAnswers::session(login.body, &sessionError);
    if (!session) {
        qCDebug(lcCanUpdate) << (sessionError == CanAnswers::ESessionError::NoSeparator ? "not find \";\""
                                                                                         : "bad session id");
        return ECanResult::ProcessorIdError;
    }
    qCDebug(lcCanUpdate) << "session mode:" << session->mode;
    values.session = session->id;
    values.mode = session->mode;

    TAnswer list = get(ECanRequest::UpdateList, values, CanAnswers::kMaxShortAnswer);
    if (refused(list))
        return ECanResult::AuthorizationFailed;
    if (!list.received || list.status != kOk || list.body.isEmpty())
        return ECanResult::ConnectionFailed;
    // The entries are not compared with the processor's version: they are logged, and a single
    // readable one is enough to go on to the file.
    const QVector<TCanUpdateEntry> entries = CanAnswers::updateList(list.body);
    QStringList shown;
    for (const TCanUpdateEntry &e : entries)
        shown << QStringLiteral("X%1-%2-%3").arg(e.hardware).arg(e.model).arg(e.version);
    qCDebug(lcCanUpdate).noquote() << "avl_fw_list:" << shown.join(QLatin1Char(' '));
    if (entries.isEmpty())
        return ECanResult::NoUpdates;

    TAnswer body = get(ECanRequest::File, values, m_limits.fileCap);
    if (refused(body))
        return ECanResult::AuthorizationFailed;
    // Must come before the check of `received`: a body over the cap leaves that false and would
    // otherwise be reported as ConnectionFailed.
    if (body.overCap) {
        // Another attempt would fetch the same file: it is refused at once.
        qCDebug(lcCanUpdate) << "file over the limit of" << m_limits.fileCap << "bytes";
        return ECanResult::FileTooLarge;
    }
    if (!body.received || body.status != kOk)
        return ECanResult::ConnectionFailed;
    if (body.body.size() < m_limits.fileMinimum) {
        qCDebug(lcCanUpdate) << "file downloading err, file_size:" << body.body.size() << "bytes";
        return ECanResult::ShortFile;
    }
    qCDebug(lcCanUpdate) << "file downloading success, file_size:" << body.body.size() << "bytes";
    // Appends, so bytes the caller already has in `file` stay in front. This is the only place
    // that touches it, and every failure leaves it as it was.
    file.append(body.body);
    return ECanResult::Downloaded;
}

bool Can_loader::refused(const TAnswer &answer)
{
    // The account is refused whichever request the server answers so: another attempt with the
    // same account would be refused again.
    if (answer.status != kUnauthorized && answer.status != kForbidden)
        return false;
    qCDebug(lcCanUpdate) << "account refused:" << answer.status;
    return true;
}

QUrl Can_loader::urlOf(const QByteArray &path) const
{
    QUrl base;
    base.setScheme(m_server.tls ? QStringLiteral("https") : QStringLiteral("http"));
    base.setHost(m_server.address.host);
    base.setPort(m_server.address.port);
    // The path is already percent-encoded, and fromEncoded() keeps it from being encoded a second
    // time. The result serves to match and store cookies; the request line is made from the path
    // itself.
    return QUrl::fromEncoded(base.toEncoded() + path, QUrl::TolerantMode);
}

// Returns true once done() holds, false on Cancel, deadline or idle time-out. done() is called
// again after each signal and timer tick and once more at the end, so it must bear repeated calls.
bool Can_loader::waitUntil(const std::function<bool()> &done)
{
    // What is waited for may already be there, such as bytes in the socket's buffer that will
    // raise no new signal.
    if (done())
        return true;
    QEventLoop loop;
    QElapsedTimer idle;
    idle.start();
    bool timedOut = false;
    auto check = [&] {
        if (done())
            loop.quit();
    };
    // Only real progress restarts the idle clock. State changes and errors merely ask done()
    // again, so they cannot prolong a wait.
    auto moved = [&] {
        idle.restart();
        check();
    };
    QSslSocket *socket = m_socket.get();
    const QList<QMetaObject::Connection> links = {
        QObject::connect(socket, &QIODevice::readyRead, &loop, moved),
        QObject::connect(socket, &QIODevice::bytesWritten, &loop, moved),
        QObject::connect(socket, &QSslSocket::encryptedBytesWritten, &loop, moved),
        QObject::connect(socket, &QAbstractSocket::connected, &loop, moved),
        QObject::connect(socket, &QSslSocket::encrypted, &loop, moved),
        QObject::connect(socket, &QAbstractSocket::stateChanged, &loop, check),
        QObject::connect(socket, &QAbstractSocket::errorOccurred, &loop, check),
        QObject::connect(socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), &loop, check),
    };
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        // Looked at before done(), so a Cancel or an expired time wins over a condition that came
        // true since the last signal.
        if (stopped() || idle.hasExpired(m_limits.idleTimeoutMs)) {
            timedOut = true;
            loop.quit();
        } else {
            check();
        }
    });
    watch.start(kWatchIntervalMs);
    // Clicks and key presses are not processed inside this loop; timers and socket events are.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    for (const QMetaObject::Connection &c : links)
        QObject::disconnect(c);
    if (timedOut)
        qCDebug(lcCanUpdate) << (m_cancel.load() ? "cancelled" : stopped() ? "deadline passed" : "idle time-out");
    return !timedOut && done();
}

bool Can_loader::connectSocket()
{
    // A kept socket needs no new look at its encryption: a TLS socket that did not finish the
    // handshake is dropped below.
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        return true;
    m_socket = std::make_unique<QSslSocket>();
    if (m_server.tls) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // With no certificates given, the default configuration's authorities stay in force.
        if (!m_server.caCertificates.isEmpty())
            ssl.setCaCertificates(m_server.caCertificates);
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        m_socket->setSslConfiguration(ssl);
        m_socket->connectToHostEncrypted(m_server.address.host, m_server.address.port);
    } else {
        m_socket->connectToHost(m_server.address.host, m_server.address.port);
    }
    QSslSocket *socket = m_socket.get();
    const bool tls = m_server.tls;
    // The unconnected state also ends the wait, so a refused connection or failed handshake does
    // not sit out the idle time; the check below tells the two ends apart. Under TLS,
    // ConnectedState alone is too early, as the handshake still follows it.
    const bool up = waitUntil([socket, tls] {
        return socket->state() == QAbstractSocket::UnconnectedState ||
               (socket->state() == QAbstractSocket::ConnectedState && (!tls || socket->isEncrypted()));
    });
    if (!up || socket->state() != QAbstractSocket::ConnectedState) {
        qCDebug(lcCanUpdate) << "no connection:" << socket->errorString();
        m_socket.reset();
        return false;
    }
    return true;
}

// On any failure `received` stays false and the body empty, while status and overCap may already
// be set. The caller has to look at those first.
Can_loader::TAnswer Can_loader::get(ECanRequest request, const TCanRequestValues &values, qint64 bodyCap)
{
    TAnswer answer;
    const QByteArray path = CanRequests::path(request, values);
    const QUrl url = urlOf(path);
    QByteArray text = CanRequests::requestLine(path) + "\r\nHost: " +
                      CanRequests::hostField(m_server.address.host, m_server.address.port, m_server.tls) + "\r\n";
    QStringList pairs;
    for (const QNetworkCookie &c : m_cookies->cookiesForUrl(url))
        pairs << QString::fromLatin1(c.toRawForm(QNetworkCookie::NameAndValueOnly));
    if (!pairs.isEmpty())
        text += "Cookie: " + pairs.join(QStringLiteral("; ")).toLatin1() + "\r\n";
    text += "\r\n";
    // The cheap checks come first, so a request that is too long or already stopped opens no
    // connection.
    if (text.size() > CanRequests::kMaxRequestBytes || stopped() || !connectSocket())
        return answer;

    qCDebug(lcCanUpdate).noquote() << "we sent:" << CanRequests::requestLine(CanRequests::redacted(path));
    QSslSocket *socket = m_socket.get();
    HttpResponseReader reader(m_limits.headerCap, bodyCap);
    // Under TLS, bytesToWrite() counts plain bytes still to be encrypted and
    // encryptedBytesToWrite() the encrypted ones still to be sent; both must reach zero.
    const bool sent = socket->write(text) == text.size() &&
                      waitUntil([socket] { return socket->bytesToWrite() == 0 && socket->encryptedBytesToWrite() == 0; });
    text.fill('\0');
    if (!sent) {
        // Part of the request may still be queued, so the connection cannot carry another one.
        m_socket.reset();
        return answer;
    }
    // The socket's bytes are read into one piece of memory used again for every read, and the
    // reader takes the body straight from it.
    QByteArray piece(kReadPiece, Qt::Uninitialized);
    auto read = [socket, &reader, &piece] {
        if (reader.state() == HttpResponseReader::EState::Reading) {
            // Only what the socket holds: a read beyond it would ask the connection itself.
            qint64 n;
            // Each pass takes at most one piece: 150,000 waiting bytes are read as 65,536, 65,536
            // and 18,928.
            while (socket->bytesAvailable() > 0 &&
                   (n = socket->read(piece.data(), qMin<qint64>(piece.size(), socket->bytesAvailable()))) > 0)
                reader.feed(piece.constData(), int(n));
            // Told only after the loop has fed the buffered bytes, so the last ones still count
            // when the server closes right behind them.
            if (socket->state() == QAbstractSocket::UnconnectedState)
                reader.closed();
        }
        return reader.state() != HttpResponseReader::EState::Reading;
    };
    const bool ended = waitUntil(read);
    answer.status = reader.status();
    answer.overCap = reader.failureKind() == HttpResponseReader::EFailure::BodyOverCap;
    qCDebug(lcCanUpdate) << "answer:" << answer.status << reader.body().size() << "bytes"
                         << (reader.state() == HttpResponseReader::EState::Failed ? reader.failure() : "");
    if (!ended || reader.state() != HttpResponseReader::EState::Done) {
        // The rest of an unfinished answer could still arrive and be taken for the start of the
        // next one, so the socket is not reused.
        m_socket.reset();
        return answer;
    }
    // Stored before the next request, which sends back those that match its address. Cookies of an
    // incomplete answer are not kept.
    for (const QByteArray &value : reader.values("Set-Cookie"))
        m_cookies->setCookiesFromUrl(QNetworkCookie::parseCookies(value), url);
    for (const QByteArray &value : reader.values("Connection")) {
        // The server ends the connection after this answer; dropping the socket now makes the next
        // get() connect anew. The body is held by the reader and is not affected.
        if (value.toLower() == "close")
            m_socket.reset();
    }
    answer.received = true;
    answer.body = reader.body();
    return answer;
}
