// The checks of a tracker's answer and the frames of a request, without a link: every wrong answer
// is refused with its own diagnostic line.

#include "tests/common/LogCapture.h"
#include "link/Frame.h"
#include "worker/TrackerExchange.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {

using ERead = TrackerExchange::ERead;

// An answer frame: request id, result, reserved byte, then `rest`.
QByteArray answer(uint32_t requestId, uint8_t result, const QByteArray &rest = QByteArray(),
                  uint8_t type = Frame::Answer)
{
    // Six bytes precede `rest`: four of request id, then the result and the zero byte. `type` is a
    // parameter so that a row can send this payload under another frame type.
    QByteArray payload;
    Frame::appendU32(payload, requestId);
    payload.append(char(result));
    payload.append('\0');
    payload.append(rest);
    return Frame::build(type, payload);
}

// The fields of a read answer after the reserved byte.
QByteArray readFields(uint16_t id, int size, const QByteArray &value)
{
    QByteArray fields;
    Frame::appendU16(fields, id);
    // The declared size is passed apart from `value`, so a row can announce four bytes and carry
    // two.
    fields.append(char(size));
    fields.append(value);
    return fields;
}

} // namespace

// The two data-driven tests feed hand-built frames to the checks and compare both the verdict and
// the exact log output, so rewording a diagnostic breaks a row.
class TestTrackerExchange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void requestFrames();
    void answerChecks_data();
    void answerChecks();
    void readAnswers_data();
    void readAnswers();
};

void TestTrackerExchange::initTestCase()
{
    // The expected lines are read from the log, so this category's debug output must be on before
    // any row runs.
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.worker.debug=true"));
}

void TestTrackerExchange::requestFrames()
{
    // Ids go low byte first: parameter 5 with sub-id 2 becomes 05 00 02 00. In the write below,
    // 2010 is 0x07DA, hence da 07, then sub-id 0, the size byte 04 and the value.
    QCOMPARE(TrackerExchange::readRequest(7, 5, 2), Frame::request(7, 3, QByteArray::fromHex("05000200")));
    QCOMPARE(TrackerExchange::writeRequest(0, 2010, 0, QByteArray(4, '\0')),
             Frame::request(0, 2, QByteArray::fromHex("da07000004") + QByteArray(4, '\0')));
}

void TestTrackerExchange::answerChecks_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("line");
    QTest::addRow("done") << answer(9, 1) << true << QString();
    QTest::addRow("not an answer") << answer(9, 1, QByteArray(), Frame::ChunkAck) << false
                                   << QStringLiteral("Recv wrong message type 4");
    // Five payload bytes lack the one after the result. The line reports the whole frame: 12
    // bytes, 7 of them around the payload.
    QTest::addRow("short") << Frame::build(Frame::Answer, QByteArray::fromHex("0900000001")) << false
                           << QStringLiteral("Recv short answer 12");
    QTest::addRow("other request") << answer(8, 1) << false << QStringLiteral("Recv wrong UUID 8");
    QTest::addRow("refused") << answer(9, 0) << false << QStringLiteral("Recv error code 0");
}

void TestTrackerExchange::answerChecks()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, valid);
    QFETCH(QString, line);
    LogCapture log;
    QCOMPARE(TrackerExchange::validateAnswer(frame, 9), valid);
    // An empty `line` demands a silent log; otherwise exactly one line is allowed, so a refusal
    // that logs twice fails too.
    QCOMPARE(log.lines(), line.isEmpty() ? QStringList() : QStringList{line});
}

void TestTrackerExchange::readAnswers_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("what");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("line");
    const QByteArray v = QByteArray::fromHex("01020304");
    const int state = int(ERead::StateParameter);
    const int setting = int(ERead::Setting);
    // Both kinds share one answer layout; these rows differ only in the word their diagnostics
    // use.
    for (int what : {state, setting}) {
        const char *kind = what == state ? "parameter" : "setting";
        QTest::addRow("%s: whole", kind) << answer(1, 1, readFields(5, 4, v)) << what << v << QString();
        // Two bytes cannot hold the id and size, which need three. The frame is 7 + 6 + 2 = 15
        // bytes.
        QTest::addRow("%s: no parameter fields", kind)
            << answer(1, 1, QByteArray(2, '\0')) << what << QByteArray()
            << QStringLiteral("Recv short answer 15");
        QTest::addRow("%s: other parameter", kind)
            << answer(1, 1, readFields(6, 4, v)) << what << QByteArray()
            << QStringLiteral("Recv wrong %1 ID 6").arg(what == state ? "parameter" : "setting");
        // Declared size and carried bytes agree on 3, so only the mismatch with the expected 4 is
        // tested.
        QTest::addRow("%s: other size", kind)
            << answer(1, 1, readFields(5, 3, v.left(3))) << what << QByteArray()
            << QStringLiteral("Recv wrong %1 size 3 Must be 4").arg(what == state ? "parameter" : "setting");
    }
    // A value cut short: for a state parameter a short answer, for a setting a wrong size.
    QTest::addRow("parameter: value cut short") << answer(1, 1, readFields(5, 4, v.left(2))) << state
                                                << QByteArray() << QStringLiteral("Recv short answer 18");
    // The size byte still says 4 though two bytes follow; the line prints that declared size,
    // hence "4 Must be 4".
    QTest::addRow("setting: value cut short")
        << answer(1, 1, readFields(5, 4, v.left(2))) << setting << QByteArray()
        << QStringLiteral("Recv wrong setting size 4 Must be 4");
}

void TestTrackerExchange::readAnswers()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, what);
    QFETCH(QByteArray, value);
    QFETCH(QString, line);
    LogCapture log;
    QByteArray got;
    // An empty expected value marks a refusal, in which case `got` must also stay empty. The call
    // expects parameter 5 with 4 bytes.
    QCOMPARE(TrackerExchange::parseReadAnswer(frame, ERead(what), 5, 4, &got), !value.isEmpty());
    QCOMPARE(got, value);
    QCOMPARE(log.lines(), line.isEmpty() ? QStringList() : QStringList{line});
}

QTEST_GUILESS_MAIN(TestTrackerExchange)
#include "tst_tracker_exchange.moc"
