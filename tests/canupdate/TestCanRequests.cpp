// The update server's requests and the readers of its short answers, without a network: golden
// paths written from the request formats, the Host field, encoding, the digest, and the answers.
#include "GoldenBoot.h"

#include "canupdate/CanAnswers.h"
#include "canupdate/CanRequests.h"

#include <QtTest>

// Compares the requests the client builds, and what it reads from the answers, with fixed expected
// values. A TCanRequestValues collects the login, the boot record, the digest, the session id and
// the mode; CanRequests::path() builds the path of one request from it, and requestLine() adds the
// method and the HTTP version. Data passes from answers to requests: the server's key goes into
// the digest, and the id and mode read by CanAnswers::session() go into the list and file
// requests.
Q_DECLARE_METATYPE(ECanRequest)

namespace
{

const char kKey[] = "a94a8fe5ccb19ba61c4c0873d391e987982fbbd3";
// sha1sum of "demo" + the key + "secret".
const char kDigest[] = "356056eb7538259e220953d03c42cbea6cf66579";
// The record's 36 bytes as two hexadecimal digits each, joined by an encoded blank: 36 * 2 digits
// plus 35 * 3 characters of separators make the 177 checked in c5AndDeviceId().
const char kC5[] = "10%2011%2012%2013%2014%2015%2016%2017%2018%2019%201A%201B%201C%201D%201E%201F%2020%2021%2022%20"
                   "23%2024%2025%2001%2000%2000%2000%2000%2000%2000%2000%2000%2000%2000%2000%2000%2000";

} // namespace

class TestCanRequests : public QObject
{
    Q_OBJECT

private slots:
    void goldenPaths_data();
    void goldenPaths();
    void c5AndDeviceId();
    void modeWraps();
    void encoding_data();
    void encoding();
    void hostField_data();
    void hostField();
    void redaction();
    void serverKey_data();
    void serverKey();
    void session_data();
    void session();
    void updateList_data();
    void updateList();
};

void TestCanRequests::goldenPaths_data()
{
    QTest::addColumn<ECanRequest>("request");
    QTest::addColumn<QByteArray>("line");
    const QByteArray c5(kC5);
    // The record's bytes 1E to 25 read as one 64-bit number, lowest byte first, that is
    // 0x2524232221201F1E, written in decimal.
    const QByteArray id("2676302708056530718");
    QTest::addRow("1 key") << ECanRequest::Key
                           << "GET /authorization.php?login=demo&c5=" + c5 + "&login2=demo&event=Log&device_id=" + id +
                                  " HTTP/1.1";
    QTest::addRow("2 login") << ECanRequest::Login
                             << "GET /authorization.php?login=demo&auth=" + QByteArray(kDigest) + "&c5=" + c5 +
                                    "&login2=demo&event=Logowanie&device_id=" + id + " HTTP/1.1";
    // hdw is the byte 1B in decimal with three digits, while opt keeps 1C in hexadecimal. The
    // event name is percent-encoded from UTF-8, so ó becomes %C3%B3 and ż becomes %C5%BC.
    QTest::addRow("3 list") << ECanRequest::UpdateList
                            << "GET /getuserdata.php?id=abc&serial=" + id + "&hdw=027&opt=1C&c5=" + c5 +
                                   "&login2=demo&event=Pobranie%20typ%C3%B3w%20mo%C5%BCliwych%20aktualizacji"
                                   "&device_id=" +
                                   id + " HTTP/1.1";
    // The session answer carries mode 7 and the file request sends one more, 8.
    QTest::addRow("4 file") << ECanRequest::File
                            << "GET /getupgradefile.php?id=abc&deviceid=" + id + "&soft=1D&mode=8&c5=" + c5 +
                                   "&login2=demo&event=Pobranie%20pliku%20aktualizacji&device_id=" + id + " HTTP/1.1";
}

void TestCanRequests::goldenPaths()
{
    QFETCH(ECanRequest, request);
    QFETCH(QByteArray, line);
    TCanRequestValues v;
    v.login = "demo";
    v.boot = goldenBoot();
    // The digest is compared by itself first, so a wrong hash does not show up merely as a
    // difference inside the login line.
    v.auth = CanRequests::digest("demo", kKey, "secret");
    QCOMPARE(v.auth, QByteArray(kDigest));
    const std::optional<TCanSession> s = CanAnswers::session("abc;7");
    QVERIFY(s);
    v.session = s->id;
    v.mode = s->mode;
    QCOMPARE(CanRequests::requestLine(CanRequests::path(request, v)), line);
}

void TestCanRequests::c5AndDeviceId()
{
    QCOMPARE(CanRequests::c5(goldenBoot()).size(), 177);
    QCOMPARE(CanRequests::deviceId(goldenBoot()), Q_UINT64_C(0x2524232221201F1E));
}

void TestCanRequests::modeWraps()
{
    TCanRequestValues v;
    v.login = "demo";
    // The mode sent is one byte: 255 + 1 wraps to 0. The closing & in the match makes sure that 0
    // is the whole value.
    const std::optional<TCanSession> s = CanAnswers::session("abc;255");
    QVERIFY(s);
    v.session = s->id;
    v.mode = s->mode;
    QVERIFY(CanRequests::path(ECanRequest::File, v).contains("&mode=0&"));
}

void TestCanRequests::encoding_data()
{
    QTest::addColumn<QByteArray>("login");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("plain") << QByteArray("demo_1.x-y~z") << QByteArray("abc") << QByteArray("id=abc&");
    QTest::addRow("query delimiters") << QByteArray("a&b=c") << QByteArray("x&y") << QByteArray("id=x%26y&");
    // A raw CR LF would end the request line and let the rest of the login pass as a header field.
    // The session s%2 shows that a percent sign is encoded too, giving s%252.
    QTest::addRow("line break and blank")
        << QByteArray("a b\r\nHost: x") << QByteArray("s%2") << QByteArray("id=s%252&");
    QTest::addRow("UTF-8 login") << QString::fromUtf8("Иван").toUtf8() << QByteArray("abc") << QByteArray("id=abc&");
}

void TestCanRequests::encoding()
{
    QFETCH(QByteArray, login);
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, expected);
    TCanRequestValues v;
    v.login = login;
    v.session = session;
    const QByteArray path = CanRequests::path(ECanRequest::UpdateList, v);
    QVERIFY(path.contains(expected));
    QVERIFY(path.contains("&login2=" + login.toPercentEncoding() + "&"));
    // Blanks, control characters and bytes above ASCII must not stand raw in the path. The cast to
    // uchar gives the same comparison whether char is signed or not.
    for (char c : path)
        QVERIFY2(uchar(c) > 0x20 && uchar(c) < 0x7f, path.constData());
    // Eight parameters need seven separators; an unencoded & from the login or the session would
    // raise the count.
    QCOMPARE(path.count('&'), 7);
}

void TestCanRequests::hostField_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QByteArray>("field");
    QTest::addRow("http 80") << "canlog.example" << 80 << false << QByteArray("canlog.example");
    QTest::addRow("http 8080") << "canlog.example" << 8080 << false << QByteArray("canlog.example:8080");
    QTest::addRow("https 443") << "canlog.example" << 443 << true << QByteArray("canlog.example");
    // The port is left out when it is the default of the scheme in use, so 80 has to be written
    // for https.
    QTest::addRow("https 80") << "canlog.example" << 80 << true << QByteArray("canlog.example:80");
    QTest::addRow("loopback") << "127.0.0.1" << 25600 << false << QByteArray("127.0.0.1:25600");
}

void TestCanRequests::hostField()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, tls);
    QFETCH(QByteArray, field);
    QCOMPARE(CanRequests::hostField(host, quint16(port), tls), field);
}

void TestCanRequests::redaction()
{
    TCanRequestValues v;
    v.login = "demo";
    v.auth = kDigest;
    v.session = "abc";
    for (ECanRequest r : {ECanRequest::Key, ECanRequest::Login, ECanRequest::UpdateList, ECanRequest::File}) {
        const QByteArray shown = CanRequests::redacted(CanRequests::path(r, v));
        QVERIFY(!shown.contains("demo"));
        QVERIFY(!shown.contains(kDigest));
        QVERIFY(!shown.contains("=abc"));
        QVERIFY(shown.contains("device_id="));
    }
}

void TestCanRequests::serverKey_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("40") << QByteArray(kKey) << true;
    QTest::addRow("39") << QByteArray(kKey).left(39) << false;
    QTest::addRow("41") << QByteArray(kKey) + "0" << false;
    // The answer is read up to the first zero byte, so the tail does not count towards the 40
    // characters. The zero is added as a QByteArray because a plain string literal would be cut
    // there.
    QTest::addRow("40 then a zero byte") << QByteArray(kKey) + QByteArray(1, '\0') + "tail" << true;
    QTest::addRow("empty") << QByteArray() << false;
}

void TestCanRequests::serverKey()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    QCOMPARE(CanAnswers::serverKey(answer).has_value(), accepted);
}

void TestCanRequests::session_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<int>("mode");
    using E = CanAnswers::ESessionError;
    QTest::addRow("abc;7") << QByteArray("abc;7") << int(E::None) << QByteArray("abc") << 7;
    QTest::addRow("abc;255") << QByteArray("abc;255") << int(E::None) << QByteArray("abc") << 255;
    // The mode keeps its low eight bits, so 256 gives 0, and text that is no number gives 0 as
    // well; neither is an error.
    QTest::addRow("abc;256 wraps") << QByteArray("abc;256") << int(E::None) << QByteArray("abc") << 0;
    QTest::addRow("abc;x") << QByteArray("abc;x") << int(E::None) << QByteArray("abc") << 0;
    QTest::addRow("two separators") << QByteArray("abc;7;9") << int(E::None) << QByteArray("abc") << 7;
    QTest::addRow("abc") << QByteArray("abc") << int(E::NoSeparator) << QByteArray() << 0;
    // The id goes into later requests, so an empty or over-long one, or one with a blank or line
    // break, is refused.
    QTest::addRow("empty id") << QByteArray(";7") << int(E::BadId) << QByteArray() << 0;
    QTest::addRow("blank in id") << QByteArray("a b;7") << int(E::BadId) << QByteArray() << 0;
    QTest::addRow("line break in id") << QByteArray("a\r\nX: y;7") << int(E::BadId) << QByteArray() << 0;
    QTest::addRow("id too long") << QByteArray(257, 'a') + ";1" << int(E::BadId) << QByteArray() << 0;
}

void TestCanRequests::session()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, error);
    QFETCH(QByteArray, id);
    QFETCH(int, mode);
    CanAnswers::ESessionError e = CanAnswers::ESessionError::None;
    const std::optional<TCanSession> s = CanAnswers::session(answer, &e);
    QCOMPARE(int(e), error);
    // Relies on ESessionError::None being 0; a refused answer must give no session along with its
    // error.
    QCOMPARE(s.has_value(), error == 0);
    if (s) {
        QCOMPARE(s->id, id);
        QCOMPARE(int(s->mode), mode);
    }
}

void TestCanRequests::updateList_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("entries");
    QTest::addRow("one") << QByteArray("27;28;;30\n") << "27-28-30";
    QTest::addRow("two, CR LF") << QByteArray("27;28;;30\r\n1;2;;3\r\n") << "27-28-30 1-2-3";
    // An entry is two numbers, an empty field and the version. A line without this shape gives no
    // entry, so a page of HTML reads as an empty list.
    QTest::addRow("no ;;") << QByteArray("27;28;30\n") << "";
    QTest::addRow("two fields") << QByteArray("27;;\n") << "";
    QTest::addRow("text lines") << QByteArray("<html>\nnone\n") << "";
    QTest::addRow("empty") << QByteArray() << "";
}

void TestCanRequests::updateList()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, entries);
    QStringList shown;
    for (const TCanUpdateEntry &e : CanAnswers::updateList(answer))
        shown << QStringLiteral("%1-%2-%3").arg(e.hardware).arg(e.model).arg(e.version);
    QCOMPARE(shown.join(QLatin1Char(' ')), entries);
}

QTEST_GUILESS_MAIN(TestCanRequests)
#include "TestCanRequests.moc"
