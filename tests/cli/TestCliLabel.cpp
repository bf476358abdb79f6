// zarvo-cli label: offline from --imei (inputs checked, nothing written for a bad one), the PNG and
// PDF read back by zbarimg, and the production run over simulated trackers of types 36 and 48.

#include "CliProcess.h"
#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QImage>
#include <QtTest>

#include <memory>

namespace {
// Used on both sides: initTestCase() writes it to the program's settings as default_pin, and the
// repeat tests give it to the simulated trackers.
const QString kPin = QStringLiteral("3690");
// The last digit is the Luhn check digit. Doubling every second digit of 35693803564380 and adding
// digit sums gives 29 + 32 = 61, so 9 completes 70.
const QString kImei = QStringLiteral("356938035643809");

// Returns the text zbarimg decodes from an image. --raw drops the symbology prefix and trimmed()
// the line end, so the result can be compared with a bare IMEI. If the tool does not start or
// finds no code, the result is empty and the caller's comparison fails.
QByteArray zbar(const QString &png)
{
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("--nodbus"), png});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().trimmed();
}
} // namespace

class TestCliLabel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void offlineInputs_data();
    void offlineInputs();
    void offlineFiles_data();
    void offlineFiles();
    void noTracker();
    void repeatOnePerTracker();
    void repeatKeepsNoICCIDOfAnEarlierTracker();

private:
    // Declared before m_cli, so it is destroyed after it, and its files go with it.
    QTemporaryDir m_dir;
    // Made in initTestCase(), once the temporary folder is known to be usable.
    std::unique_ptr<CliProcess> m_cli;
};

void TestCliLabel::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them runs with a null
    // m_cli.
    QVERIFY(m_dir.isValid());
    m_cli = std::make_unique<CliProcess>(m_dir.path(), "[device]\ndefault_pin=" + kPin.toLatin1() + "\n");
}

// The rows leave out the "label" word, which offlineInputs() adds. "out.png" is a placeholder that
// it replaces with a path in the temporary folder.
void TestCliLabel::offlineInputs_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QStringList png{QStringLiteral("--png"), QStringLiteral("out.png")};
    // The empty message is contained in any text, so this row checks the exit status and the file
    // but not standard error.
    QTest::addRow("valid") << (QStringList{"--imei", kImei, "--type", "36"} + png) << 0 << "";
    // Russian when asked for; English, as for every command, by default.
    const QStringList ru{QStringLiteral("--lang"), QStringLiteral("ru")};
    // Only the check digit differs from kImei: 8 brings the Luhn sum to 69, which is not a
    // multiple of 10.
    QTest::addRow("wrong check digit") << (QStringList{"--imei", "356938035643808", "--type", "36"} + png + ru) << 2
                                       << "Неверный IMEI: «356938035643808»";
    QTest::addRow("14 digits") << (QStringList{"--imei", "35693803564380", "--type", "36"} + png + ru) << 2
                               << "Неверный IMEI: «35693803564380»";
    QTest::addRow("16 digits") << (QStringList{"--imei", "3569380356438090", "--type", "36"} + png + ru) << 2
                               << "Неверный IMEI: «3569380356438090»";
    // Still 15 characters long, so a check of the length alone would let it through.
    QTest::addRow("letter") << (QStringList{"--imei", "35693803564380A", "--type", "36"} + png + ru) << 2
                            << "Неверный IMEI: «35693803564380A»";
    QTest::addRow("empty") << (QStringList{"--imei", "", "--type", "36"} + png + ru) << 2 << "Неверный IMEI: «»";
    // No --iccid is given. The "valid" row shows that type 36 does without one, while type 48 must
    // be refused.
    QTest::addRow("empty ICCID 48") << (QStringList{"--imei", kImei, "--type", "48"} + png + ru) << 2
                                    << "Неверный ICCID: «»";
    QTest::addRow("empty ICCID 49 en") << (QStringList{"--imei", kImei, "--type", "49", "--english"} + png) << 2
                                       << "Invalid ICCID: \"\"";
    QTest::addRow("English by default") << (QStringList{"--imei", "35693803564380", "--type", "36"} + png) << 2
                                        << "Invalid IMEI: \"35693803564380\"";
    // IMEI and type are good here, so the refusal has to come from writing the file. The path does
    // not contain "out.png" and is passed on unchanged.
    QTest::addRow("PNG folder missing")
        << QStringList{"--imei", kImei, "--type", "36", "--png", "/nonexistent-dir/x.png"} << 2 << "cannot write";
    QTest::addRow("no output") << QStringList{"--imei", kImei, "--type", "36"} << 2 << "--png";
    QTest::addRow("no type") << (QStringList{"--imei", kImei} + png) << 2 << "--type";
    // The date has the right shape but month 13, so matching the pattern of digits is not enough.
    QTest::addRow("bad date") << (QStringList{"--imei", kImei, "--type", "36", "--date", "2025-13-01"} + png) << 2
                              << "--date";
}

void TestCliLabel::offlineInputs()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QString out = m_dir.filePath(QStringLiteral("out.png"));
    // The rows share one file name. Without this, the file left by the "valid" row would make a
    // later refusal look as if it had written a label.
    QFile::remove(out);
    args.replaceInStrings(QStringLiteral("out.png"), out);
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("label")} + args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
    // Checks both directions: a successful run leaves the file, a refused one leaves none.
    QCOMPARE(QFile::exists(out), exitCode == 0);
}

void TestCliLabel::offlineFiles_data()
{
    QTest::addColumn<QString>("type");
    // Label size at 600 dots per inch, 23.622 pixels per millimetre. For type 36, 685 x 449 pixels
    // is 29 x 19 mm; for type 48, 992 x 331 is 42 x 14 mm.
    QTest::addColumn<QSize>("pixels");
    QTest::addRow("36") << "36" << QSize(685, 449);
    QTest::addRow("50") << "50" << QSize(1134, 685);
    QTest::addRow("48") << "48" << QSize(992, 331);
    QTest::addRow("49") << "49" << QSize(992, 661);
}

// Makes both files in one run and decodes each of them. The PDF is first turned into an image,
// because zbar() is given image files.
void TestCliLabel::offlineFiles()
{
    QFETCH(QString, type);
    QFETCH(QSize, pixels);
    // arg() fills in %1 only; {imei} reaches the program as it stands, and the program has to
    // replace it.
    const QString png = m_dir.filePath(QStringLiteral("label-%1-{imei}.png").arg(type));
    const QString pdf = m_dir.filePath(QStringLiteral("label-%1.pdf").arg(type));
    // The ICCID is passed for all four types, so the ones that demand it get it and the same
    // command line serves every row.
    const TCliResult r = m_cli->run({QStringLiteral("label"), QStringLiteral("--imei"), kImei, QStringLiteral("--iccid"),
                                     QStringLiteral("89701012345678901234"), QStringLiteral("--type"), type,
                                     QStringLiteral("--png"), png, QStringLiteral("--pdf"), pdf, QStringLiteral("--date"),
                                     QStringLiteral("2025-07-30")});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // replace() changes the string in place, so it works on a copy and png keeps the pattern.
    const QString written = QString(png).replace(QStringLiteral("{imei}"), kImei);
    const QImage image(written);
    // A file that is missing or unreadable gives a null image of size 0 x 0 and fails here.
    QCOMPARE(image.size(), pixels);
    // 600 dots per inch divided by 0.0254 m is 23622 dots per metre, rounded.
    QCOMPARE(image.dotsPerMeterX(), 23622);
    QCOMPARE(zbar(written), kImei.toLatin1());
    const QString page = m_dir.filePath(QStringLiteral("page-%1").arg(type));
    // -singlefile keeps pdftoppm from adding a page number, so the result is exactly the page name
    // plus ".png".
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("600"),
                                                            QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, page}),
             0);
    QCOMPARE(zbar(page + QStringLiteral(".png")), kImei.toLatin1());
}

// Without --imei the command has to ask a tracker, and the port does not exist. The small timeout
// scale keeps the wait short.
void TestCliLabel::noTracker()
{
    const QString png = m_dir.filePath(QStringLiteral("none.png"));
    const TCliResult r = m_cli->run({QStringLiteral("label"), QStringLiteral("--port"),
                                     m_dir.filePath(QStringLiteral("no-such-port")), QStringLiteral("--png"), png},
                                    {QStringLiteral("ZARVO_TIMEOUT_SCALE=0.05")});
    // Distinct from status 2, which the offline tests expect for bad input.
    QCOMPARE(r.exitCode, 4);
    QVERIFY(!QFile::exists(png));
}

// Plugging in is imitated with a symbolic link: the program is told one fixed port name, and the
// test points that name at one simulated tracker after the other. Standard output must gain one
// line per tracker.
void TestCliLabel::repeatOnePerTracker()
{
    Simulator sim;
    QList<SimTracker *> trackers;
    // The order matters: the expected output lines and the sizes list below are matched to it by
    // index.
    const QList<QPair<QString, quint8>> units = {{QStringLiteral("490154203237518"), 36},
                                                 {QStringLiteral("356938035643809"), 48}};
    for (const auto &unit : units) {
        SimTracker *t = sim.addTracker(unit.first, unit.second, QStringLiteral("Zarvo"), kPin);
        SimStateValues::install(t);
        trackers << t;
    }
    const QString link = m_dir.filePath(QStringLiteral("label-port"));
    const QString pattern = m_dir.filePath(QStringLiteral("repeat-{imei}.png"));
    // Started directly and not through m_cli->run(), because the program must keep running while
    // the links are changed. It still gets the same environment.
    QProcess p;
    p.setProcessEnvironment(m_cli->environment());
    p.start(CliProcess::program(), {QStringLiteral("label"), QStringLiteral("--repeat"), QStringLiteral("--port"), link,
                                    QStringLiteral("--png"), pattern, QStringLiteral("--quiet")});
    QVERIFY(p.waitForStarted(10000));
    QByteArray out;
    QStringList paths;
    for (int i = 0; i < trackers.size(); ++i) {
        const QString path = sim.startSerial(trackers[i]);
        QVERIFY(!path.isEmpty());
        paths << path;
        QVERIFY(QFile::link(path, link));
        QElapsedTimer clock;
        clock.start();
        // Output accumulates over both trackers, so the wait is for i + 1 line ends in total.
        // After 20 seconds it gives up, and the comparison of lines below reports the failure.
        while (out.count('\n') < i + 1 && clock.elapsed() < 20000) {
            p.waitForReadyRead(100);
            out += p.readAllStandardOutput();
        }
        // Removing the link stands for unplugging. The pause lets the program see the port gone
        // before the next tracker appears under the same name.
        QFile::remove(link);
        QTest::qWait(300);
    }
    p.terminate();
    QVERIFY(p.waitForFinished(10000));
    // Collects what was printed after the last wait, so a surplus line for a tracker would also
    // break the exact comparison.
    out += p.readAllStandardOutput();
    const QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines, (QStringList{units[0].first + QStringLiteral("\tok"), units[1].first + QStringLiteral("\tok")}));
    // Being told to stop is the normal end of a repeat run: status 0 when no unit failed.
    QCOMPARE(p.exitCode(), 0);
    const QList<QSize> sizes = {QSize(685, 449), QSize(992, 331)};
    for (int i = 0; i < units.size(); ++i) {
        const QString file = QString(pattern).replace(QStringLiteral("{imei}"), units[i].first);
        QCOMPARE(QImage(file).size(), sizes[i]);
        QCOMPARE(zbar(file), units[i].first.toLatin1());
    }
    for (const QString &path : paths)
        sim.stopSerial(path);
}

// Two coupling units one after the other; the second withholds its ICCID. Its label must not carry
// the first one's: it fails for want of an ICCID and nothing is written for it.
void TestCliLabel::repeatKeepsNoICCIDOfAnEarlierTracker()
{
    Simulator sim;
    const QStringList imeis = {QStringLiteral("490154203237518"), QStringLiteral("356938035643809")};
    QList<SimTracker *> trackers;
    for (const QString &imei : imeis) {
        SimTracker *t = sim.addTracker(imei, 48, QStringLiteral("Zarvo"), kPin);
        SimStateValues::install(t);
        trackers << t;
    }
    // Set on the second tracker only. The first must deliver its ICCID, or there would be nothing
    // to carry over by mistake.
    trackers[1]->faults().set(SimFault::WithholdParameter, -1, 0, 8);
    const QString link = m_dir.filePath(QStringLiteral("iccid-port"));
    const QString pattern = m_dir.filePath(QStringLiteral("iccid-{imei}.png"));
    QProcess p;
    p.setProcessEnvironment(m_cli->environment());
    p.start(CliProcess::program(), {QStringLiteral("label"), QStringLiteral("--repeat"), QStringLiteral("--port"), link,
                                    QStringLiteral("--png"), pattern, QStringLiteral("--quiet")});
    QVERIFY(p.waitForStarted(10000));
    QByteArray out;
    QStringList paths;
    for (int i = 0; i < trackers.size(); ++i) {
        paths << sim.startSerial(trackers[i]);
        QVERIFY(QFile::link(paths.last(), link));
        QElapsedTimer clock;
        clock.start();
        // A failed unit prints a line too, so counting line ends works for both trackers.
        while (out.count('\n') < i + 1 && clock.elapsed() < 20000) {
            p.waitForReadyRead(100);
            out += p.readAllStandardOutput();
        }
        QFile::remove(link);
        QTest::qWait(300);
    }
    p.terminate();
    QVERIFY(p.waitForFinished(10000));
    out += p.readAllStandardOutput();
    const QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], imeis[0] + QStringLiteral("\tok"));
    // Tab-separated: IMEI, result, reason. Only the start is compared, which leaves the rest of
    // the reason free.
    QVERIFY2(lines[1].startsWith(imeis[1] + QStringLiteral("\tfailed\tInvalid ICCID")), qPrintable(lines[1]));
    // One failed unit is enough for status 1, although the first label was made and the run went
    // on normally.
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(QFile::exists(QString(pattern).replace(QStringLiteral("{imei}"), imeis[0])));
    QVERIFY(!QFile::exists(QString(pattern).replace(QStringLiteral("{imei}"), imeis[1])));
    for (const QString &path : paths)
        sim.stopSerial(path);
}

QTEST_MAIN(TestCliLabel)
#include "TestCliLabel.moc"
