// The loader against the update server stand-in on 127.0.0.1: the requests as the server receives
// them, the failure table (each fault of the stand-in and the result it gives), cookies, the
// account limits, Cancel, and the diagnostic output of a whole download.
#include "CanServerFixture.h"

#include "canupdate/CanRequests.h"
#include "tests/common/LogCapture.h"

#include <QFile>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <QtTest>

using namespace CanServerFixture;

// Runs complete downloads through Can_loader against a server inside the test process, then checks
// the result code, the bytes handed back and the requests the server recorded. Almost every test
// builds its own Stand, so faults, cookies and recorded requests do not carry over. Faults and
// accounts are set on the server before download_update, which blocks until the download has
// ended, and the server's record is read afterwards. A good run makes four requests in a fixed
// order: key, login, update list, file. The two enums are declared as metatypes because they serve
// as column types in the data tables.
Q_DECLARE_METATYPE(SimCanFault)
Q_DECLARE_METATYPE(ECanResult)

namespace
{

// Exactly 40 characters long. The failure table cuts it to 39 or adds one to reach 41, and both
// lengths must be refused.
const QByteArray kKey = "a94a8fe5ccb19ba61c4c0873d391e987982fbbd3";

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot of the same name without that ending. A new test has to be declared here
// to run.
class TestCanLoader : public QObject
{
    Q_OBJECT

private slots:
    void requestsAsReceived();
    void failureTable_data();
    void failureTable();
    void wrongPasswordIsAnAuthorizationError();
    void nothingListens();
    void cookies_data();
    void cookies();
    void accountLimits_data();
    void accountLimits();
    void cancelEndsTheDownload();
    void noSecretInTheLog();
    void faultNames();
    void tls_data();
    void tls();
};

void TestCanLoader::requestsAsReceived()
{
    Stand stand;
    stand.server.setFault(SimCanFault::Key, kKey);
    stand.server.setFault(SimCanFault::SessionAnswer, "abc;7");
    // The buffer starts non-empty to show that a download appends to what the caller passed and
    // does not replace it.
    QByteArray file = "kept";
    QCOMPARE(stand.loader()->download_update(boot(), file), ECanResult::Downloaded);
    QCOMPARE(file, "kept" + SimCanUpdateServer::firmware());

    TCanRequestValues v;
    v.login = kLogin;
    v.boot = boot();
    // The digest depends on the key the server hands out, which is why the key was fixed above:
    // with a known key the expected login request can be computed here.
    v.auth = CanRequests::digest(kLogin, kKey, kPassword);
    // Session and mode are the two halves of the login answer "abc;7", split at the semicolon.
    v.session = "abc";
    v.mode = 7;
    QList<QByteArray> expected;
    for (ECanRequest r : {ECanRequest::Key, ECanRequest::Login, ECanRequest::UpdateList, ECanRequest::File})
        expected << CanRequests::requestLine(CanRequests::path(r, v));
    QCOMPARE(stand.server.requestLines(), expected);
    const QByteArray host = "127.0.0.1:" + QByteArray::number(stand.port);
    // The port belongs in the Host field because it is not the default one for HTTP.
    QCOMPARE(stand.server.fieldOf("Host"), (QList<QByteArray>{host, host, host, host}));
    // One connection for the four requests; the cookie the stand-in set comes back with each later one.
    QCOMPARE(stand.server.connections(), 1);
    const QList<QByteArray> cookies = stand.server.fieldOf("Cookie");
    // fieldOf gives one entry per request, empty where the field was absent. The first request has
    // no cookie, as the server has not answered yet.
    QVERIFY(cookies[0].isEmpty());
    QVERIFY(cookies[1].startsWith("sid="));
    QCOMPARE(cookies[2], cookies[1]);
    QCOMPARE(cookies[3], cookies[1]);
}

void TestCanLoader::failureTable_data()
{
    QTest::addColumn<SimCanFault>("fault");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<ECanResult>("result");
    QTest::addColumn<int>("requests"); // requests the stand-in received at least
    using F = SimCanFault;
    using R = ECanResult;
    QTest::addRow("key of 39") << F::Key << kKey.left(39) << R::AuthorizationFailed << 1;
    QTest::addRow("key of 41") << F::Key << kKey + "0" << R::AuthorizationFailed << 1;
    // The login answer needs an id and a mode separated by a semicolon. Without them the download
    // stops after two requests, key and login.
    QTest::addRow("session abc") << F::SessionAnswer << QByteArray("abc") << R::ProcessorIdError << 2;
    // The session id is put into the paths of later requests, where a blank would split the
    // request line and a line break could add a field of its own. Both are refused before the list
    // is asked for.
    QTest::addRow("session id with a blank") << F::SessionAnswer << QByteArray("a b;1") << R::ProcessorIdError << 2;
    QTest::addRow("session id with a line break")
        << F::SessionAnswer << QByteArray("a\r\nHost: x;1") << R::ProcessorIdError << 2;
    QTest::addRow("list without ;;") << F::ListAnswer << QByteArray("27;28;30\n") << R::NoUpdates << 3;
    // These two rows fix the smallest accepted file: 2047 bytes is short, 2048 is enough.
    QTest::addRow("file of 2047") << F::FileSize << QByteArray("2047") << R::ShortFile << 4;
    QTest::addRow("file of 2048") << F::FileSize << QByteArray("2048") << R::Downloaded << 4;
    // 1048577 bytes, one more than 1 MiB.
    QTest::addRow("file over the cap") << F::FileSize << QByteArray::number(1024 * 1024 + 1) << R::FileTooLarge << 4;
    QTest::addRow("403 to the key") << F::Forbidden << QByteArray("key") << R::AuthorizationFailed << 1;
    QTest::addRow("403 to the login") << F::Forbidden << QByteArray("login") << R::AuthorizationFailed << 2;
    QTest::addRow("403 to the list") << F::Forbidden << QByteArray("list") << R::AuthorizationFailed << 3;
    QTest::addRow("403 to the file") << F::Forbidden << QByteArray("file") << R::AuthorizationFailed << 4;
    QTest::addRow("404") << F::NotFound << QByteArray() << R::ConnectionFailed << 4;
    // This row and the next take as long as the fixture's short limits allow: 1500 ms idle, 5000
    // ms for an attempt.
    QTest::addRow("stall") << F::Stall << QByteArray() << R::ConnectionFailed << 4;
    QTest::addRow("drip") << F::Drip << QByteArray("20") << R::ConnectionFailed << 4;
    QTest::addRow("close mid-body") << F::CloseMidBody << QByteArray() << R::ConnectionFailed << 4;
    // A chunk that alone is larger than the file limit: the file is too large, whatever follows.
    QTest::addRow("chunk FFFFFFFD") << F::ChunkSize << QByteArray("FFFFFFFD") << R::FileTooLarge << 4;
    // Nine hex digits, 4886718345, do not fit in 32 bits. FFFFFFFD in the row above does fit, but
    // read as a signed 32-bit number it would be -3 and slip under a size limit.
    QTest::addRow("chunk 123456789") << F::ChunkSize << QByteArray("123456789") << R::FileTooLarge << 4;
    QTest::addRow("chunk zz") << F::ChunkSize << QByteArray("zz") << R::ConnectionFailed << 4;
    QTest::addRow("missing CR LF") << F::MissingCrLf << QByteArray() << R::ConnectionFailed << 4;
    // The only row with no minimum of requests, since the server need not have received any.
    QTest::addRow("refused") << F::Refuse << QByteArray() << R::ConnectionFailed << 0;
    // From here on the answers are unusual but valid, and the download must succeed with the file
    // intact.
    QTest::addRow("200 Ok") << F::StatusText << QByteArray("200 Ok") << R::Downloaded << 4;
    QTest::addRow("lower-case fields") << F::LowerCase << QByteArray() << R::Downloaded << 4;
    QTest::addRow("Content-Length") << F::ContentLength << QByteArray() << R::Downloaded << 4;
    QTest::addRow("split chunks") << F::SplitChunks << QByteArray("7") << R::Downloaded << 4;
    // 1f4 is hex for 500. What follows the semicolon is a chunk extension, which must not disturb
    // the reading of the size.
    QTest::addRow("1f4;x") << F::ChunkExtension << QByteArray() << R::Downloaded << 4;
}

void TestCanLoader::failureTable()
{
    QFETCH(SimCanFault, fault);
    QFETCH(QByteArray, value);
    QFETCH(ECanResult, result);
    QFETCH(int, requests);
    Stand stand;
    stand.server.setFault(fault, value);
    QByteArray file;
    QCOMPARE(stand.loader()->download_update(boot(), file), result);
    if (result == ECanResult::Downloaded) {
        // For the FileSize fault the value is itself the expected size, so "2048" means 2048
        // bytes; the other successful rows get the default file.
        const int size = fault == SimCanFault::FileSize ? value.toInt() : SimCanUpdateServer::kDefaultFileSize;
        QCOMPARE(file, SimCanUpdateServer::firmware(size));
    } else {
        // A failed download leaves the caller's buffer untouched, even when part of the body had
        // arrived.
        QVERIFY(file.isEmpty());
    }
    QVERIFY(stand.server.requests().size() >= requests);
    // A malformed key ends the download before the login.
    if (fault == SimCanFault::Key)
        QCOMPARE(stand.server.requests().size(), 1);
    // A refused account ends the download at the refusal.
    if (fault == SimCanFault::Forbidden)
        QCOMPARE(stand.server.requests().size(), requests);
}

void TestCanLoader::wrongPasswordIsAnAuthorizationError()
{
    Stand stand;
    QByteArray file;
    QCOMPARE(stand.loader("wrong")->download_update(boot(), file), ECanResult::AuthorizationFailed);
    // The key is given out for the login; the password only counts in the second request, where
    // the refusal ends the download.
    QCOMPARE(stand.server.requests().size(), 2);
}

void TestCanLoader::nothingListens()
{
    // The port is taken from a server that is destroyed at the end of the inner block, so it was
    // free a moment ago and connecting to it should be refused.
    quint16 port = 0;
    {
        Stand gone;
        port = gone.port;
    }
    TCanServer s;
    s.address = TServerAddress{QStringLiteral("127.0.0.1"), quint16(port)};
    Can_loader loader(s);
    loader.setLimits(shortLimits());
    QVERIFY(loader.set_account(QStringLiteral("demo"), QStringLiteral("secret")));
    QByteArray file;
    QCOMPARE(loader.download_update(boot(), file), ECanResult::ConnectionFailed);
}

void TestCanLoader::cookies_data()
{
    QTest::addColumn<QList<QByteArray>>("set");
    QTest::addColumn<QByteArray>("sent");
    QTest::addRow("with attributes") << QList<QByteArray>{"sid=abc; path=/; HttpOnly"} << QByteArray("sid=abc");
    QTest::addRow("without attributes") << QList<QByteArray>{"sid=abc"} << QByteArray("sid=abc");
    // Several cookies go back in one field, in the order they were set, joined by "; " and without
    // their attributes.
    QTest::addRow("two") << QList<QByteArray>{"sid=abc; path=/", "lang=pl; path=/"} << QByteArray("sid=abc; lang=pl");
    // A cookie set again replaces the earlier one, so it is sent once.
    QTest::addRow("the same twice") << QList<QByteArray>{"sid=abc; path=/", "sid=abc; path=/"}
                                    << QByteArray("sid=abc");
}

void TestCanLoader::cookies()
{
    QFETCH(QList<QByteArray>, set);
    QFETCH(QByteArray, sent);
    Stand stand;
    stand.server.setCookies(set);
    QByteArray file;
    QCOMPARE(stand.loader()->download_update(boot(), file), ECanResult::Downloaded);
    const QList<QByteArray> cookies = stand.server.fieldOf("Cookie");
    QCOMPARE(cookies.size(), 4);
    // Starts at 1 because the first request goes out before any cookie has been set.
    for (int i = 1; i < 4; ++i)
        QCOMPARE(cookies[i], sent);
    // Nothing of a cookie leaks into another field or line.
    for (const QByteArray &r : stand.server.requests())
        QCOMPARE(r.count("\r\n\r\n"), 1);
}

void TestCanLoader::accountLimits_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    // The longest login and password still accepted; the next rows are one over each limit.
    QTest::addRow("199 and 99") << QString(199, QLatin1Char('l')) << QString(99, QLatin1Char('p')) << true;
    QTest::addRow("login 200") << QString(200, QLatin1Char('l')) << QString() << false;
    QTest::addRow("password 100") << QStringLiteral("demo") << QString(100, QLatin1Char('p')) << false;
    // The limit counts UTF-8 bytes, not characters: 50 letters of two bytes each make 100, one
    // more than the 99 allowed.
    QTest::addRow("password 50 two-byte letters") << QStringLiteral("demo") << QString(50, QChar(0x0436)) << false;
    QTest::addRow("empty login") << QString() << QStringLiteral("secret") << false;
}

void TestCanLoader::accountLimits()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    Stand stand;
    Can_loader loader(stand.address());
    loader.setLimits(shortLimits());
    QCOMPARE(loader.set_account(login, password), accepted);
    if (accepted)
        return;
    // A refused account sends nothing.
    QByteArray file;
    // set_account returning false leaves the loader without a usable account, and the download
    // then fails before it opens a connection.
    QCOMPARE(loader.download_update(boot(), file), ECanResult::AuthorizationFailed);
    QCOMPARE(stand.server.connections(), 0);
}

void TestCanLoader::cancelEndsTheDownload()
{
    Stand stand;
    stand.server.setFault(SimCanFault::Stall);
    std::unique_ptr<Can_loader> loader = stand.loader();
    TCanLoaderLimits limits = shortLimits();
    // Ten minutes for both limits, so that neither can end the stalled download before the cancel
    // does.
    limits.idleTimeoutMs = 600000;
    limits.attemptDeadlineMs = 600000;
    loader->setLimits(limits);
    // download_update blocks this function, yet the timer fires because events are still processed
    // while it waits. With the loader as context, the call is dropped if the loader is gone by
    // then.
    QTimer::singleShot(200, loader.get(), [&loader] { loader->cancel(); });
    QByteArray file;
    QCOMPARE(loader->download_update(boot(), file), ECanResult::Cancelled);
    QVERIFY(file.isEmpty());
}

void TestCanLoader::noSecretInTheLog()
{
    Stand stand;
    // Distinctive values, so that a match in the log can only be a leak; a word like "demo" might
    // turn up by chance.
    const QByteArray login = "fleet-owner-17";
    const QByteArray password = "pa55-w0rd-x";
    stand.server.setAccount(login, password);
    stand.server.setFault(SimCanFault::Key, kKey);
    stand.server.setFault(SimCanFault::SessionAnswer, "sess1on42;3");
    stand.server.setCookies({"sid=c00k1e99; path=/"});
    LogCapture log;
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.canupdate.debug=true"));
    std::unique_ptr<Can_loader> loader = stand.loader(password);
    // Stand::loader sets the fixture's own login, so the account is set again with the one this
    // server knows.
    loader->set_account(QString::fromLatin1(login), QString::fromLatin1(password));
    QByteArray file;
    QCOMPARE(loader->download_update(boot(), file), ECanResult::Downloaded);
    // The filter rules are global to the process and would otherwise stay in force for the later
    // tests.
    QLoggingCategory::setFilterRules(QString());
    const QString all = log.lines().join(QLatin1Char('\n'));
    // Shows that debug output was really captured; on an empty log the checks below would pass
    // without proving anything.
    QVERIFY(all.contains(QLatin1String("we sent:")));
    for (const QByteArray &secret :
         {login, password, kKey, CanRequests::digest(login, kKey, password), QByteArray("sess1on42"),
          QByteArray("c00k1e99")})
        QVERIFY2(!all.contains(QString::fromLatin1(secret)), secret.constData());
}

void TestCanLoader::faultNames()
{
    // Count stands after the last fault, so a fault added without a name fails here. The loop then
    // checks that each name converts to a fault and back.
    QCOMPARE(SimCanUpdateServer::faultNames().size(), int(SimCanFault::Count));
    for (const QString &name : SimCanUpdateServer::faultNames()) {
        SimCanFault f;
        QVERIFY(SimCanUpdateServer::faultFromName(name, &f));
        QCOMPARE(SimCanUpdateServer::faultName(f), name);
    }
}

void TestCanLoader::tls_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<ECanResult>("result");
    QTest::addRow("trusted test certificate") << true << ECanResult::Downloaded;
    QTest::addRow("untrusted") << false << ECanResult::ConnectionFailed;
}

void TestCanLoader::tls()
{
    QFETCH(bool, trusted);
    QFETCH(ECanResult, result);
    if (!QSslSocket::supportsSsl())
        QFAIL("no TLS library");
    const QString data = qEnvironmentVariable("ZARVO_TEST_DATA");
    QFile certFile(data + QStringLiteral("/stand-in.crt"));
    QFile keyFile(data + QStringLiteral("/stand-in.key"));
    QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    const QSslCertificate certificate(&certFile, QSsl::Pem);
    const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);
    QVERIFY(!certificate.isNull() && !key.isNull());
    // Built by hand and not through Stand, whose constructor already starts the server: the
    // certificate is set before start.
    SimCanUpdateServer server;
    server.setAccount(kLogin, kPassword);
    server.setTls(certificate, key);
    TCanServer address;
    address.address = TServerAddress{QStringLiteral("127.0.0.1"), server.start()};
    address.tls = true;
    // Without this the loader has no reason to accept the test certificate, and the TLS handshake
    // fails.
    if (trusted)
        address.caCertificates = {certificate};
    Can_loader loader(address);
    loader.setLimits(shortLimits());
    QVERIFY(loader.set_account(QString::fromUtf8(kLogin), QString::fromUtf8(kPassword)));
    QByteArray file;
    QCOMPARE(loader.download_update(boot(), file), result);
    QCOMPARE(file.isEmpty(), !trusted);
    // Nothing of the account went out before the certificate was checked.
    QCOMPARE(server.requests().isEmpty(), !trusted);
}

// No widgets are used, so a core application is enough: it gives the sockets and timers their
// event loop and needs no display.
QTEST_GUILESS_MAIN(TestCanLoader)
#include "TestCanLoader.moc"
