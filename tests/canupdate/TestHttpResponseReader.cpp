// The strict reader of the update server's responses, on bytes alone: what it accepts, what it
// refuses, and the same result whatever pieces the bytes arrive in.
#include "canupdate/HttpResponseReader.h"

#include <QtTest>

// Feeds HTTP responses to HttpResponseReader in pieces of several sizes and checks the outcome
// once the connection has ended. Each round takes a new reader with caps of 256 header bytes and
// 1024 body bytes, calls feed() for the pieces in order, then closed(), and afterwards looks at
// the state and at the body or the kind of failure. The first table says whether a response is
// accepted and with which body; the second says why one is refused.
class TestHttpResponseReader : public QObject
{
    Q_OBJECT

private slots:
    void responses_data();
    void responses();
    void failures_data();
    void failures();
};

void TestHttpResponseReader::responses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("body");
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    QTest::addRow("chunks") << chunked + "5\r\nhello\r\n1\r\n!\r\n0\r\n\r\n" << true << QByteArray("hello!");
    QTest::addRow("200 Ok, lower-case field")
        << QByteArray("HTTP/1.1 200 Ok\r\ntransfer-encoding: CHUNKED\r\n\r\n2\r\nhi\r\n0\r\n\r\n") << true
        << QByteArray("hi");
    QTest::addRow("Content-Length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello") << true
                                    << QByteArray("hello");
    // The size is hexadecimal, 1f4 being 500, and what follows the semicolon is skipped.
    QTest::addRow("extension 1f4;x") << chunked + "1f4;x\r\n" + QByteArray(500, 'a') + "\r\n0\r\n\r\n" << true
                                     << QByteArray(500, 'a');
    QTest::addRow("trailer") << chunked + "2\r\nhi\r\n0\r\nX-T: 1\r\n\r\n" << true << QByteArray("hi");
    // Sizes that would upset 32-bit arithmetic: FFFFFFFD is -3 when taken as signed, and the nine
    // digits of the next row do not fit at all.
    QTest::addRow("FFFFFFFD") << chunked + "FFFFFFFD\r\nabc" << false << QByteArray();
    QTest::addRow("123456789") << chunked + "123456789\r\nabc" << false << QByteArray();
    // The value is just 1 and the rest is well formed, so the refusal comes from the number of
    // digits.
    QTest::addRow("16 digits") << chunked + "0000000000000001\r\na\r\n0\r\n\r\n" << false << QByteArray();
    QTest::addRow("zz") << chunked + "zz\r\nabc\r\n0\r\n\r\n" << false << QByteArray();
    QTest::addRow("missing CR LF") << chunked + "2\r\nhi2\r\nhi\r\n0\r\n\r\n" << false << QByteArray();
    QTest::addRow("cut chunk") << chunked + "5\r\nhel" << false << QByteArray();
    QTest::addRow("no last chunk") << chunked + "5\r\nhello\r\n" << false << QByteArray();
    QTest::addRow("cut Content-Length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel") << false
                                        << QByteArray();
    // Without a length or chunks, a complete body could not be told from one cut short, so the
    // reader refuses it.
    QTest::addRow("no framing") << QByteArray("HTTP/1.1 200 OK\r\n\r\nhello") << false << QByteArray();
    QTest::addRow("two lengths") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello")
                                 << false << QByteArray();
    // Two framings at once leave it open where the body ends, so neither is used.
    QTest::addRow("length and chunks") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nTransfer-Encoding: "
                                                     "chunked\r\n\r\n2\r\nhi\r\n0\r\n\r\n")
                                       << false << QByteArray();
    QTest::addRow("gzip") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n") << false
                          << QByteArray();
    QTest::addRow("status text anywhere") << QByteArray("X HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n") << false
                                          << QByteArray();
    QTest::addRow("folded field") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n x\r\n\r\nhi") << false
                                  << QByteArray();
    QTest::addRow("bytes after") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi!") << false
                                 << QByteArray();
    QTest::addRow("header over the cap") << "HTTP/1.1 200 OK\r\nX: " + QByteArray(300, 'x') + "\r\n\r\n" << false
                                         << QByteArray();
    QTest::addRow("body over the cap") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1025\r\n\r\n") << false
                                       << QByteArray();
}

void TestHttpResponseReader::responses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, body);
    // Pieces of 1 split each CR LF and chunk size across calls, while 1000 holds each response of
    // this table in one call.
    for (int piece : {1, 2, 7, 1000}) {
        HttpResponseReader reader(256, 1024);
        for (int at = 0; at < bytes.size(); at += piece)
            reader.feed(bytes.mid(at, piece));
        // Follows the last piece in every case: a response cut short has to fail, and one already
        // complete has to stay Done.
        reader.closed();
        QCOMPARE(reader.state() == HttpResponseReader::EState::Done, accepted);
        if (accepted)
            QCOMPARE(reader.body(), body);
    }
}

Q_DECLARE_METATYPE(HttpResponseReader::EFailure)

// Why reading failed, as a value: a body over its cap is told apart from a malformed response and
// from a connection that ended early.
void TestHttpResponseReader::failures_data()
{
    using F = HttpResponseReader::EFailure;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<F>("failure");
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    QTest::addRow("whole") << chunked + "2\r\nhi\r\n0\r\n\r\n" << F::None;
    QTest::addRow("Content-Length over the cap") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1025\r\n\r\n")
                                                 << F::BodyOverCap;
    // 401 is 1025, one over the cap. Just 10 bytes follow, so the announced size must be enough to
    // fail; waiting for the data would end as Closed.
    QTest::addRow("one chunk over the cap") << chunked + "401\r\n" + QByteArray(10, 'a') << F::BodyOverCap;
    // 200 and 201 are 512 and 513, each within the cap, but 1025 together.
    QTest::addRow("chunks over the cap together")
        << chunked + "200\r\n" + QByteArray(512, 'a') + "\r\n201\r\n" << F::BodyOverCap;
    QTest::addRow("a body of the cap") << chunked + "400\r\n" + QByteArray(1024, 'a') + "\r\n0\r\n\r\n" << F::None;
    QTest::addRow("header over the cap") << "HTTP/1.1 200 OK\r\nX: " + QByteArray(300, 'x') + "\r\n\r\n"
                                         << F::HeaderOverCap;
    QTest::addRow("malformed chunk size") << chunked + "zz\r\n" << F::Malformed;
    // With pieces of 1 the body is complete before the ! arrives, so one more byte has to turn a
    // finished response into a failure.
    QTest::addRow("bytes after") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi!") << F::Malformed;
    QTest::addRow("cut chunk") << chunked + "5\r\nhel" << F::Closed;
}

void TestHttpResponseReader::failures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(HttpResponseReader::EFailure, failure);
    for (int piece : {1, 7, 5000}) {
        HttpResponseReader reader(256, 1024);
        for (int at = 0; at < bytes.size(); at += piece)
            reader.feed(bytes.mid(at, piece));
        reader.closed();
        // closed() must not replace an earlier reason: a body over the cap stays BodyOverCap
        // although the connection then ends early.
        QCOMPARE(reader.failureKind(), failure);
        QCOMPARE(reader.state() == HttpResponseReader::EState::Done, failure == HttpResponseReader::EFailure::None);
    }
}

QTEST_GUILESS_MAIN(TestHttpResponseReader)
#include "TestHttpResponseReader.moc"
