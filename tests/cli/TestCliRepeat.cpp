// Production mode: zarvo-cli --repeat on a port that is a symbolic link, pointed at one simulated
// tracker's pseudo-terminal after another ("plugged in"), and removed in between ("unplugged").

#include "CliProcess.h"
#include "model/Configuration.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingsPayload.h"
#include "tools/sim/SimSettingsValues.h"
#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QtTest>

#include <memory>

namespace {
// Goes into the program's configuration as default_pin and onto each simulated tracker, so a
// connect succeeds unless a test changes the PIN on the tracker's side.
const QString kPin = QStringLiteral("3690");
// Written as text into the configuration and, parsed, kept in m_key. The files the tests build are
// signed with m_key, so both must come from this one constant or the MAC would not match.
const QByteArray kKeyHex = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
constexpr quint8 kType = 36;
} // namespace

// One simulator with three trackers serves the whole class, while each test starts its own
// zarvo-cli process. Tests may leave faults, PINs and records behind, because init() puts them
// back before the next test or data row.
class TestCliRepeat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void settingsOneAfterAnother_data();
    void settingsOneAfterAnother();
    void documentOneAfterAnother();
    void firmwareWithARejectingTracker();
    void interruptedWhileWaiting();
    void refusedFileStopsAtOnce();
    void anotherTypesFileStopsTheLine();
    void connectFailureIsTheReason_data();
    void connectFailureIsTheReason();

private:
    SimTracker *tracker(int i) const { return m_trackers[i]; }
    void plug(int i);
    void unplug();
    bool waitForLines(QProcess &p, int count, int timeoutMs = 20000);
    void start(QProcess &p, const QStringList &args);
    QStringList lines() const;

    QTemporaryDir m_dir;
    std::unique_ptr<CliProcess> m_cli;
    std::unique_ptr<Simulator> m_sim;
    QList<SimTracker *> m_trackers;
    // Pseudo-terminals started and not yet stopped, the newest last. It holds two entries when one
    // tracker replaces another without an unplug() in between.
    QStringList m_paths;
    // The path given to the program as --port. It does not exist while no tracker is plugged in.
    QString m_link;
    // Standard output gathered since init(). Reading from QProcess takes the bytes away, so they
    // are kept here for lines() to split again on each call.
    QByteArray m_out;
    TMacKey m_key;
};

void TestCliRepeat::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_cli = std::make_unique<CliProcess>(m_dir.path(),
                                         "[device]\ndefault_pin=" + kPin.toLatin1() + "\nmac_key=" + kKeyHex + "\n");
    // The dereference needs a key text that parses. A malformed kKeyHex would leave nothing to
    // dereference.
    m_key = *Configuration::parseMacKey(QString::fromLatin1(kKeyHex));
    m_sim = std::make_unique<Simulator>();
    // The IMEIs must differ, because the tests tell from the IMEI in an output line which tracker
    // it belongs to.
    for (const char *imei : {"867530900000101", "867530900000102", "867530900000103"}) {
        SimTracker *t = m_sim->addTracker(QString::fromLatin1(imei), kType, QStringLiteral("Zarvo 36"), kPin);
        SimStateValues::install(t);
        m_trackers << t;
    }
    m_link = m_dir.filePath(QStringLiteral("tracker-port"));
}

void TestCliRepeat::init()
{
    // QtTest calls init() before each data row as well as before each test, so a fault set or an
    // upload made in one row does not reach the next.
    for (SimTracker *t : m_trackers) {
        t->faults().clearAll();
        t->setPin(kPin);
        t->setMacKey(m_key);
        t->clearUploads();
        t->clearRecord();
        SimSettingsValues::install(t);
    }
    // A test that stopped at a failed check may not have reached its unplug(). Without this the
    // next one would begin with a port already present.
    QFile::remove(m_link);
    m_out.clear();
}

// Starts a new pseudo-terminal for tracker i and points the link at it. The path is remembered so
// that unplug() can stop the same terminal later.
void TestCliRepeat::plug(int i)
{
    const QString path = m_sim->startSerial(tracker(i));
    QVERIFY(!path.isEmpty());
    m_paths << path;
    // A new link replaces the old in one step, as a device node appears.
    const QString tmp = m_link + QStringLiteral(".new");
    // A temporary link left from an earlier call would make QFile::link() fail, as it does not
    // replace an existing name.
    QFile::remove(tmp);
    QVERIFY(QFile::link(path, tmp));
    // POSIX rename() replaces an existing link, whereas QFile::rename() refuses when the target
    // exists. The "replaced at once" row depends on this, since its first link is still there.
    QVERIFY(::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(m_link).constData()) == 0);
}

// The link goes first, so the path is gone before the terminal behind it closes. The newest
// terminal is the one stopped, and with none running only the link is removed.
void TestCliRepeat::unplug()
{
    QFile::remove(m_link);
    if (!m_paths.isEmpty())
        m_sim->stopSerial(m_paths.takeLast());
}

void TestCliRepeat::start(QProcess &p, const QStringList &args)
{
    p.setProcessEnvironment(m_cli->environment());
    p.start(CliProcess::program(), args);
    QVERIFY(p.waitForStarted(10000));
}

// Here count is the total since init(), not the number of new lines, so tests pass i + 1 for
// tracker i. Each wait lasts at most 100 ms, so that the deadline is looked at again between them.
bool TestCliRepeat::waitForLines(QProcess &p, int count, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (lines().size() < count && t.elapsed() < timeoutMs) {
        p.waitForReadyRead(100);
        m_out += p.readAllStandardOutput();
    }
    return lines().size() >= count;
}

QStringList TestCliRepeat::lines() const
{
    QStringList l = QString::fromUtf8(m_out).split(QLatin1Char('\n'));
    // Text ending in a newline leaves an empty last piece: "a\nb\n" splits into "a", "b" and "".
    // Removing empty strings leaves the two real lines.
    l.removeAll(QString());
    return l;
}

void TestCliRepeat::settingsOneAfterAnother_data()
{
    QTest::addColumn<int>("gapMs"); // time without a tracker between two
    QTest::addRow("unplugged for a while") << 400;
    // With no gap the link passes straight from one terminal to the next, and the program has to
    // notice another tracker although the path never stays missing.
    QTest::addRow("replaced at once") << 0;
}

void TestCliRepeat::settingsOneAfterAnother()
{
    QFETCH(int, gapMs);
    SettingsImage::Bytes image{};
    // Neighbouring bytes differ: 3, 10, 17 and so on, up to 255 at index 36, then 6 at index 37
    // where the value wraps. A shifted or repeated part would therefore show in the comparison.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = quint8(i * 7 + 3);
    const QByteArray payload = SettingsPayload::build(m_key, *find_device_profile(kType), image);
    const QString file = m_dir.filePath(QStringLiteral("production.zsf"));
    {
        // The block ends the life of the QFile, which flushes and closes it before the program
        // reads the file.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(payload);
    }

    QProcess p;
    start(p, {QStringLiteral("settings-write"), file, QStringLiteral("--repeat"), QStringLiteral("--port"), m_link});
    QTest::qWait(300); // waiting for the first tracker
    QVERIFY(m_out.isEmpty());
    for (int i = 0; i < 2; ++i) {
        plug(i);
        QVERIFY2(waitForLines(p, i + 1), p.readAllStandardError().constData());
        QCOMPARE(lines().at(i), tracker(i)->imei() + QStringLiteral("\tok"));
        QCOMPARE(tracker(i)->uploaded("SETTINGS"), payload);
        if (gapMs > 0) {
            unplug();
            QTest::qWait(gapMs);
        }
    }
    p.terminate(); // SIGTERM: finish cleanly
    QVERIFY(p.waitForFinished(10000));
    // Takes in what was printed after the last wait, so that a surplus line would break the count
    // of two below.
    m_out += p.readAllStandardOutput();
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(lines().size(), 2);
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("2 ok, 0 failed")));
    // In the row without a gap both terminals still run and this loops twice. In the other row the
    // list is already empty.
    while (!m_paths.isEmpty())
        unplug();
}

// A settings document (--json) in production: its value written over each tracker's own settings.
void TestCliRepeat::documentOneAfterAnother()
{
    const QString doc = m_dir.filePath(QStringLiteral("production.json"));
    {
        QFile f(doc);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"format": "zarvo-settings", "device_type": 36, "settings": {"track.time_interval": 45}})");
    }
    QProcess p;
    start(p, {QStringLiteral("settings-write"), QStringLiteral("--json"), doc, QStringLiteral("--repeat"),
              QStringLiteral("--port"), m_link});
    QTest::qWait(300); // waiting for the first tracker
    for (int i = 0; i < 2; ++i) {
        // Taken before plug(), since the program may start writing as soon as the link appears.
        const QByteArray before = tracker(i)->setting(3101, 0);
        plug(i);
        QVERIFY2(waitForLines(p, i + 1), p.readAllStandardError().constData());
        QCOMPARE(lines().at(i), tracker(i)->imei() + QStringLiteral("\tok"));
        // 45 is 0x2d, stored low byte first as 2d 00. Only these two bytes may change; the rest of
        // the setting must still be the tracker's own.
        QCOMPARE(tracker(i)->setting(3101, 0), QByteArray::fromHex("2d00") + before.mid(2));
        unplug();
        QTest::qWait(400); // unplugged for a while, so that the next tracker is seen as a new one
    }
    p.terminate();
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
}

void TestCliRepeat::firmwareWithARejectingTracker()
{
    const QByteArray image(3000, 'Z');
    const QString file = m_dir.filePath(QStringLiteral("fw.zbf"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(image);
    }
    // Only the middle tracker gets the fault, so the success after it shows that a failed tracker
    // does not end the run.
    tracker(1)->faults().set(SimFault::RejectChunk, 1, 0, 3);
    QProcess p;
    start(p, {QStringLiteral("firmware"), file, QStringLiteral("--repeat"), QStringLiteral("--port"), m_link,
              QStringLiteral("--quiet")});
    for (int i = 0; i < 3; ++i) {
        plug(i);
        QVERIFY2(waitForLines(p, i + 1), p.readAllStandardError().constData());
        unplug();
        QTest::qWait(200);
    }
    QCOMPARE(lines().at(0), tracker(0)->imei() + QStringLiteral("\tok"));
    // The check stops at the tab before the reason, leaving the wording of the reason open.
    QVERIFY(lines().at(1).startsWith(tracker(1)->imei() + QStringLiteral("\tfailed\t")));
    QCOMPARE(lines().at(2), tracker(2)->imei() + QStringLiteral("\tok"));
    QCOMPARE(tracker(0)->uploaded("FIRMWARE"), image);
    QVERIFY(tracker(1)->uploaded("FIRMWARE").isEmpty());
    QCOMPARE(tracker(2)->uploaded("FIRMWARE"), image);
    p.terminate();
    QVERIFY(p.waitForFinished(10000));
    // One failure among the three is enough for exit status 1, even though the last tracker
    // succeeded.
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("3 tracker(s): 2 ok, 1 failed")));
}

void TestCliRepeat::interruptedWhileWaiting()
{
    QProcess p;
    // The configuration file merely serves as a file that exists. No tracker is plugged in here,
    // so it is never sent.
    start(p, {QStringLiteral("firmware"), m_cli->configFile(), QStringLiteral("--repeat"), QStringLiteral("--port"),
              m_link});
    // Waiting for a tracker, with its interrupt handlers in place (a sanitizer build starts slowly).
    QByteArray err;
    // The text may arrive in pieces, so each retry adds to err and searches the whole of it. A
    // SIGTERM sent before the handlers are in place would kill the process, and exitStatus() would
    // not be NormalExit.
    QTRY_VERIFY_WITH_TIMEOUT((err += p.readAllStandardError()).contains("Waiting for a tracker on"), 10000);
    p.terminate();
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().isEmpty());
}

void TestCliRepeat::refusedFileStopsAtOnce()
{
    const QString file = m_dir.filePath(QStringLiteral("not-settings.zsf"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("plain text\n");
    }
    // The tracker is present before the program starts, so an empty record shows that the file
    // itself was refused and not that there was nobody to talk to.
    plug(0);
    const TCliResult r = m_cli->run({QStringLiteral("settings-write"), file, QStringLiteral("--repeat"),
                                     QStringLiteral("--port"), m_link});
    QCOMPARE(r.exitCode, 2);
    QVERIFY(tracker(0)->received().isEmpty());
    unplug();
}

// A file of another device type reaches no tracker of the line: the first refuses it, nothing is
// written, and the run ends there.
void TestCliRepeat::anotherTypesFileStopsTheLine()
{
    SettingsImage::Bytes image{};
    image.fill(0x31); // an access PIN among the rest
    const QString file = m_dir.filePath(QStringLiteral("type40.zsf"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Signed with the right key, so the device type is the only thing left to refuse.
        f.write(SettingsPayload::build(m_key, *find_device_profile(40), image));
    }
    const QByteArray before = tracker(0)->settingsBase();
    plug(0);
    const TCliResult r = m_cli->run({QStringLiteral("settings-write"), file, QStringLiteral("--repeat"),
                                     QStringLiteral("--port"), m_link});
    QCOMPARE(r.exitCode, 1);
    // There is no terminate() here: run() returns because the program ends by itself after the
    // first failed line.
    QCOMPARE(r.lines().size(), 1);
    QVERIFY2(r.lines().first().startsWith(tracker(0)->imei() + QStringLiteral("\tfailed\t")) &&
                 r.lines().first().contains(QStringLiteral("device type 40")),
             qPrintable(r.lines().first()));
    QCOMPARE(tracker(0)->chunksReceived(), 0);
    QCOMPARE(tracker(0)->settingsBase(), before);
    unplug();
}

void TestCliRepeat::connectFailureIsTheReason_data()
{
    QTest::addColumn<bool>("silent"); // else the tracker has another PIN
    QTest::addColumn<QString>("reason");
    QTest::addRow("another PIN") << false << QStringLiteral("Incorrect PIN");
    QTest::addRow("no answer to the PIN") << true << QStringLiteral("No answer from device");
}

// A tracker that cannot be connected: its line gives the reason itself, not the general
// authorization error that follows it.
void TestCliRepeat::connectFailureIsTheReason()
{
    QFETCH(bool, silent);
    QFETCH(QString, reason);
    const QString file = writeFileIn(m_dir.path(), QStringLiteral("fw-pin.zbf"), QByteArray(1000, 'P'));
    if (silent)
        tracker(0)->faults().set(SimFault::Silence);
    else
        tracker(0)->setPin(QStringLiteral("1111"));
    QProcess p;
    // The start() helper is not used because this process needs an extra variable. The scale
    // shortens the wait for the silent tracker to a twentieth.
    p.setProcessEnvironment(m_cli->environment({QStringLiteral("ZARVO_TIMEOUT_SCALE=0.05")}));
    p.start(CliProcess::program(), {QStringLiteral("firmware"), file, QStringLiteral("--repeat"),
                                    QStringLiteral("--port"), m_link, QStringLiteral("--quiet")});
    QVERIFY(p.waitForStarted(10000));
    plug(0);
    QVERIFY2(waitForLines(p, 1), p.readAllStandardError().constData());
    unplug();
    p.terminate();
    QVERIFY(p.waitForFinished(10000));
    // The dash stands where the IMEI would be, as no connection was made to read it. Comparing the
    // whole list also rules out a second line.
    QCOMPARE(lines(), QStringList{QStringLiteral("-\tfailed\t") + reason});
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(tracker(0)->uploaded("FIRMWARE").isEmpty());
}

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestCliRepeat)
#include "TestCliRepeat.moc"
