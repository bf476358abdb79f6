// Encoding time of the QR code encoder and heap allocations per encode (expected: none); and,
// side by side on the same symbols with automatic mask, the time of libqrencode (Debian's
// libqrencode-dev, a reference used here only). Run by hand: bench_labels_qr [-iterations N].

#include "AllocationCounter.h"

#include "labels/qr/QrEncoder.h"

#include <QElapsedTimer>
#include <QtTest>

#include <qrencode.h>

#include <memory>

// Lets the level travel through the test data table, which stores its cells as QVariant.
Q_DECLARE_METATYPE(EQrLevel)

class BenchLabelsQr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void allocations_data() { addInputs(); }
    void allocations();
    void encode_data() { addInputs(); }
    void encode();
    void versusLibqrencode_data() { addInputs(); }
    void versusLibqrencode();

private:
    static void addInputs();

    // Made once and shared by the tests, so the memory taken by building the encoder stays outside
    // what they measure.
    std::unique_ptr<QrEncoder> m_encoder = std::make_unique<QrEncoder>();
};

void BenchLabelsQr::initTestCase()
{
    // The counter sees an ordinary allocation.
    const std::size_t before = AllocationCounter::count();
    auto probe = std::make_unique<int>(1);
    // Without this check a program linked without the counting operators would read a constant
    // count, and the allocation test would pass while measuring nothing.
    QVERIFY(AllocationCounter::count() > before && *probe == 1);
}

// The rows cover both ends of the size range: 15 digits fit version 1, while 2331 bytes at level M
// and 7089 digits at level L are exactly what version 40 can hold. One character more would not
// fit.
void BenchLabelsQr::addInputs()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<EQrLevel>("level");
    QTest::addColumn<int>("expectedVersion");

    QTest::addRow("imei, label call") << QByteArray("356938035643809") << EQrLevel::M << 1;
    QByteArray bytes(2331, 'x');
    // Steps of 7 visit all 26 letters before repeating: a, h, o, v, c and so on. Lower-case
    // letters are outside the alphanumeric set of QR codes, so the text has to be encoded as
    // bytes.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + (i * 7) % 26);
    QTest::addRow("version 40-M, 2331 bytes") << bytes << EQrLevel::M << 40;
    QByteArray digits(7089, '0');
    // Steps of 13 modulo 10 give 0, 3, 6, 9, 2 and so on, so the digits vary but stay purely
    // numeric.
    for (int i = 0; i < digits.size(); ++i)
        digits[i] = char('0' + (i * 13) % 10);
    QTest::addRow("version 40-L, 7089 digits") << digits << EQrLevel::L << 40;
}

void BenchLabelsQr::allocations()
{
    QFETCH(QByteArray, text);
    QFETCH(EQrLevel, level);
    QFETCH(int, expectedVersion);

    QrEncoder &encoder = *m_encoder;
    // An unmeasured first call shows that the input fits and gives the expected version; the
    // measured loop can then ignore the results.
    QVERIFY(encoder.encode(level, 0, true, -1, text.constData(), text.size()));
    QCOMPARE(encoder.version(), expectedVersion);

    constexpr int calls = 50;
    // Only encode runs between the two readings. A QVERIFY or a message in the loop could allocate
    // and be counted as the encoder's.
    const std::size_t before = AllocationCounter::count();
    for (int i = 0; i < calls; ++i)
        encoder.encode(level, 0, true, -1, text.constData(), text.size());
    const std::size_t allocations = AllocationCounter::count() - before;
    qInfo("%s: %.2f heap allocations per encode (%d calls), version %d, mask %d", QTest::currentDataTag(),
          double(allocations) / calls, calls, encoder.version(), encoder.mask());
    // QCOMPARE needs both sides to have the same type, hence the explicit size_t.
    QCOMPARE(allocations, std::size_t(0));
}

void BenchLabelsQr::encode()
{
    QFETCH(QByteArray, text);
    QFETCH(EQrLevel, level);

    QrEncoder &encoder = *m_encoder;
    QBENCHMARK {
        encoder.encode(level, 0, true, -1, text.constData(), text.size());
    }
}

void BenchLabelsQr::versusLibqrencode()
{
    QFETCH(QByteArray, text);
    QFETCH(EQrLevel, level);
    QFETCH(int, expectedVersion);
    const QRecLevel theirLevel = level == EQrLevel::L ? QR_ECLEVEL_L : level == EQrLevel::M ? QR_ECLEVEL_M
                                 : level == EQrLevel::Q ? QR_ECLEVEL_Q : QR_ECLEVEL_H;
    // The same symbol: both choose segments, the smallest version and the best mask.
    QRcode *reference = QRcode_encodeString(text.constData(), 0, theirLevel, QR_MODE_8, 1);
    QVERIFY(reference);
    QrEncoder &encoder = *m_encoder;
    QVERIFY(encoder.encode(level, 0, true, -1, text.constData(), text.size()));
    QCOMPARE(encoder.version(), expectedVersion);
    QCOMPARE(reference->version, expectedVersion);
    // The library hands over ownership of each symbol; this one served only to compare versions.
    QRcode_free(reference);

    // A version 40 symbol takes far longer than a version 1 symbol, so it gets 200 calls a round
    // instead of 5000.
    const int calls = expectedVersion > 10 ? 200 : 5000;
    double ours = 1e300, theirs = 1e300; // best of 5 rounds, ns per call
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < calls; ++i)
            encoder.encode(level, 0, true, -1, text.constData(), text.size());
        // Keeping the fastest round discards those slowed by other work on the machine; the huge
        // starting value gives way to the first round.
        ours = qMin(ours, double(clock.nsecsElapsed()) / calls);
        clock.restart();
        // The library returns a new symbol from each call, so allocating and freeing it are part
        // of its time, while our encoder object is reused.
        for (int i = 0; i < calls; ++i)
            QRcode_free(QRcode_encodeString(text.constData(), 0, theirLevel, QR_MODE_8, 1));
        theirs = qMin(theirs, double(clock.nsecsElapsed()) / calls);
    }
    // With 50,000 ns against 200,000 ns this prints 50.0 us, 200.0 us and 0.25x; below 1 means our
    // encoder is faster.
    qInfo("%s: zarvo_qr %.1f us, libqrencode %.1f us per symbol: %.2fx its time", QTest::currentDataTag(),
          ours / 1000, theirs / 1000, ours / theirs);
}

QTEST_GUILESS_MAIN(BenchLabelsQr)
#include "BenchLabelsQr.moc"
