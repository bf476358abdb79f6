// Encoding time of the QR code encoder and heap allocations per encode (expected: none).
// Run by hand: bench_labels_qr [-iterations N].

#include "AllocationCounter.h"

#include "labels/qr/QrEncoder.h"

#include <QtTest>

#include <memory>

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

private:
    static void addInputs();

    std::unique_ptr<QrEncoder> m_encoder = std::make_unique<QrEncoder>();
};

void BenchLabelsQr::initTestCase()
{
    // The counter sees an ordinary allocation.
    const std::size_t before = AllocationCounter::count();
    auto probe = std::make_unique<int>(1);
    QVERIFY(AllocationCounter::count() > before && *probe == 1);
}

void BenchLabelsQr::addInputs()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<EQrLevel>("level");
    QTest::addColumn<int>("expectedVersion");

    QTest::addRow("imei, label call") << QByteArray("356938035643809") << EQrLevel::M << 1;
    QByteArray bytes(2331, 'x');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + (i * 7) % 26);
    QTest::addRow("version 40-M, 2331 bytes") << bytes << EQrLevel::M << 40;
    QByteArray digits(7089, '0');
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
    QVERIFY(encoder.encode(level, 0, true, -1, text.constData(), text.size()));
    QCOMPARE(encoder.version(), expectedVersion);

    constexpr int calls = 50;
    const std::size_t before = AllocationCounter::count();
    for (int i = 0; i < calls; ++i)
        encoder.encode(level, 0, true, -1, text.constData(), text.size());
    const std::size_t allocations = AllocationCounter::count() - before;
    qInfo("%s: %.2f heap allocations per encode (%d calls), version %d, mask %d", QTest::currentDataTag(),
          double(allocations) / calls, calls, encoder.version(), encoder.mask());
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

QTEST_GUILESS_MAIN(BenchLabelsQr)
#include "BenchLabelsQr.moc"
