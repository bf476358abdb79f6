// zarvo-cli --each: one command for many simulated trackers behind the relay server on 127.0.0.1,
// run as a separate process; and settings files compared.

#include "CliProcess.h"
#include "model/Configuration.h"
#include "model/SettingFieldTable.h"
#include "model/SettingMap.h"
#include "model/DeviceProfileStore.h"
#include "model/SettingsPayload.h"
#include "tools/sim/SimRelayServer.h"
#include "tools/sim/SimSettingsValues.h"
#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {
// The trackers' PIN and the default_pin of the configuration are the same constant, so no command
// line has to carry a PIN.
const QString kPin = QStringLiteral("3690");
const QByteArray kKeyHex = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
// Tests count lines and results against this number, and some use fixed indexes up to 17, so it
// cannot be lowered freely.
constexpr int kTrackers = 20;
// Silent trackers are given up after 10 s x this.
const QStringList kShortTimeouts = {QStringLiteral("ZARVO_TIMEOUT_SCALE=0.05")};

// The index is padded to four digits, which gives 15 in all: tracker 3 is 867530900000003. The
// padding also makes the order of the texts equal to the order of the indexes, so lists built by
// index can be compared with the sorted ones from linesWith().
QString imeiOf(int i)
{
    return QStringLiteral("86753090000%1").arg(i, 4, 10, QLatin1Char('0'));
}

// The lines of one result kind ("ok", "failed", "skipped"), by tracker.
QStringList linesWith(const TCliResult &r, const QString &result)
{
    // An output line has tab-separated columns: the tracker, its result, then further text. The
    // second column selects the line and the first is returned.
    QStringList out;
    for (const QString &line : r.lines()) {
        if (line.section(QLatin1Char('\t'), 1, 1) == result)
            out << line.section(QLatin1Char('\t'), 0, 0);
    }
    // Trackers are served in parallel and may finish in any order, so the names are sorted before
    // they are compared.
    out.sort();
    return out;
}

// Counts the frames the relay received whose third byte is 16. The size is checked first because a
// shorter frame has no such byte.
int closeNotices(Simulator &sim)
{
    int n = 0;
    for (const QByteArray &f : sim.relay()->received())
        n += f.size() > 2 && quint8(f.at(2)) == 16;
    return n;
}
} // namespace

// Each test gets its own simulator with twenty trackers and a relay, so what they received starts
// out empty and a fault set in one test does not reach the next. The program runs as a real
// process against that relay. The tests then compare three things: the printed lines, the exit
// code, and what the simulated trackers and the relay actually received.
class TestCliFleet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firmwareForEveryTracker();
    void oneFailureStaysOneFailure();
    void filterPicksTheTrackers();
    void filesNamedByDevice();
    void interruptLetsRunningTrackersEndCleanly();
    void nothingToDo_data();
    void nothingToDo();
    void badFileTouchesNoTracker();
    void usageErrors_data();
    void usageErrors();
    void fileNamesAreSafe_data();
    void fileNamesAreSafe();

private:
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    QStringList relay() const { return {QStringLiteral("--relay"), QStringLiteral("127.0.0.1:%1").arg(m_relayPort)}; }
    // The trackers that received anything at all.
    QStringList touched() const;

    QTemporaryDir m_dir;
    std::unique_ptr<CliProcess> m_cli;
    std::unique_ptr<Simulator> m_sim;
    // Renewed whenever m_sim is, in init() and in fileNamesAreSafe(); the pointers must not be
    // used after m_sim was reset.
    QList<SimTracker *> m_trackers;
    // The port that startRelay(0) returned for the current simulator, so it changes from test to
    // test and has to be read through relay().
    quint16 m_relayPort = 0;
    TMacKey m_key;
};

void TestCliFleet::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The configuration stays the same for all tests; the relay's address is not part of it and
    // goes on each command line.
    m_cli = std::make_unique<CliProcess>(m_dir.path(),
                                         "[device]\ndefault_pin=" + kPin.toLatin1() + "\nmac_key=" + kKeyHex + "\n");
    m_key = *Configuration::parseMacKey(QString::fromLatin1(kKeyHex));
}

// Twenty trackers, three of them buses, behind a fresh relay server.
void TestCliFleet::init()
{
    m_sim = std::make_unique<Simulator>();
    m_trackers.clear();
    for (int i = 0; i < kTrackers; ++i) {
        // The kind is the tracker's second text, which filterPicksTheTrackers() matches. Both
        // kinds end in "RX-40", which the report check relies on.
        const QString kind = (i == 3 || i == 11 || i == 17) ? QStringLiteral("Bus RX-40") : QStringLiteral("Truck RX-40");
        SimTracker *t = m_sim->addTracker(imeiOf(i), 36, kind, kPin);
        SimStateValues::install(t);
        SimSettingsValues::install(t);
        // The same key as in the program's configuration, so that both sides agree on the MAC of a
        // settings file.
        t->setMacKey(m_key);
        m_trackers << t;
    }
    m_relayPort = m_sim->startRelay(0);
    QVERIFY(m_relayPort);
}

void TestCliFleet::cleanup()
{
    // Runs after failed tests too, so relay and trackers are gone before init() makes new ones.
    m_sim.reset();
}

QString TestCliFleet::writeFile(const QString &name, const QByteArray &bytes) const
{
    return writeFileIn(m_dir.path(), name, bytes);
}

// Goes through the trackers by index, so the result is in the order of their IMEIs and needs no
// sorting.
QStringList TestCliFleet::touched() const
{
    QStringList out;
    for (SimTracker *t : m_trackers) {
        if (!t->received().isEmpty())
            out << t->imei();
    }
    return out;
}

void TestCliFleet::firmwareForEveryTracker()
{
    // The pattern repeats after 256 bytes, which is not a divisor of the 485-byte chunk, so a
    // chunk that is lost, doubled or in the wrong place changes the content the tracker ends up
    // with.
    QByteArray firmware(3000, '\0');
    for (int i = 0; i < firmware.size(); ++i)
        firmware[i] = char(i * 13);
    const QString report = m_dir.filePath(QStringLiteral("report.json"));
    const TCliResult r = m_cli->run(QStringList{"firmware", writeFile("fw.zbf", firmware), "--each", "--jobs", "4",
                                                "--report", report} + relay());
    QCOMPARE(r.exitCode, 0);
    // One line for each tracker and nothing else on standard output.
    QCOMPARE(r.lines().size(), kTrackers);
    QCOMPARE(linesWith(r, "ok").size(), kTrackers);
    for (SimTracker *t : m_trackers)
        QVERIFY2(t->uploaded("FIRMWARE") == firmware, qPrintable(t->imei()));
    QFile f(report);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QJsonArray entries = QJsonDocument::fromJson(f.readAll()).array();
    // The report has to hold the same number of entries as there are output lines.
    QCOMPARE(entries.size(), kTrackers);
    for (const QJsonValue &v : entries) {
        const QJsonObject o = v.toObject();
        QCOMPARE(o.value("result").toString(), QStringLiteral("ok"));
        QVERIFY(o.value("device").toString().startsWith(QStringLiteral("86753090000")));
        QVERIFY(o.value("second_text").toString().endsWith(QStringLiteral("RX-40")));
        QVERIFY(o.value("seconds").toDouble() > 0);
    }
    // Every connection through the relay ended with its close notice.
    QTRY_COMPARE(m_sim->relaySessions(), 0);
    // At least one notice per tracker; further connections, such as one that asks for the list,
    // may add their own.
    QVERIFY(closeNotices(*m_sim) >= kTrackers);
}

// Every fifth tracker is silent: those four fail with a reason, the sixteen others get the file.
void TestCliFleet::oneFailureStaysOneFailure()
{
    QStringList silent;
    // Gives the indexes 4, 9, 14 and 19, in ascending order, so `silent` can be compared with the
    // sorted failed lines.
    for (int i = 4; i < kTrackers; i += 5) {
        m_trackers[i]->faults().set(SimFault::Silence);
        silent << m_trackers[i]->imei();
    }
    const QByteArray firmware(1000, 'F');
    // With the scale of 0.05 a silent tracker is given up after 0.5 s instead of 10 s.
    const TCliResult r = m_cli->run(QStringList{"firmware", writeFile("fw5.zbf", firmware), "--each"} + relay(),
                                    kShortTimeouts);
    // A single failure is enough for exit code 1, even though the other trackers were served.
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(linesWith(r, "ok").size(), kTrackers - 4);
    QCOMPARE(linesWith(r, "failed"), silent);
    for (const QString &line : r.lines()) {
        // Everything from the third column on is the reason, which must not be empty.
        if (line.section('\t', 1, 1) == QLatin1String("failed"))
            QVERIFY2(!line.section('\t', 2).isEmpty(), qPrintable(line));
    }
    // Holds in both directions: the silent trackers must not have the file, and all others must
    // have it unchanged.
    for (SimTracker *t : m_trackers)
        QCOMPARE(t->uploaded("FIRMWARE") == firmware, !silent.contains(t->imei()));
}

// A filter matching the second text of three trackers: exactly those three receive the settings.
void TestCliFleet::filterPicksTheTrackers()
{
    // Settings of the trackers' type with an access PIN: a blank image, or another type's, is refused.
    QVERIFY(apply_device_profile(36));
    // The profile has to be applied first, since the setting is then looked up and written in this
    // process's own settings, from which build() makes the payload.
    const TSettingFieldRow *pin = setting_field_row("security.access_pin");
    // The length is given explicitly so that the zero byte ending the PIN is part of the value.
    QVERIFY(::write_setting(resolve_setting(pin->id, pin->subid), QByteArray("1234\0", 5)));
    QString error;
    const QByteArray payload = SettingsPayload::build(m_key, &error);
    QVERIFY2(!payload.isEmpty(), qPrintable(error));
    // The filter is written in lower case while the trackers are called "Bus", so the match has to
    // ignore case.
    const TCliResult r =
        m_cli->run(QStringList{"settings-write", writeFile("base.zsf", payload), "--each", "bus"} + relay());
    QCOMPARE(r.exitCode, 0);
    const QStringList buses = {imeiOf(3), imeiOf(11), imeiOf(17)};
    QCOMPARE(linesWith(r, "ok"), buses);
    // Stronger than the printed result: the other seventeen trackers must have received nothing at
    // all, not even a question.
    QCOMPARE(touched(), buses);
    for (SimTracker *t : m_trackers)
        QCOMPARE(!t->uploaded("SETTINGS").isEmpty(), buses.contains(t->imei()));
}

// settings-read writes one file per tracker, named by its entry's first text.
void TestCliFleet::filesNamedByDevice()
{
    // The program replaces {device} with the tracker's first text, here its IMEI. The filter in
    // the command below matches that text too, so one file is expected.
    const QString pattern = m_dir.filePath(QStringLiteral("read-{device}.zsf"));
    const TCliResult r = m_cli->run(QStringList{"settings-read", pattern, "--each", imeiOf(17)} + relay());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(linesWith(r, "ok"), QStringList{imeiOf(17)});
    QFile f(m_dir.filePath(QStringLiteral("read-%1.zsf").arg(imeiOf(17))));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Checks that a settings file was written, not which values it holds.
    QVERIFY(SettingsPayload::hasHeader(f.readAll()));
}

// The first interrupt starts no further tracker; the running ones end their transfer and
// disconnect with the close notice; the rest are reported skipped.
void TestCliFleet::interruptLetsRunningTrackersEndCleanly()
{
    for (SimTracker *t : m_trackers)
        t->faults().set(SimFault::SlowAnswer); // 30 ms per chunk: 100 chunks take 3 s
    // Started by hand because CliProcess::run() returns after the program has ended, and the
    // signal has to arrive in the middle of a transfer.
    QProcess p;
    p.setProcessEnvironment(m_cli->environment());
    // 48500 bytes are 100 chunks of 485, long enough for the interrupt to arrive well before the
    // end.
    p.start(CliProcess::program(), QStringList{"firmware", writeFile("big.zbf", QByteArray(485 * 100, 'B')), "--each",
                                               "--jobs", "2"} + relay());
    QVERIFY(p.waitForStarted(10000));
    // More than three chunks prove that a transfer is under way. Either of the first two trackers
    // will do, since two run at a time and their progress may differ.
    QTRY_VERIFY_WITH_TIMEOUT(m_trackers[0]->chunksReceived() > 3 || m_trackers[1]->chunksReceived() > 3, 20000);
    ::kill(pid_t(p.processId()), SIGINT);
    QVERIFY(p.waitForFinished(20000));
    // The program has to handle the signal and exit by itself; being ended by it would be a crash
    // exit.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    // Filled by hand so that lines() and linesWith() can be used on this output too.
    TCliResult r;
    r.out = p.readAllStandardOutput();
    QCOMPARE(r.lines().size(), kTrackers);
    const QStringList skipped = linesWith(r, "skipped");
    // Two trackers run at a time; the limit leaves room for two more that may have been started
    // before the signal took effect, so at least 16 have to be skipped.
    QVERIFY2(skipped.size() >= kTrackers - 4, qPrintable(QString::fromUtf8(r.out)));
    // Whatever is not reported as skipped counts as started and must have sent its close notice.
    const int started = kTrackers - skipped.size();
    // No tracker that was started is left without its close notice.
    QTRY_COMPARE(m_sim->relaySessions(), 0);
    QVERIFY(closeNotices(*m_sim) >= started);
    for (SimTracker *t : m_trackers) {
        // "Skipped" must mean that the tracker was never contacted.
        if (skipped.contains(t->imei()))
            QVERIFY(t->received().isEmpty());
    }
}

void TestCliFleet::nothingToDo_data()
{
    QTest::addColumn<QStringList>("args");
    // The port is not known yet, because Qt Test calls this function before init() starts the
    // relay. The test puts it in place of %1.
    QTest::addRow("no tracker matches") << QStringList{"info", "--each", "nothing-like-this", "--relay", "127.0.0.1:%1"};
    QTest::addRow("relay unreachable") << QStringList{"info", "--each", "--relay", "127.0.0.1:1"};
}

void TestCliFleet::nothingToDo()
{
    QFETCH(QStringList, args);
    args.replaceInStrings(QStringLiteral("%1"), QString::number(m_relayPort));
    const TCliResult r = m_cli->run(args, kShortTimeouts);
    // Exit code 4 stands for finding no tracker to work on and is kept apart from 1 for failed
    // trackers and 2 for wrong usage.
    QCOMPARE(r.exitCode, 4);
    QVERIFY(r.out.isEmpty());
    QVERIFY(!r.err.isEmpty());
    QCOMPARE(touched(), QStringList());
}

// The file is checked once, before any tracker is touched.
void TestCliFleet::badFileTouchesNoTracker()
{
    const TCliResult r = m_cli->run(QStringList{"settings-write", writeFile("not-settings.zsf", "hello"), "--each"} + relay());
    // A wrong file counts as a usage error, so the code is 2 and not the 1 of trackers that
    // failed.
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(touched(), QStringList());
    QCOMPARE(m_sim->relay()->received().size(), 0); // not even the list was asked for
}

// The host "h" is never meant to be reached: an unreachable relay would end with 4, so the
// expected 2 shows that the command line was refused before any connection.
void TestCliFleet::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addRow("without relay") << QStringList{"info", "--each"};
    QTest::addRow("with device") << QStringList{"info", "--each", "--relay", "h", "--device", "x"};
    QTest::addRow("offline command") << QStringList{"qr", "A", "--each", "--relay", "h"};
    QTest::addRow("command list") << QStringList{"command", "--list", "--each", "--relay", "h"};
    // With one fixed name, all trackers would have to share a single file; the same goes for the
    // log below.
    QTest::addRow("file without {device}") << QStringList{"settings-read", "one.zsf", "--each", "--relay", "h"};
    QTest::addRow("log without {device}") << QStringList{"log", "one.log", "--each", "--relay", "h"};
    QTest::addRow("jobs 0") << QStringList{"info", "--each", "--jobs", "0", "--relay", "h"};
    QTest::addRow("jobs 17") << QStringList{"info", "--each", "--jobs", "17", "--relay", "h"};
    QTest::addRow("jobs without each") << QStringList{"info", "--jobs", "2", "--relay", "h", "--device", "x"};
    QTest::addRow("report without each") << QStringList{"info", "--report", "r.json", "--port", "x"};
    QTest::addRow("watch") << QStringList{"state", "--watch", "5", "--each", "--relay", "h"};
}

void TestCliFleet::usageErrors()
{
    QFETCH(QStringList, args);
    const TCliResult r = m_cli->run(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(!r.err.isEmpty());
}

// Slashes become underscores, so "../a/b" turns into ".._a_b", where the dots no longer lead
// anywhere. A text of just ".." has its dots replaced as well and gives "__".
void TestCliFleet::fileNamesAreSafe_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("file");
    QTest::addRow("digits") << imeiOf(1) << QStringLiteral("log-%1.log").arg(imeiOf(1));
    QTest::addRow("slash and dots") << QStringLiteral("../a/b") << QStringLiteral("log-.._a_b.log");
    QTest::addRow("dot-dot alone") << QStringLiteral("..") << QStringLiteral("log-__.log");
}

// A first text that is not a plain name cannot lead the file outside its folder.
void TestCliFleet::fileNamesAreSafe()
{
    QFETCH(QString, first);
    QFETCH(QString, file);
    // The twenty trackers from init() are not wanted here; their simulator is ended before one
    // with a single, oddly named tracker takes its place.
    m_sim.reset();
    m_sim = std::make_unique<Simulator>();
    SimTracker *t = m_sim->addTracker(first, 36, QStringLiteral("Truck"), kPin);
    SimStateValues::install(t);
    t->setLog("log text");
    m_trackers = {t};
    m_relayPort = m_sim->startRelay(0);
    // A folder of its own, so that the listing below shows the files of this run and no others.
    QTemporaryDir out;
    const TCliResult r = m_cli->run(QStringList{"log", out.filePath(QStringLiteral("log-{device}.log")), "--each"} + relay());
    QCOMPARE(r.exitCode, 0);
    // The exact list is compared: a file written elsewhere would be missing here, and an
    // additional one would show.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{file});
}

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestCliFleet)
#include "TestCliFleet.moc"
