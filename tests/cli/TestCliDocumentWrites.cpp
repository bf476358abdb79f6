// zarvo-cli settings-write --json: a settings document of only some keys written over simulated
// trackers' settings, one on a pseudo-terminal and a fleet behind the relay server on 127.0.0.1.

#include "CliProcess.h"
#include "model/Configuration.h"
#include "model/SettingRecords.h"
#include "model/SettingsHistory.h"
#include "model/SettingsPayload.h"
#include "tools/sim/SimRelayServer.h"
#include "tools/sim/SimSettingsValues.h"
#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <memory>

namespace
{
const QString kPin = QStringLiteral("3690");
const QByteArray kKeyHex = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
constexpr quint8 kType = 36;
constexpr int kFleet = 3;

QString imeiOf(int i)
{
    return QStringLiteral("86753090001%1").arg(i, 4, 10, QLatin1Char('0'));
}

QByteArray document(const QByteArray &settings, int type = kType)
{
    return "{\"format\": \"zarvo-settings\", \"schema_version\": 1, \"device_type\": " +
           QByteArray::number(type) + ", \"settings\": {" + settings + "}}";
}

// The three keys, and the values they give the records' bytes.
const QByteArray kThreeKeys = "\"server2.address\": \"fleet.example.net:5001\", \"track.time_interval\": 45, "
                              "\"power.wake_on_ignition\": true";

QByteArray valueIn(const QByteArray &records, quint16 id, quint16 subid)
{
    for (const TSettingRecord &r : SettingRecords::parse(records).records) {
        if (r.id == id && r.subid == subid)
            return r.value;
    }
    return QByteArray();
}

} // namespace

class TestCliDocumentWrites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void threeKeysChangeThreeSettings();
    void refusedDocumentTouchesNoTracker_data();
    void refusedDocumentTouchesNoTracker();
    void anotherTypesDocumentIsRefused();
    void fleetGetsTheDocument();

private:
    QStringList serial() const { return {QStringLiteral("--port"), m_path}; }
    QStringList relay() const
    {
        return {QStringLiteral("--relay"), QStringLiteral("127.0.0.1:%1").arg(m_relayPort)};
    }
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        return writeFileIn(m_dir.path(), name, bytes);
    }
    // The three settings hold the document's values and every other setting is as it was.
    void checkThreeKeys(SimTracker *tracker, const QByteArray &before);

    QTemporaryDir m_dir;
    std::unique_ptr<CliProcess> m_cli;
    std::unique_ptr<Simulator> m_sim;
    QList<SimTracker *> m_trackers; // the first on the pseudo-terminal, the others behind the relay
    QString m_path;
    quint16 m_relayPort = 0;
};

void TestCliDocumentWrites::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_cli = std::make_unique<CliProcess>(m_dir.path(), "[device]\ndefault_pin=" + kPin.toLatin1() +
                                                           "\nmac_key=" + kKeyHex + "\n");
    const TMacKey key = *Configuration::parseMacKey(QString::fromLatin1(kKeyHex));
    m_sim = std::make_unique<Simulator>();
    for (int i = 0; i <= kFleet; ++i) {
        SimTracker *t = m_sim->addTracker(imeiOf(i), kType, QStringLiteral("bus %1").arg(i), kPin);
        SimStateValues::install(t);
        t->setMacKey(key);
        m_trackers << t;
    }
    m_path = m_sim->startSerial(m_trackers.first());
    QVERIFY(!m_path.isEmpty());
    m_relayPort = m_sim->startRelay(0);
    QVERIFY(m_relayPort);
}

void TestCliDocumentWrites::init()
{
    for (SimTracker *t : m_trackers) {
        t->faults().clearAll();
        t->clearUploads();
        t->clearSettings();
        SimSettingsValues::install(t);
        t->clearRecord();
    }
    QDir(SettingsHistory::standardRoot()).removeRecursively();
}

void TestCliDocumentWrites::checkThreeKeys(SimTracker *tracker, const QByteArray &before)
{
    // What the tracker was sent: the three settings changed, the others as they were.
    const QByteArray sent = tracker->uploaded("SETTINGS");
    QVERIFY(!sent.isEmpty());
    QStringList changed;
    for (const TSettingRecord &r : SettingRecords::parse(sent.mid(SettingsPayload::RecordsOffset)).records) {
        if (r.value != valueIn(before, r.id, r.subid))
            changed << QStringLiteral("%1.%2").arg(r.id).arg(r.subid);
    }
    QCOMPARE(changed, (QStringList{"3001.1", "3101.0", "3201.0"}));
    // What it holds now: the values, with the bytes around them as they were.
    const QByteArray server = tracker->setting(3001, 1);
    QCOMPARE(server.left(31), QByteArray("fleet.example.net:5001").leftJustified(31, '\0'));
    QCOMPARE(server.mid(31), valueIn(before, 3001, 1).mid(31));
    const QByteArray track = tracker->setting(3101, 0);
    QCOMPARE(track.left(2), QByteArray::fromHex("2d00"));
    QCOMPARE(track.mid(2), valueIn(before, 3101, 0).mid(2));
    const QByteArray power = tracker->setting(3201, 0);
    const QByteArray powerBefore = valueIn(before, 3201, 0);
    QCOMPARE(power.at(5), '\1');
    QCOMPARE(power.left(5) + power.mid(6), powerBefore.left(5) + powerBefore.mid(6));
}

// A document of three keys written to the tracker on the pseudo-terminal changes those three
// settings only: in what the tracker was sent and in what it holds afterwards.
void TestCliDocumentWrites::threeKeysChangeThreeSettings()
{
    SimTracker *tracker = m_trackers.first();
    const QByteArray before = tracker->settingsBase();
    const QString doc = writeFile(QStringLiteral("three.json"), document(kThreeKeys));
    const TCliResult r =
        m_cli->run(QStringList{QStringLiteral("settings-write"), QStringLiteral("--json"), doc} + serial());
    QVERIFY2(r.exitCode == 0, r.err.constData());
    checkThreeKeys(tracker, before);
}

void TestCliDocumentWrites::refusedDocumentTouchesNoTracker_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("key");
    QTest::newRow("wrong type") << QByteArray("\"track.time_interval\": true") << "track.time_interval";
    QTest::newRow("out of range") << QByteArray("\"gps_motion.stop_time\": 5") << "gps_motion.stop_time";
    QTest::newRow("unknown key") << QByteArray("\"track.time_intervall\": 5") << "track.time_intervall";
}

// A wrong type, a value out of range, an unknown key: exit 2 with the key named, before any tracker
// is touched.
void TestCliDocumentWrites::refusedDocumentTouchesNoTracker()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, key);
    const QString doc = writeFile(QStringLiteral("refused.json"), document(kThreeKeys + ", " + settings));
    for (const QStringList &target : {serial(), relay() + QStringList{QStringLiteral("--each")}}) {
        const TCliResult r =
            m_cli->run(QStringList{QStringLiteral("settings-write"), QStringLiteral("--json"), doc} + target);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(key.toUtf8() + ": "), r.err.constData());
        for (SimTracker *t : m_trackers) {
            QCOMPARE(t->chunksReceived(), 0);
            QVERIFY(t->uploaded("SETTINGS").isEmpty());
        }
    }
    QCOMPARE(m_sim->relay()->received().size(), 0);
}

// A document of type 40 settings is not written to a type-36 tracker.
void TestCliDocumentWrites::anotherTypesDocumentIsRefused()
{
    const QString doc = writeFile(QStringLiteral("t40.json"), document("\"track.time_interval\": 45", 40));
    const TCliResult r =
        m_cli->run(QStringList{QStringLiteral("settings-write"), QStringLiteral("--json"), doc} + serial());
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains("device type 40"), r.err.constData());
    QCOMPARE(m_trackers.first()->chunksReceived(), 0);
}

// Through the relay server with --each: every tracker of the list gets the three values, and the
// report says so.
void TestCliDocumentWrites::fleetGetsTheDocument()
{
    QList<QByteArray> before;
    for (SimTracker *t : m_trackers)
        before << t->settingsBase();
    const QString doc = writeFile(QStringLiteral("fleet.json"), document(kThreeKeys));
    const QString report = m_dir.filePath(QStringLiteral("report.json"));
    const TCliResult r =
        m_cli->run(QStringList{QStringLiteral("settings-write"), QStringLiteral("--json"), doc,
                               QStringLiteral("--each"), QStringLiteral("--report"), report} +
                   relay());
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QStringList ok;
    for (const QString &line : r.lines()) {
        if (line.section(QLatin1Char('\t'), 1, 1) == QLatin1String("ok"))
            ok << line.section(QLatin1Char('\t'), 0, 0);
    }
    QCOMPARE(ok.size(), m_trackers.size());
    for (int i = 0; i < m_trackers.size(); ++i)
        checkThreeKeys(m_trackers.at(i), before.at(i));
    QFile f(report);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(f.readAll()).array().size(), m_trackers.size());
}

QTEST_GUILESS_MAIN(TestCliDocumentWrites)
#include "TestCliDocumentWrites.moc"
