// zarvo-cli run as a separate process against the simulated tracker, over a pseudo-terminal and
// through the relay server on 127.0.0.1: every command's output and exit status.

#include "CliProcess.h"
#include "cli/StateJson.h"
#include "link/Frame.h"
#include "model/Configuration.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingsPayload.h"
#include "model/StateTable.h"
#include "tools/sim/SimRelayServer.h"
#include "tools/sim/SimSettingsValues.h"
#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"
#include "worker/FileTransfer.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextCodec>
#include <QtTest>

#include <memory>
#include <csignal>

namespace {
const QString kPin = QStringLiteral("3690");
const QByteArray kKeyHex = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
const QString kImei = QStringLiteral("867530900000031");
constexpr quint8 kType = 36;
// These ids can change between the program's read and the comparison, so state() checks their form
// but not their value.
const QSet<int> kChangingValues = {9, 10, 13, 101, 102, 103, 113}; // clock, uptime, position, counters

// Gives the ids the program should print for these groups, in table order, leaving out parameters
// this device type does not have. Tests compare whole lists, so order and duplicates count too.
QList<int> expectedIds(const QList<int> &groups)
{
    QList<int> ids;
    for (int g : groups) {
        // An empty range to begin with: if state_group_rows() leaves both untouched, the loop
        // below does not run and the group adds nothing.
        int first = 0, last = -1;
        state_group_rows(g, &first, &last);
        for (int r = first; r <= last; ++r) {
            if (state_param_available(state_params[r].id, *find_device_profile(kType)))
                ids << state_params[r].id;
        }
    }
    return ids;
}

// An entry without a numeric id becomes 0 and stays in the list, so it breaks the comparison with
// expectedIds() instead of vanishing.
QList<int> idsOf(const QJsonArray &a)
{
    QList<int> ids;
    for (const QJsonValue &v : a)
        ids << v.toObject().value(QStringLiteral("id")).toInt();
    return ids;
}
} // namespace

// One simulated tracker is reachable both through a pseudo-terminal and through the relay for the
// whole run, and each test starts the program anew against it. The tracker keeps a record of the
// frames it received, which the tests read to see what was really sent. init() clears that record
// and undoes faults and PIN changes.
class TestCliTracker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void info_data();
    void info();
    void state_data();
    void state();
    void stateAllGroups();
    void stateWatch();
    void russianNames();
    void quietLeavesStandardErrorEmpty();
    void devices();
    void notReceivedIsNull_data();
    void notReceivedIsNull();
    void devicesWithoutAList_data();
    void devicesWithoutAList();
    void emptyListIsAList();
    void lostTrackerIsSaid_data();
    void lostTrackerIsSaid();
    void outputCheckedBeforeConnecting_data();
    void outputCheckedBeforeConnecting();
    void relayWithoutServerOrEntry_data();
    void relayWithoutServerOrEntry();
    void pin_data();
    void pin();
    void silentTracker_data();
    void silentTracker();
    void portCannotBeOpened();
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void settingsWriteRefusesBadFiles_data();
    void settingsWriteRefusesBadFiles();
    void firmware_data();
    void firmware();
    void firmwareRejected();
    void firmwareFileRefusedBeforeConnecting_data();
    void firmwareFileRefusedBeforeConnecting();
    void interruptCancelsATransfer();
    void interruptCancelsAConnect_data();
    void interruptCancelsAConnect();
    void secondInterruptEndsTheProgram();
    void log_data();
    void log();
    void commands_data();
    void commands();
    void writesNotSentOrRefusedFail_data();
    void writesNotSentOrRefusedFail();
    // Two halves of one table (transfers and reads, then device commands), each a few dozen runs.
    void sameExitCodeInEveryLanguage_data() { languageRows(false); }
    void sameExitCodeInEveryLanguage();
    void sameExitCodeInEveryLanguageForCommands_data() { languageRows(true); }
    // QtTest pairs a test with the data function of the same name plus "_data", so the second half
    // of the table needs a slot of its own. It runs the same body.
    void sameExitCodeInEveryLanguageForCommands() { sameExitCodeInEveryLanguage(); }
    void unusableTimeoutScaleIsRefused_data();
    void unusableTimeoutScaleIsRefused();

private:
    static void languageRows(bool commands);
    QStringList target(bool relay) const;
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    static QByteArray readFile(const QString &path);

    QTemporaryDir m_dir;
    std::unique_ptr<CliProcess> m_cli;
    std::unique_ptr<Simulator> m_sim;
    SimTracker *m_tracker = nullptr;
    // Pseudo-terminal of the tracker, started once and used as --port by target(false).
    QString m_path;
    // Chosen when the relay starts, because initTestCase() asks for port 0. It must be nonzero
    // before target(true) is used.
    quint16 m_relayPort = 0;
    TMacKey m_key;
};

void TestCliTracker::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_cli = std::make_unique<CliProcess>(m_dir.path(),
                                         "[device]\ndefault_pin=" + kPin.toLatin1() + "\nmac_key=" + kKeyHex + "\n");
    m_key = *Configuration::parseMacKey(QString::fromLatin1(kKeyHex));
    m_sim = std::make_unique<Simulator>();
    m_tracker = m_sim->addTracker(kImei, kType, QStringLiteral("Zarvo 36"), kPin);
    SimStateValues::install(m_tracker);
    // The serial port and the relay both stay up between tests, so a program that does not let go
    // of its connection would disturb the tests after it.
    m_path = m_sim->startSerial(m_tracker);
    QVERIFY(!m_path.isEmpty());
    m_relayPort = m_sim->startRelay(0);
    QVERIFY(m_relayPort);
}

// Besides QtTest, sameExitCodeInEveryLanguage() calls this directly between its two runs, so it
// must restore everything a run can change.
void TestCliTracker::init()
{
    // devicesWithoutAList() silences the relay's list. Left that way, later connects through the
    // relay would fail.
    m_sim->relay()->setDeviceListSilent(false);
    m_tracker->faults().clearAll();
    m_tracker->setPin(kPin);
    m_tracker->setMacKey(m_key);
    m_tracker->clearUploads();
    m_tracker->clearRecord();
    // settingsRoundTrip() clears the tracker's settings and writes others, so the known set is
    // installed again each time.
    SimSettingsValues::install(m_tracker);
}

// The arguments that choose the connection, to be added to any command that talks to the tracker.
// The relay form also has to name the tracker, because the server offers a list.
QStringList TestCliTracker::target(bool relay) const
{
    if (relay)
        return {QStringLiteral("--relay"), QStringLiteral("127.0.0.1:%1").arg(m_relayPort), QStringLiteral("--device"), kImei};
    return {QStringLiteral("--port"), m_path};
}

QString TestCliTracker::writeFile(const QString &name, const QByteArray &bytes) const
{
    return writeFileIn(m_dir.path(), name, bytes);
}

QByteArray TestCliTracker::readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing output shows up as a failed
    // comparison in the caller.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestCliTracker::info_data()
{
    QTest::addColumn<bool>("relay");
    QTest::addRow("serial") << false;
    QTest::addRow("relay") << true;
}

void TestCliTracker::info()
{
    QFETCH(bool, relay);
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("info")} + target(relay));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.lines().size(), 1);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(o.value(QStringLiteral("type")).toInt(), int(kType));
    // This is not the name given to addTracker(). That one appears in the relay's list, as
    // devices() checks.
    QCOMPARE(o.value(QStringLiteral("type_name")).toString(), QStringLiteral("ZARVO RX-40"));
    const QJsonArray state = o.value(QStringLiteral("state")).toArray();
    // With info the parameters are those of group 0, under the key "state" of one object, while
    // the state command prints a bare array.
    QCOMPARE(idsOf(state), expectedIds({0}));
    for (const QJsonValue &v : state) {
        // Parameter 5 carries the IMEI, a value known beforehand, so it proves that the values
        // belong to this tracker and not only that the ids are right.
        if (v.toObject().value(QStringLiteral("id")).toInt() == 5) {
            QCOMPARE(v.toObject().value(QStringLiteral("value")).toString(), kImei);
            QCOMPARE(v.toObject().value(QStringLiteral("name")).toString(), state_params[state_param_row(5)].name(1));
        }
    }
    const QString err = QString::fromUtf8(r.err);
    QVERIFY(err.contains(QStringLiteral("Device connected")));
    QVERIFY(err.contains(QStringLiteral("Device disconnected")));
    // The PIN was used to connect, but it must show neither in the messages nor in the result.
    QVERIFY(!err.contains(kPin) && !r.out.contains(kPin.toLatin1()));
}

void TestCliTracker::state_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("relay");
    for (int g : {0, 1, 2, 3, 10, 12})
        QTest::addRow("group %d", g) << g << false;
    QTest::addRow("group 2 through the relay") << 2 << true;
}

void TestCliTracker::state()
{
    QFETCH(int, group);
    QFETCH(bool, relay);
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("state"), QStringLiteral("--group"), QString::number(group)}
                                    + target(relay));
    QCOMPARE(r.exitCode, 0);
    const QJsonArray a = QJsonDocument::fromJson(r.out).array();
    QCOMPARE(idsOf(a), expectedIds({group}));
    // If expectedIds() gave nothing for a group, two empty lists would compare equal and the loop
    // below would check nothing.
    QVERIFY(!a.isEmpty());
    for (const QJsonValue &v : a) {
        const QJsonObject o = v.toObject();
        const int id = o.value(QStringLiteral("id")).toInt();
        const TStateParam &row = state_params[state_param_row(quint16(id))];
        QCOMPARE(o.value(QStringLiteral("type")).toInt(), int(row.type));
        QCOMPARE(o.value(QStringLiteral("name")).toString(), row.name(StateLanguageEnglish));
        const QJsonValue value = o.value(QStringLiteral("value"));
        // The kind of JSON value depends on the parameter's type: text and binary data are
        // strings, numbers are JSON numbers, or null where there is no value to give.
        switch (row.type) {
        case ValueText:
            QVERIFY(value.isString());
            break;
        case ValueBinary:
        case ValueBits64:
            QVERIFY(value.isString());
            // Two hex digits stand for each byte, so a parameter of 4 bytes must give exactly 8
            // characters, leading zeros included.
            QCOMPARE(value.toString().size(), 2 * row.size);
            QCOMPARE(value.toString(), value.toString().toLower());
            break;
        default:
            QVERIFY2(value.isDouble() || value.isNull(), qPrintable(QString::number(id)));
            break;
        }
        // The expected value is made by running the tracker's raw bytes through the same
        // StateJson::value() conversion. This catches a wrong or misplaced value, while the form
        // of the value is checked by the switch above.
        if (!kChangingValues.contains(id))
            QCOMPARE(value, StateJson::value(row.type, m_tracker->value(quint16(id), 0)));
    }
}

void TestCliTracker::stateAllGroups()
{
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("state"), QStringLiteral("--all")} + target(false));
    QCOMPARE(r.exitCode, 0);
    const QList<int> groups = StateJson::groupsOffered(*find_device_profile(kType));
    // Makes sure that the list of groups really holds some beyond the first few. The comparison
    // below takes its expectation from the same list and could not notice a group missing there.
    QVERIFY(groups.contains(4) && groups.contains(12));
    QCOMPARE(idsOf(QJsonDocument::fromJson(r.out).array()), expectedIds(groups));
}

void TestCliTracker::stateWatch()
{
    QElapsedTimer t;
    t.start();
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("state"), QStringLiteral("--watch"), QStringLiteral("3")}
                                    + target(false));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.lines().size(), 3);
    // Three readings have two pauses between them, so at least 2000 ms means about a second from
    // one reading to the next.
    QVERIFY(t.elapsed() >= 2000);
    // No --group was given, and the readings then hold group 0. Each line must parse as an array
    // by itself.
    for (const QString &line : r.lines())
        QCOMPARE(idsOf(QJsonDocument::fromJson(line.toUtf8()).array()), expectedIds({0}));
}

void TestCliTracker::russianNames()
{
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("state"), QStringLiteral("--lang"), QStringLiteral("ru")}
                                    + target(false));
    QCOMPARE(r.exitCode, 0);
    for (const QJsonValue &v : QJsonDocument::fromJson(r.out).array()) {
        const int id = v.toObject().value(QStringLiteral("id")).toInt();
        QCOMPARE(v.toObject().value(QStringLiteral("name")).toString(),
                 state_params[state_param_row(quint16(id))].name(StateLanguageRussian));
    }
    // The language applies to the progress messages on standard error as well as to the parameter
    // names.
    QVERIFY(QString::fromUtf8(r.err).contains(QStringLiteral("Устройство подключено")));
}

void TestCliTracker::quietLeavesStandardErrorEmpty()
{
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("info"), QStringLiteral("--quiet")} + target(false));
    QCOMPARE(r.exitCode, 0);
    // The same command without --quiet reports connecting and disconnecting there, as info()
    // checks, so an empty stream is the work of the option.
    QVERIFY2(r.err.isEmpty(), r.err.constData());
}

void TestCliTracker::devices()
{
    const TCliResult r = m_cli->run({QStringLiteral("devices"), QStringLiteral("--relay"),
                                     QStringLiteral("127.0.0.1:%1").arg(m_relayPort)});
    QCOMPARE(r.exitCode, 0);
    // The whole output is compared: one line for the one tracker, and nothing else on standard
    // output.
    QCOMPARE(r.lines(), QStringList{kImei + QStringLiteral(": Zarvo 36")});
}

void TestCliTracker::notReceivedIsNull_data()
{
    // The last three columns are handed to faults().set() as they are. Each row is aimed at
    // parameter 3: the first picks it by its id in the value column, the others by the place of
    // its answer, number 3.
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("value");
    // Answers 0 and 1 are the PIN and the device type; group 0 starts with ids 2 and 3 (answers 2, 3).
    QTest::addRow("info, withheld") << "info" << int(SimFault::WithholdParameter) << -1 << 0 << 3;
    QTest::addRow("state, refused") << "state" << int(SimFault::RefuseRequest) << 1 << 3 << 0;
    QTest::addRow("state, wrong size") << "state" << int(SimFault::WrongValueSize) << 1 << 3 << 0;
    QTest::addRow("state, another id") << "state" << int(SimFault::WrongParameterId) << 1 << 3 << 0;
}

// A value the tracker did not give is null, never a zero that looks real.
void TestCliTracker::notReceivedIsNull()
{
    QFETCH(QString, command);
    QFETCH(int, fault);
    QFETCH(int, times);
    QFETCH(int, after);
    QFETCH(int, value);
    m_tracker->faults().set(SimFault(fault), times, after, value);
    const TCliResult r = m_cli->run(QStringList{command} + target(false));
    // A parameter that could not be read is not a failure of the command.
    QCOMPARE(r.exitCode, 0);
    const QJsonDocument doc = QJsonDocument::fromJson(r.out);
    // Both commands give the same kind of array, only info wraps it in an object, so the checks
    // below serve both.
    const QJsonArray a = command == QLatin1String("info") ? doc.object().value(QStringLiteral("state")).toArray() : doc.array();
    // The missing parameter must keep its entry in the list, with a null value, instead of being
    // left out.
    QCOMPARE(idsOf(a), expectedIds({0}));
    for (const QJsonValue &v : a) {
        const QJsonObject o = v.toObject();
        const bool missing = o.value(QStringLiteral("id")).toInt() == 3;
        // "received" and a null value have to agree in each entry, so the other parameters must
        // also be shown as received and with a value.
        QCOMPARE(o.value(QStringLiteral("received")).toBool(), !missing);
        QCOMPARE(o.value(QStringLiteral("value")).isNull(), missing);
    }
    const QString err = QString::fromUtf8(r.err);
    QVERIFY2(err.contains(QStringLiteral("Not received from the tracker (null in the output): GSM firmware version (3)")),
             r.err.constData());
}

void TestCliTracker::devicesWithoutAList_data()
{
    QTest::addColumn<QString>("command");
    // Both kinds of server accept the connection but never send a usable list, so the outcome must
    // be the same for both.
    QTest::addColumn<bool>("relayServer"); // false: a server that answers, but is not a relay server
    QTest::addRow("devices, silent relay server") << "devices" << true;
    QTest::addRow("info, silent relay server") << "info" << true;
    QTest::addRow("devices, not a relay server") << "devices" << false;
    QTest::addRow("info, not a relay server") << "info" << false;
}

void TestCliTracker::devicesWithoutAList()
{
    QFETCH(QString, command);
    QFETCH(bool, relayServer);
    quint16 port = m_relayPort;
    QTcpServer *other = nullptr;
    if (relayServer) {
        m_sim->relay()->setDeviceListSilent(true);
    } else {
        // A text protocol's greeting, as a mail or FTP server would send it, and no more.
        m_sim->runInThread([&] {
            other = new QTcpServer;
            other->listen(QHostAddress::LocalHost, 0);
            QObject::connect(other, &QTcpServer::newConnection, other, [other] {
                while (QTcpSocket *s = other->nextPendingConnection())
                    s->write("220 service ready\r\n");
            });
        });
        port = other->serverPort();
    }
    QStringList args{command, QStringLiteral("--relay"), QStringLiteral("127.0.0.1:%1").arg(port)};
    // Only info asks for one tracker. The devices command needs nothing but the server.
    if (command != QLatin1String("devices"))
        args << QStringLiteral("--device") << kImei;
    // The program has to wait out its time limit for the list before it can give up, so the limit
    // is cut to a hundredth.
    const TCliResult r = m_cli->run(args, {QStringLiteral("ZARVO_TIMEOUT_SCALE=0.01")});
    // A QObject with sockets has to be deleted in the thread it lives in, so the deletion goes the
    // same way as the creation.
    if (other)
        m_sim->runInThread([&] { delete other; });
    QCOMPARE(r.exitCode, 4);
    QVERIFY(r.out.isEmpty());
    const QString err = QString::fromUtf8(r.err);
    QVERIFY2(err.contains(QStringLiteral("The device list is not received")), r.err.constData());
    // Not having a list differs from having one without the tracker. "Device not found" would
    // claim the second; emptyListIsAList() covers that case.
    QVERIFY2(!err.contains(QStringLiteral("Device not found")), r.err.constData());
}

// A relay server that lists no tracker has sent a list: devices prints nothing and succeeds, and a
// tracker asked for by name is not found.
void TestCliTracker::emptyListIsAList()
{
    // A simulator of its own, so that emptying the list does not touch the shared relay the other
    // tests connect to.
    Simulator empty;
    const quint16 port = empty.startRelay(0);
    QVERIFY(port);
    empty.relay()->setListEntries({});
    const QString server = QStringLiteral("127.0.0.1:%1").arg(port);
    TCliResult r = m_cli->run({QStringLiteral("devices"), QStringLiteral("--relay"), server});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.isEmpty());
    r = m_cli->run({QStringLiteral("info"), QStringLiteral("--relay"), server, QStringLiteral("--device"), kImei});
    QCOMPARE(r.exitCode, 4);
    QVERIFY2(r.err.contains("Device not found"), r.err.constData());
}

void TestCliTracker::lostTrackerIsSaid_data()
{
    // The name lost.zsf is a placeholder that the test replaces with a path in its temporary
    // folder.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("relay");
    QTest::addColumn<QString>("during");
    // The tracker falls silent at answer 3: the read of parameter 3 after the PIN, the type, id 2.
    QTest::addRow("info") << QStringList{"info"} << false
                          << "The tracker was lost during the reading of state group 0 (Reading parameter GSM "
                             "firmware version)";
    QTest::addRow("info, relay") << QStringList{"info"} << true
                                 << "The tracker was lost during the reading of state group 0 (Reading parameter "
                                    "GSM firmware version)";
    QTest::addRow("settings-read") << QStringList{"settings-read", "lost.zsf"} << false
                                   << "The tracker was lost during the settings download";
}

// With --quiet the one line on standard error says that the tracker was lost, and during what.
void TestCliTracker::lostTrackerIsSaid()
{
    QFETCH(QStringList, args);
    QFETCH(bool, relay);
    QFETCH(QString, during);
    // The replacement works on parts of strings, so the rows without this name pass through
    // unchanged.
    args.replaceInStrings(QStringLiteral("lost.zsf"), m_dir.filePath(QStringLiteral("lost.zsf")));
    // The connect itself gets its answers and only the reading after it is cut off. That is why
    // the exit status below is 1, where silentTracker(), with no answer at all, expects 4.
    m_tracker->faults().set(SimFault::Silence, -1, 3);
    const TCliResult r = m_cli->run(args + target(relay) + QStringList{QStringLiteral("--quiet")},
                                    {QStringLiteral("ZARVO_TIMEOUT_SCALE=0.01")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    const QStringList lines = QString::fromUtf8(r.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Exactly one line, so the ordinary connection messages must be gone while the error still
    // comes through --quiet.
    QCOMPARE(lines.size(), 1);
    // Only the beginning is compared, so the line may go on with further detail after the stated
    // step.
    QVERIFY2(lines.first().startsWith(during), r.err.constData());
}

void TestCliTracker::outputCheckedBeforeConnecting_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addRow("settings-read") << QStringList{"settings-read", "/nonexistent-dir/x.zsf"};
    QTest::addRow("log") << QStringList{"log", "/nonexistent-dir/x.log"};
    // The name contains {imei}, which is not known before connecting, yet the missing folder alone
    // is enough to refuse it.
    QTest::addRow("label, PNG") << QStringList{"label", "--png", "/nonexistent-dir/{imei}.png"};
    // The PNG path is usable and the PDF path is not, so both have to be checked before either
    // file is made.
    QTest::addRow("label, PDF") << QStringList{"label", "--png", "label.png", "--pdf", "/nonexistent-dir/x.pdf"};
    // An existing path that is a folder cannot be written as a file either.
    QTest::addRow("a folder") << QStringList{"settings-read", "."};
}

void TestCliTracker::outputCheckedBeforeConnecting()
{
    QFETCH(QStringList, args);
    args.replaceInStrings(QStringLiteral("label.png"), m_dir.filePath(QStringLiteral("label.png")));
    const TCliResult r = m_cli->run(args + target(false));
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains("cannot write"), r.err.constData());
    QVERIFY2(m_tracker->received().isEmpty(), "the tracker is not touched");
    // In the PDF row the PNG could have been written. It must not exist, because the command was
    // refused as a whole.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("label.png"))));
}

void TestCliTracker::relayWithoutServerOrEntry_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // A port on 127.0.0.1 where nothing listens: the simulator's port number plus one is taken
    // only if the relay happened to get it, so a port is made free for the case.
    QTcpServer closed;
    // Listening on port 0 lets the system choose a free port. Closing the server afterwards leaves
    // a number where a connection is refused.
    closed.listen(QHostAddress::LocalHost, 0);
    const QString nowhere = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    QTest::addRow("devices, no server") << QStringList{"devices", "--relay", nowhere} << QStringLiteral("Can't connect to server");
    QTest::addRow("info, no server") << QStringList{"info", "--relay", nowhere, "--device", kImei}
                                     << QStringLiteral("Can't connect to server");
    QTest::addRow("info, no such entry")
        << QStringList{"info", "--relay", QStringLiteral("127.0.0.1:%1").arg(m_relayPort), "--device", "000000000000000"}
        << QStringLiteral("Device not found");
}

void TestCliTracker::relayWithoutServerOrEntry()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const TCliResult r = m_cli->run(args);
    // No server and no such tracker both count as a failed connection, so they share exit status
    // 4, and the message tells them apart.
    QCOMPARE(r.exitCode, 4);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
}

void TestCliTracker::pin_data()
{
    QTest::addColumn<QByteArray>("config");
    // A dash is used for "unset", since an empty string could not be told from a variable that is
    // set but empty.
    QTest::addColumn<QString>("envPin"); // "-" unset
    QTest::addColumn<bool>("relay");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QByteArray key = "mac_key=" + kKeyHex + "\n";
    const QByteArray good = "[device]\ndefault_pin=" + kPin.toLatin1() + "\n" + key;
    // A well-formed PIN that is not the tracker's, so the refusal comes from the tracker with
    // status 3. The malformed and missing PINs in the later rows give status 2.
    const QByteArray wrong = "[device]\ndefault_pin=9999\n" + key;
    QTest::addRow("wrong PIN from the environment") << good << QStringLiteral("0000") << false << 3
                                                    << QStringLiteral("Incorrect PIN");
    QTest::addRow("wrong PIN through the relay") << good << QStringLiteral("0000") << true << 3
                                                 << QStringLiteral("Incorrect PIN");
    QTest::addRow("wrong configured PIN") << wrong << QStringLiteral("-") << false << 3 << QStringLiteral("Incorrect PIN");
    // The configured PIN is wrong and the one in the environment is right, so the run can succeed
    // only if the environment wins.
    QTest::addRow("the environment comes first") << wrong << kPin << false << 0 << QString();
    QTest::addRow("PIN in the environment not four digits") << good << QStringLiteral("12a") << false << 2
                                                            << QStringLiteral("ZARVO_PIN");
    QTest::addRow("no PIN anywhere") << QByteArray("[device]\n" + key) << QStringLiteral("-") << false << 2
                                     << QStringLiteral("device/default_pin");
}

void TestCliTracker::pin()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, envPin);
    QFETCH(bool, relay);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Each row has its own configuration, so the shared m_cli with its fixed file cannot be used
    // here.
    CliProcess cli(dir.path(), config);
    QStringList env;
    if (envPin != QLatin1String("-"))
        env << QStringLiteral("ZARVO_PIN=") + envPin;
    const TCliResult r = cli.run(QStringList{QStringLiteral("info")} + target(relay), env);
    QCOMPARE(r.exitCode, exitCode);
    // The row that succeeds has an empty message, which any text contains, so this check asks
    // nothing of it.
    QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
    // The messages may say that a PIN is wrong, but must not repeat it, be it the right one, the
    // configured 9999 or the 0000 from the environment.
    QVERIFY(!r.err.contains(kPin.toLatin1()) && !r.err.contains("9999") && !r.err.contains("0000"));
    if (exitCode != 0)
        QVERIFY(r.out.isEmpty());
}

void TestCliTracker::silentTracker_data()
{
    QTest::addColumn<bool>("relay");
    QTest::addRow("serial") << false;
    QTest::addRow("relay") << true;
}

void TestCliTracker::silentTracker()
{
    QFETCH(bool, relay);
    // Called without further arguments, the fault holds from the first answer, so not even the PIN
    // is acknowledged.
    m_tracker->faults().set(SimFault::Silence);
    QElapsedTimer t;
    t.start();
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("info")} + target(relay),
                                    {QStringLiteral("ZARVO_TIMEOUT_SCALE=0.01")});
    QCOMPARE(r.exitCode, 4);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("No answer from device")), r.err.constData());
    // At full length the time-outs of a connect add up to about 35 s, at a hundredth to about 0.35
    // s. The limit of 8 s leaves room for a slow start and still shows that the scale was applied.
    QVERIFY2(t.elapsed() < 8000, "the time-outs were shortened");
}

void TestCliTracker::portCannotBeOpened()
{
    const TCliResult r = m_cli->run({QStringLiteral("info"), QStringLiteral("--port"), m_dir.filePath(QStringLiteral("no-such-tty"))});
    // A port that does not open has the same status as a tracker that does not answer: in both
    // cases no connection came about.
    QCOMPARE(r.exitCode, 4);
    QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("Connection error")), r.err.constData());
}

void TestCliTracker::settingsRoundTrip_data()
{
    QTest::addColumn<bool>("relay");
    QTest::addRow("serial") << false;
    QTest::addRow("relay") << true;
}

// Reads the settings into a file, wipes the tracker, writes the file back and expects the tracker
// as it was. The two halves check each other, with the simulator's own copy as the reference.
void TestCliTracker::settingsRoundTrip()
{
    QFETCH(bool, relay);
    const QByteArray before = m_tracker->settingsBase();
    QVERIFY(before.size() > 1436 * 2); // several blocks either way
    const QString file = m_dir.filePath(QStringLiteral("read.zsf"));
    // The file may remain from the row before. Without this, a read that wrote nothing would pass
    // with the old contents.
    QFile::remove(file);
    TCliResult r = m_cli->run(QStringList{QStringLiteral("settings-read"), file} + target(relay));
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.isEmpty());
    const QByteArray payload = readFile(file);
    QVERIFY(SettingsPayload::hasHeader(payload));
    QVERIFY(PayloadMac::verify(payload, m_key));
    // After the header come the records alone, so the rest of the file must be as long as the
    // tracker's settings.
    QCOMPARE(payload.size() - SettingsPayload::RecordsOffset, before.size());

    // Without the wipe the tracker would hold the right settings already, and a write that changed
    // nothing would pass the last check.
    m_tracker->clearSettings();
    r = m_cli->run(QStringList{QStringLiteral("settings-write"), file} + target(relay));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(m_tracker->uploaded("SETTINGS"), payload);
    QCOMPARE(m_tracker->settingsBase(), before);
}

void TestCliTracker::settingsWriteRefusesBadFiles_data()
{
    QTest::addColumn<QByteArray>("contents");
    QByteArray payload = SettingsPayload::build(m_key, *find_device_profile(kType), SettingsImage::Bytes{});
    QTest::addRow("not a settings file") << QByteArray("a firmware image, or anything else\n");
    QTest::addRow("empty file") << QByteArray();
    QByteArray damaged = payload;
    // Changed after the signature was made, so the header is still right and only the MAC can show
    // the damage.
    damaged[SettingsPayload::RecordsOffset + 6] = 1;
    QTest::addRow("MAC does not match") << damaged;
    // A whole, signed file of a blank image, as settings-template makes: no access PIN.
    QTest::addRow("a template") << payload;
}

void TestCliTracker::settingsWriteRefusesBadFiles()
{
    QFETCH(QByteArray, contents);
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("settings-write"), writeFile(QStringLiteral("bad.zsf"), contents)}
                                    + target(false));
    // Status 2 means that the input was refused. A failure during the transfer itself gives 1, as
    // in firmwareRejected().
    QCOMPARE(r.exitCode, 2);
    QVERIFY(!r.err.isEmpty());
    QVERIFY2(m_tracker->received().isEmpty(), "the tracker is not touched");
}

void TestCliTracker::firmware_data()
{
    QTest::addColumn<bool>("relay");
    QTest::addColumn<int>("size");
    // A chunk carries 485 bytes, so 1000 bytes make 485 + 485 + 30, two full chunks and a short
    // one.
    QTest::addRow("serial, 3 chunks") << false << 1000;
    QTest::addRow("relay, 3 chunks") << true << 1000;
    // 60 KiB is 61440 bytes, or 127 chunks, the last one not full. This takes the chunk count well
    // past the short cases.
    QTest::addRow("serial, 60 KiB") << false << 60 * 1024;
}

void TestCliTracker::firmware()
{
    QFETCH(bool, relay);
    QFETCH(int, size);
    QByteArray image(size, '\0');
    // The bytes run 5, 18, 31 and so on and repeat only after 256. As 485 is no multiple of 256,
    // chunks swapped or sent twice would change the image.
    for (int i = 0; i < size; ++i)
        image[i] = char((i * 13 + 5) & 0xFF);
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("firmware"), writeFile(QStringLiteral("fw.zbf"), image)}
                                    + target(relay));
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(m_tracker->uploaded("FIRMWARE"), image);
    QVERIFY(QString::fromUtf8(r.err).contains(QStringLiteral("Firmware transferred, device disconnected")));
    // The progress must reach its end, not only the transfer.
    QVERIFY(QString::fromUtf8(r.err).contains(QStringLiteral("100%")));
}

void TestCliTracker::firmwareRejected()
{
    m_tracker->faults().set(SimFault::RejectChunk, 1, 0, 2);
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("firmware"),
                                                writeFile(QStringLiteral("fw.zbf"), QByteArray(2000, 'F'))}
                                    + target(false));
    // The file was good and the tracker was reached, so this is status 1 and not the 2 of a
    // refused file. The part already sent must not count as an uploaded image.
    QCOMPARE(r.exitCode, 1);
    QVERIFY(m_tracker->uploaded("FIRMWARE").isEmpty());
    QVERIFY2(!r.err.isEmpty(), "the failure is reported");
}

void TestCliTracker::firmwareFileRefusedBeforeConnecting_data()
{
    QTest::addColumn<qint64>("size"); // -1: no file
    QTest::addColumn<QString>("reason");
    QTest::addRow("missing") << qint64(-1) << QStringLiteral("File not found");
    QTest::addRow("empty") << qint64(0) << QStringLiteral("The firmware file is empty");
    // The limit itself is allowed, so the smallest size to be refused is one byte more.
    QTest::addRow("one byte over the upload limit") << FileTransfer::kMaxUpload + 1
                                                     << QStringLiteral("The firmware file is too large");
}

// The file is checked as the worker would check it, before any tracker is touched.
void TestCliTracker::firmwareFileRefusedBeforeConnecting()
{
    QFETCH(qint64, size);
    QFETCH(QString, reason);
    const QString file = m_dir.filePath(QStringLiteral("refused.zbf"));
    // Gives the "missing" row its missing file, whatever an earlier run left under this name. The
    // other rows make the file anew at the wanted size.
    QFile::remove(file);
    if (size >= 0) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(size)); // sparse: nothing is written
    }
    // The expected reasons are English texts, so the language is fixed here and does not depend on
    // the environment.
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("firmware"), file, QStringLiteral("--lang"),
                                                QStringLiteral("en")} + target(false));
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(QString::fromUtf8(r.err).contains(reason), r.err.constData());
    QVERIFY2(m_tracker->received().isEmpty(), "the tracker is not touched");
    QFile::remove(file);
}

void TestCliTracker::interruptCancelsATransfer()
{
    m_tracker->faults().set(SimFault::SlowAnswer); // 30 ms per answer: 200 chunks take 6 s
    QProcess p;
    p.setProcessEnvironment(m_cli->environment());
    // 485 * 200 is 97000 bytes, exactly 200 full chunks. With slowed answers that leaves plenty of
    // time to interrupt in the middle.
    p.start(CliProcess::program(), QStringList{QStringLiteral("firmware"),
                                               writeFile(QStringLiteral("big.zbf"), QByteArray(485 * 200, 'B'))}
                                       + target(false));
    QVERIFY(p.waitForStarted(10000));
    // Waits until chunks are really arriving, so that the signal hits the transfer and not the
    // start of the program or the connect.
    QTRY_VERIFY_WITH_TIMEOUT(m_tracker->chunksReceived() > 5, 10000);
    QElapsedTimer t;
    t.start();
    p.terminate();
    QVERIFY(p.waitForFinished(10000));
    QVERIFY2(t.elapsed() < 3000, "the transfer stops before its next chunk");
    // The program must catch the signal, clean up and exit by itself. If the signal had killed it,
    // this would be CrashExit.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(m_tracker->uploaded("FIRMWARE").isEmpty());
    // All 200 chunks would mean that the transfer had run to its end in spite of the signal.
    QVERIFY(m_tracker->chunksReceived() < 200);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("Fermware uploading cancelled")), qPrintable(err));
}

void TestCliTracker::interruptCancelsAConnect_data()
{
    QTest::addColumn<bool>("relay");
    QTest::addRow("serial") << false;
    QTest::addRow("relay") << true;
}

void TestCliTracker::interruptCancelsAConnect()
{
    // A silent tracker keeps the connect going (its own time-outs add up to 35 s); one Ctrl+C ends it.
    QFETCH(bool, relay);
    m_tracker->faults().set(SimFault::Silence);
    QProcess p;
    p.setProcessEnvironment(m_cli->environment());
    p.start(CliProcess::program(), QStringList{QStringLiteral("info")} + target(relay));
    QVERIFY(p.waitForStarted(10000));
    // The first frame at the tracker shows that the port or relay session is open and the program
    // now waits for an answer.
    QTRY_VERIFY_WITH_TIMEOUT(!m_tracker->received().isEmpty(), 10000);
    QElapsedTimer t;
    t.start();
    ::kill(pid_t(p.processId()), SIGINT);
    QVERIFY(p.waitForFinished(10000));
    QVERIFY2(t.elapsed() < 5000, "the connect is abandoned, not waited out");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // An interrupted connect gives 1, not the 4 of a connect that failed by itself.
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(p.readAllStandardOutput().isEmpty());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("interrupted")), qPrintable(err));

    // The port or the relay session was let go: the next run connects.
    m_tracker->faults().clearAll();
    // Runs against the same port or relay entry at once, with normal time-outs and no pause for
    // the old connection to fade.
    const TCliResult again = m_cli->run(QStringList{QStringLiteral("info")} + target(relay));
    QCOMPARE(again.exitCode, 0);
}

void TestCliTracker::secondInterruptEndsTheProgram()
{
    // The tracker falls silent in the middle of a watch: the worker waits for its answer (10 s at
    // the longest time-out scale, 100 s), which the first Ctrl+C does not cut short; the second ends
    // the program at once.
    QProcess p;
    p.setProcessEnvironment(m_cli->environment({QStringLiteral("ZARVO_TIMEOUT_SCALE=10")}));
    p.start(CliProcess::program(),
            QStringList{QStringLiteral("state"), QStringLiteral("--watch"), QStringLiteral("600")} + target(false));
    QVERIFY(p.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(p.canReadLine(), 20000); // connected, one group read
    // The number of frames so far is also the number of answers given, so silence set to begin
    // there spares the past answers and hits the next one.
    const int answered = m_tracker->received().size();
    m_tracker->faults().set(SimFault::Silence, -1, answered);
    // One frame more than were answered means that the program has sent a request and is now
    // waiting for a reply that will not come.
    QTRY_VERIFY_WITH_TIMEOUT(m_tracker->received().size() > answered, 10000); // the next read is waiting
    ::kill(pid_t(p.processId()), SIGINT);
    // The program must still be running half a second after the first interrupt, otherwise the
    // second one would have nothing to prove.
    QVERIFY(!p.waitForFinished(500));
    QElapsedTimer t;
    t.start();
    ::kill(pid_t(p.processId()), SIGINT);
    QVERIFY(p.waitForFinished(10000));
    QVERIFY2(t.elapsed() < 5000, "the second interrupt does not wait for the tracker");
    // Even this abrupt end is an exit with a status of the program's own and not a death by the
    // signal.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
}

void TestCliTracker::log_data()
{
    QTest::addColumn<bool>("relay");
    QTest::addRow("serial") << false;
    QTest::addRow("relay") << true;
}

void TestCliTracker::log()
{
    QFETCH(bool, relay);
    QString text;
    // Lines are added until there are 4000 characters, enough for more than one block. Each line
    // carries its number and seven times that number, 2 and 14 for example, so a lost or repeated
    // part would show.
    for (int i = 0; text.size() < 4000; ++i)
        text += QStringLiteral("%1 Событие %2: питание в норме\r\n").arg(i, 5).arg(i * 7);
    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    QVERIFY(codec);
    // The tracker keeps its log in Windows-1251, one byte per character, while the saved file is
    // expected in UTF-8. The comparison therefore covers the conversion, and the line ends with
    // it, which must stay CR LF.
    m_tracker->setLog(codec->fromUnicode(text));
    const QString file = m_dir.filePath(QStringLiteral("tracker.log"));
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("log"), file} + target(relay));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromUtf8(readFile(file)), text);
}

void TestCliTracker::commands_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<int>("exitCode");
    // Tells the two ways a command is carried out apart: some send a device command with this
    // code, others write a setting.
    QTest::addColumn<int>("code"); // the device command sent, -1 for a setting write
    QTest::addRow("photo") << QStringLiteral("photo") << false << 0 << 8;
    QTest::addRow("photo refused") << QStringLiteral("photo") << true << 1 << 8;
    QTest::addRow("open doors") << QStringLiteral("open-doors") << false << 0 << 11;
    QTest::addRow("self-test") << QStringLiteral("self-test") << false << 0 << 35;
    QTest::addRow("restart") << QStringLiteral("restart") << false << 0 << 1;
    QTest::addRow("restart refused") << QStringLiteral("restart") << true << 1 << 1;
    QTest::addRow("factory reset") << QStringLiteral("factory-reset") << false << 0 << 5;
    QTest::addRow("output 1 on") << QStringLiteral("output-1-on") << false << 0 << -1;
    QTest::addRow("odometer reset") << QStringLiteral("reset-odometer") << false << 0 << -1;
}

void TestCliTracker::commands()
{
    QFETCH(QString, name);
    QFETCH(bool, refuse);
    QFETCH(int, exitCode);
    QFETCH(int, code);
    if (refuse)
        m_tracker->faults().set(SimFault::RefuseRequest, 1, 2); // answers 0 and 1: PIN and device type
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("command"), name} + target(false));
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(r.out.isEmpty());
    // The record also holds frames that are not requests, such as the PIN, and these are left out
    // before counting.
    QList<QByteArray> requests;
    for (const QByteArray &f : m_tracker->received()) {
        if (Frame::type(f) == Frame::Request)
            requests << f;
    }
    QCOMPARE(requests.size(), 2); // the device type, then the command or the write
    // For a device command the whole frame must match, so the code and all else in the request are
    // checked. For a setting write only the kind of request is, in byte 7.
    if (code >= 0)
        QCOMPARE(requests.last(), Frame::request(1, uint8_t(code)));
    else
        QCOMPARE(quint8(requests.last().at(7)), quint8(2)); // a setting write
}

void TestCliTracker::writesNotSentOrRefusedFail_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refuse");
    // This separates the two failures: a write held back by the program leaves 0 at the tracker, a
    // write the tracker refused leaves 1.
    QTest::addColumn<int>("writes"); // write requests that reach the tracker
    QTest::addColumn<QString>("reason");
    // Output 3 has no place on this device type: nothing is sent.
    QTest::addRow("output the type lacks") << QStringLiteral("output-3-on") << false << 0
                                           << QStringLiteral("setting 1063 is not on this device type: nothing sent");
    QTest::addRow("output refused") << QStringLiteral("output-1-on") << true << 1
                                    << QStringLiteral("the tracker refused the write of setting 1061");
    QTest::addRow("counter reset refused") << QStringLiteral("reset-odometer") << true << 1
                                           << QStringLiteral("the tracker refused the write of setting 113");
}

void TestCliTracker::writesNotSentOrRefusedFail()
{
    QFETCH(QString, name);
    QFETCH(bool, refuse);
    QFETCH(int, writes);
    QFETCH(QString, reason);
    if (refuse)
        m_tracker->faults().set(SimFault::RefuseRequest, 1, 2); // answers 0 and 1: PIN and device type
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("command"), name} + target(false));
    // Both cases end with status 1, so a script cannot take a write that had no effect for a
    // success.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(QString::fromUtf8(r.err).contains(reason), r.err.constData());
    // Counts requests whose byte 7 is 2, the mark of a setting write. The comparison gives 0 or 1
    // for each frame, and the request for the device type does not count.
    int sent = 0;
    for (const QByteArray &f : m_tracker->received())
        sent += Frame::type(f) == Frame::Request && quint8(f.at(7)) == 2;
    QCOMPARE(sent, writes);
}

// Builds one half of the table, chosen by whether the arguments begin with "command". Five
// exchanges with four rows each and the PIN row make 21 rows for the first half, three exchanges
// make 12 for the second, and each row runs the program twice.
void TestCliTracker::languageRows(bool commands)
{
    // Each command against each fault of the tracker's answers after the PIN and the device type:
    // the outcome, and so the exit status, never depends on the language of the texts.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("fault"); // -1: none; -2: the tracker has another PIN
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("exitCode"); // -1: whatever it is, the same in both languages
    const struct {
        const char *name;
        QStringList args;
        SimFault refusal; // how this exchange's answer is refused
        int value;
        int refusedExit;
    } exchanges[] = {
        // A state parameter the tracker refuses is printed as null; the others as read.
        {"info", {QStringLiteral("info")}, SimFault::RefuseRequest, 0, 0},
        {"settings-read", {QStringLiteral("settings-read"), QStringLiteral("read.zsf")}, SimFault::FileBusy, 1, 1},
        {"settings-write", {QStringLiteral("settings-write"), QStringLiteral("write.zsf")}, SimFault::RejectChunk, 2, 1},
        {"firmware", {QStringLiteral("firmware"), QStringLiteral("fw.zbf")}, SimFault::RejectChunk, 4, 1},
        {"log", {QStringLiteral("log"), QStringLiteral("tracker.log")}, SimFault::FileBusy, 1, 1},
        {"photo", {QStringLiteral("command"), QStringLiteral("photo")}, SimFault::RefuseRequest, 0, 1},
        {"restart", {QStringLiteral("command"), QStringLiteral("restart")}, SimFault::RefuseRequest, 0, 1},
        {"odometer reset", {QStringLiteral("command"), QStringLiteral("reset-odometer")}, SimFault::RefuseRequest, 0, 1},
    };
    for (const auto &e : exchanges) {
        // Skips the exchanges of the other half. Both sides are booleans, so one comparison serves
        // either value of the flag.
        if ((e.args.first() == QLatin1String("command")) != commands)
            continue;
        QTest::addRow("%s", e.name) << e.args << -1 << 0 << 0 << 0;
        // The silence begins after the connect, so it counts as a failed operation with status 1
        // and not as a failed connection.
        QTest::addRow("%s, silence", e.name) << e.args << int(SimFault::Silence) << -1 << 0 << 1;
        QTest::addRow("%s, refused", e.name) << e.args << int(e.refusal) << 1 << e.value << e.refusedExit;
        // After one damaged answer the program may recover or fail, depending on the exchange, so
        // only the agreement of the two languages is asked for.
        QTest::addRow("%s, corrupt CRC", e.name) << e.args << int(SimFault::CorruptCrc) << 1 << 0 << -1;
    }
    // The tracker's PIN is another one.
    if (!commands)
        QTest::addRow("PIN rejected") << QStringList{QStringLiteral("info")} << -2 << 0 << 0 << 3;
}

void TestCliTracker::sameExitCodeInEveryLanguage()
{
    QFETCH(QStringList, args);
    QFETCH(int, fault);
    QFETCH(int, times);
    QFETCH(int, value);
    QFETCH(int, exitCode);
    // The files the commands send, made once.
    const QString settings = m_dir.filePath(QStringLiteral("write.zsf"));
    // The file is read from the tracker by the program itself, before this row's fault is set, and
    // kept for the rows that follow. The settings-read row writes to another name and so leaves it
    // alone.
    if (!QFile::exists(settings))
        QCOMPARE(m_cli->run(QStringList{QStringLiteral("settings-read"), settings} + target(false)).exitCode, 0);
    writeFile(QStringLiteral("fw.zbf"), QByteArray(1000, 'F'));
    for (QString &a : args) {
        // Arguments with a dot are file names and get their place in the temporary folder. Command
        // names such as reset-odometer have none and stay as they are.
        if (a.contains(QLatin1Char('.')))
            a = m_dir.filePath(a);
    }
    int codes[2] = {-1, -1};
    for (int lang = 0; lang < 2; ++lang) {
        // Both languages must start from the same state. A fault that strikes once is used up by
        // the first run, and a write may have changed the settings, so everything is reset and
        // armed again.
        init();
        if (fault >= 0)
            m_tracker->faults().set(SimFault(fault), times, 2, value); // answers 0 and 1: PIN and device type
        if (fault == -2)
            m_tracker->setPin(QStringLiteral("1111"));
        const TCliResult r = m_cli->run(args + target(false) + QStringList{QStringLiteral("--lang"),
                                                                         QLatin1String(lang ? "en" : "ru")},
                                        {QStringLiteral("ZARVO_TIMEOUT_SCALE=0.05")});
        // If the program had not ended by itself, its exit code would say nothing about the
        // language.
        QVERIFY(r.finished);
        codes[lang] = r.exitCode;
    }
    // Index 0 is the Russian run and index 1 the English one. They are compared first, so a
    // difference between them shows even in rows without a fixed status.
    QCOMPARE(codes[1], codes[0]);
    if (exitCode >= 0)
        QCOMPARE(codes[0], exitCode);
}

void TestCliTracker::unusableTimeoutScaleIsRefused_data()
{
    QTest::addColumn<QString>("value");
    // Qt's own conversion to double takes "inf" and "nan" for numbers, so a check that the text
    // parses is not enough to keep these two out.
    QTest::addRow("infinite") << QStringLiteral("inf");
    QTest::addRow("not a number") << QStringLiteral("nan");
    QTest::addRow("zero") << QStringLiteral("0");
}

void TestCliTracker::unusableTimeoutScaleIsRefused()
{
    QFETCH(QString, value);
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("info")} + target(false),
                                    {QStringLiteral("ZARVO_TIMEOUT_SCALE=") + value});
    // The value is refused like any other bad input, with status 2 and before anything is sent,
    // instead of falling back to the normal time-outs.
    QCOMPARE(r.exitCode, 2);
    QVERIFY(m_tracker->received().isEmpty());
}

QTEST_GUILESS_MAIN(TestCliTracker)
#include "TestCliTracker.moc"
