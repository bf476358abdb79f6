// Label composition and output: the first label (fonts and pictures cold), mean compose time per
// kind, compose + PNG, compose + PDF, `zarvo-cli label --png` as a program, memory over 1,000
// labels and labels per second to files. Run by hand: bench_labels_printer (a release build).

#include "labels/LabelImageFile.h"
#include "labels/LabelKindTable.h"
#include "labels/LabelPrinter.h"
#include "resources/ZarvoResources.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kImei = QStringLiteral("356938035643809");
const QString kIccid = QStringLiteral("89701012345678901234");
constexpr int kRuns = 40;

// Resident memory of this process, KiB.
long residentKib()
{
    // The line looks like "VmRSS:    5120 kB": mid(6) drops the label, trimming leaves "5120 kB",
    // and the part before the space gives 5120. Without such a line, or when the file cannot be
    // opened, the result is -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

// Qt Test runs initTestCase before the other slots, even when only one of them is asked for, so
// the cold figure is taken before other labels have been composed in this process.
class BenchLabelsPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void perKind_data();
    void perKind();
    void cliProgram();
    void manyLabels();

private:
    // Holds the files the benchmarks write; the directory is removed together with this object.
    QTemporaryDir m_dir;
};

void BenchLabelsPrinter::initTestCase()
{
    initZarvoResources();
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.*.debug=false"));
    QVERIFY(m_dir.isValid());
    QElapsedTimer clock;
    // Started after the resources are registered and before the printer is built, so the figure
    // covers the constructor and the first compose, but not the registration.
    clock.start();
    // The braces matter: with round brackets this would declare a function instead of a printer.
    LabelPrinter printer{TLabelPageSettings()};
    QVERIFY(!printer.compose(LabelKindTable::forType(36), kImei, kIccid, LabelPrinter::Resolution).isNull());
    qInfo("first label (cold fonts and pictures): %.1f ms", clock.nsecsElapsed() / 1e6);
}

void BenchLabelsPrinter::perKind_data()
{
    QTest::addColumn<int>("type");
    for (int type : {36, 50, 48, 49})
        QTest::addRow("type %d", type) << type;
}

void BenchLabelsPrinter::perKind()
{
    QFETCH(int, type);
    const TLabelKind &kind = LabelKindTable::forType(uint8_t(type));
    LabelPrinter printer{TLabelPageSettings()};
    // Loads what this kind needs before the clock starts, so that a slow first call does not raise
    // the mean of the 40 runs.
    printer.compose(kind, kImei, kIccid, LabelPrinter::Resolution); // warm
    QElapsedTimer clock;

    clock.start();
    for (int i = 0; i < kRuns; ++i)
        QVERIFY(!printer.compose(kind, kImei, kIccid, LabelPrinter::Resolution).isNull());
    // Nanoseconds to milliseconds, then per run: 80,000,000 ns over 40 runs is 80 ms in all and 2
    // ms each.
    const double compose = clock.nsecsElapsed() / 1e6 / kRuns;

    const QString png = m_dir.filePath(QStringLiteral("bench.png"));
    clock.restart();
    for (int i = 0; i < kRuns; ++i) {
        QString error;
        // Composes again in every run, so the figure is compose plus PNG; the cost of the file
        // alone is the difference from the first figure. The same file is overwritten each time.
        QVERIFY(LabelImageFile::writePng(printer.compose(kind, kImei, kIccid, LabelPrinter::Resolution), png, &error));
    }
    const double withPng = clock.nsecsElapsed() / 1e6 / kRuns;

    // The file name in these settings sends the label to a PDF; the printer itself was built with
    // default settings and is reused.
    TLabelPageSettings pdf;
    pdf.pdfFileName = m_dir.filePath(QStringLiteral("bench.pdf"));
    clock.restart();
    for (int i = 0; i < kRuns; ++i)
        QVERIFY(printer.print_label_image(pdf, printer.compose(kind, kImei, kIccid, LabelPrinter::Resolution)));
    const double withPdf = clock.nsecsElapsed() / 1e6 / kRuns;
    qInfo("type %d: compose %.2f ms, + PNG %.2f ms, + PDF %.2f ms (mean of %d)", type, compose, withPng, withPdf,
          kRuns);
}

void BenchLabelsPrinter::cliProgram()
{
    const QString png = m_dir.filePath(QStringLiteral("cli.png"));
    double worst = 0;
    // Each run is a new process, so program start and cold fonts are in every figure. The slowest
    // run is reported, not the mean.
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        QProcess p;
        p.start(QStringLiteral(ZARVO_CLI_PATH),
                {QStringLiteral("label"), QStringLiteral("--imei"), kImei, QStringLiteral("--type"),
                 QStringLiteral("36"), QStringLiteral("--png"), png});
        // Gives up after 10 seconds, which fails the test instead of hanging it.
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        worst = qMax(worst, clock.nsecsElapsed() / 1e6);
    }
    qInfo("zarvo-cli label --imei ... --png: %.0f ms (slowest of 5)", worst);
}

void BenchLabelsPrinter::manyLabels()
{
    const QList<int> types = {36, 50, 48, 49};
    // Builds a new printer for each label, so its construction counts in the rate and anything it
    // kept would show in the memory figure. The kinds take turns and the files repeat after eight:
    // label 9 is of type 50 (9 % 4 = 1) and overwrites many-1.png.
    auto one = [&](int i) {
        LabelPrinter printer{TLabelPageSettings()};
        const QImage label =
            printer.compose(LabelKindTable::forType(uint8_t(types[i % types.size()])), kImei, kIccid, LabelPrinter::Resolution);
        QString error;
        return LabelImageFile::writePng(label, m_dir.filePath(QStringLiteral("many-%1.png").arg(i % 8)), &error);
    };
    // A hundred labels first, so that caches filled by the first labels of each kind are already
    // in the starting memory figure and do not look like growth.
    for (int i = 0; i < 100; ++i)
        QVERIFY(one(i));
    const long before = residentKib();
    QElapsedTimer clock;
    clock.start();
    constexpr int kLabels = 1000;
    for (int i = 0; i < kLabels; ++i)
        QVERIFY(one(i));
    const double seconds = clock.nsecsElapsed() / 1e9;
    const long after = residentKib();
    qInfo("%d labels to PNG files: %.1f labels/s; resident memory %ld KiB -> %ld KiB (%+ld KiB)", kLabels,
          kLabels / seconds, before, after, after - before);
}

// Fonts and pictures need a GUI application object, which this macro creates; the guiless variant
// would not do.
QTEST_MAIN(BenchLabelsPrinter)
#include "BenchLabelsPrinter.moc"
