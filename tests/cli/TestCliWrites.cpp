// Settings writes of zarvo-cli that never lose a configuration, against the simulated tracker: the
// file is written over the tracker's settings, another type's file is refused, the write is read
// back, the settings before it are kept and can be written back, and a dry run writes nothing.

#include "CliProcess.h"
#include "model/Configuration.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingFieldTable.h"
#include "model/SettingMap.h"
#include "model/SettingRecords.h"
#include "model/SettingsHistory.h"
#include "model/SettingsPayload.h"
#include "tools/sim/SimSettingsValues.h"
#include "tools/sim/SimStateValues.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{
const QString kPin = QStringLiteral("3690");
const QByteArray kKeyHex = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
const QString kImei = QStringLiteral("867530900000072");
constexpr quint8 kType = 36;
constexpr quint8 kOtherType = 40;
const char *const kEdited = "track.time_interval";

// A field's place in the settings image, for a device type.
struct TFieldPlace {
    TNamedField field;
    TSettingPlace place;
};

TFieldPlace placeOf(const char *key, quint8 type)
{
    const TNamedField f = find_setting_field(QString::fromLatin1(key), *find_device_profile(type));
    return {f, resolve_setting(f.id, f.subid, *find_device_profile(type))};
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray recordsOf(const QByteArray &payload)
{
    return payload.mid(SettingsPayload::RecordsOffset);
}
} // namespace

class TestCliWrites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void fileIsWrittenOverTheTrackersSettings_data();
    void fileIsWrittenOverTheTrackersSettings();
    void anotherTypesFileIsRefused();
    void anotherTypesFileWhenAllowed();
    void differenceAfterTheWriteFails_data();
    void differenceAfterTheWriteFails();
    void historyKeepsAndRestores();
    void restoreOfAnUnknownEntry();
    void dryRunWritesNothing();
    void lostMidUploadSaysHowToRestore();

private:
    QStringList target(bool relay) const;
    // The tracker's settings as a settings file of `type`, with `edit` applied to its image.
    QByteArray trackerFile(quint8 type, const std::function<void(SettingsImage::Bytes &)> &edit = {}) const;
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    // The file with the edited field set to `value` (a 16-bit number).
    QByteArray editedFile(quint8 type, quint16 value) const;
    quint16 trackerValue(const char *key) const;
    TCliResult runLost(const QStringList &args);

    QTemporaryDir m_dir;
    std::unique_ptr<CliProcess> m_cli;
    std::unique_ptr<Simulator> m_sim;
    SimTracker *m_tracker = nullptr;
    QString m_path;
    quint16 m_relayPort = 0;
    TMacKey m_key;
    QByteArray m_factoryBase; // the simulator's settings of this type
};

void TestCliWrites::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_cli = std::make_unique<CliProcess>(m_dir.path(), "[device]\ndefault_pin=" + kPin.toLatin1() +
                                                           "\nmac_key=" + kKeyHex + "\n");
    m_key = *Configuration::parseMacKey(QString::fromLatin1(kKeyHex));
    m_sim = std::make_unique<Simulator>();
    m_tracker = m_sim->addTracker(kImei, kType, QStringLiteral("Zarvo 36"), kPin);
    SimStateValues::install(m_tracker);
    m_path = m_sim->startSerial(m_tracker);
    QVERIFY(!m_path.isEmpty());
    m_relayPort = m_sim->startRelay(0);
    QVERIFY(m_relayPort);
    m_tracker->setMacKey(m_key);
    SimSettingsValues::install(m_tracker);
    m_factoryBase = m_tracker->settingsBase();
    // The edited field is on both types, with a value other than the ones the tests write.
    QVERIFY(placeOf(kEdited, kType).place.inSettingsImage());
    QVERIFY(placeOf(kEdited, kOtherType).place.inSettingsImage());
}

void TestCliWrites::init()
{
    m_tracker->faults().clearAll();
    m_tracker->clearUploads();
    m_tracker->clearSettings();
    SimSettingsValues::install(m_tracker);
    m_tracker->clearRecord();
    QDir(SettingsHistory::standardRoot()).removeRecursively();
}

QStringList TestCliWrites::target(bool relay) const
{
    if (relay)
        return {QStringLiteral("--relay"), QStringLiteral("127.0.0.1:%1").arg(m_relayPort),
                QStringLiteral("--device"), kImei};
    return {QStringLiteral("--port"), m_path};
}

QByteArray TestCliWrites::trackerFile(quint8 type,
                                      const std::function<void(SettingsImage::Bytes &)> &edit) const
{
    const TDeviceProfile &profile = *find_device_profile(type);
    SettingsImage::Bytes image{};
    SettingRecords::applyTo(image, m_tracker->settingsBase(), profile, ERecordSource::SettingsBase);
    if (edit)
        edit(image);
    return SettingsPayload::build(m_key, profile, image);
}

QByteArray TestCliWrites::editedFile(quint8 type, quint16 value) const
{
    return trackerFile(type, [type, value](SettingsImage::Bytes &image) {
        const TFieldPlace p = placeOf(kEdited, type);
        const int at = p.place.offset + p.field.row->byte;
        image[size_t(at)] = quint8(value & 0xFF);
        image[size_t(at + 1)] = quint8(value >> 8);
    });
}

quint16 TestCliWrites::trackerValue(const char *key) const
{
    const TFieldPlace p = placeOf(key, kType);
    const QByteArray v = m_tracker->setting(p.field.id, p.field.subid).mid(p.field.row->byte, 2);
    return v.size() == 2 ? quint16(quint8(v[0]) | (quint8(v[1]) << 8)) : 0;
}

QString TestCliWrites::writeFile(const QString &name, const QByteArray &bytes) const
{
    return writeFileIn(m_dir.path(), name, bytes);
}

void TestCliWrites::fileIsWrittenOverTheTrackersSettings_data()
{
    QTest::addColumn<bool>("relay");
    QTest::addRow("serial") << false;
    QTest::addRow("relay") << true;
}

// A file that lacks settings (an older program's, a hand-cut one) leaves the tracker's values of
// those settings as they were, instead of zeroing them.
void TestCliWrites::fileIsWrittenOverTheTrackersSettings()
{
    QFETCH(bool, relay);
    const QByteArray before = m_tracker->settingsBase();
    // The file holds every setting but the last one: the tracker's value of that one stays.
    QByteArray file = editedFile(kType, 777);
    const QList<TSettingRecord> records = SettingRecords::parse(recordsOf(file)).records;
    const TSettingRecord last = records.last();
    QVERIFY(!m_tracker->setting(last.id, last.subid).isEmpty());
    file = PayloadMac::prepend(
        file.mid(PayloadMac::Size, file.size() - PayloadMac::Size - 6 - last.value.size()), m_key);
    const TCliResult r =
        m_cli->run(QStringList{QStringLiteral("settings-write"), writeFile(QStringLiteral("cut.zsf"), file)} +
                   target(relay));
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QCOMPARE(trackerValue(kEdited), quint16(777));
    QCOMPARE(m_tracker->setting(last.id, last.subid), last.value);
    // Everything else is as it was.
    const TFieldPlace p = placeOf(kEdited, kType);
    QCOMPARE(SettingRecords::parse(m_tracker->settingsBase()).records.size(),
             SettingRecords::parse(before).records.size());
    for (const TSettingRecord &rec : SettingRecords::parse(before).records) {
        if (rec.id != p.field.id || rec.subid != p.field.subid)
            QCOMPARE(m_tracker->setting(rec.id, rec.subid), rec.value);
    }
}

void TestCliWrites::anotherTypesFileIsRefused()
{
    const TCliResult r =
        m_cli->run(QStringList{QStringLiteral("settings-write"),
                               writeFile(QStringLiteral("t40.zsf"), editedFile(kOtherType, 555))} +
                   target(false));
    QCOMPARE(r.exitCode, 2);
    const QString err = QString::fromUtf8(r.err);
    QVERIFY2(err.contains(QStringLiteral("device type 40")) && err.contains(QStringLiteral("type 36")),
             qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("--allow-other-type")), qPrintable(err));
    QCOMPARE(m_tracker->chunksReceived(), 0);
    QVERIFY(m_tracker->uploaded("SETTINGS").isEmpty());
    QCOMPARE(m_tracker->settingsBase(), m_factoryBase);
}

// Only the settings both types have are written; the tracker keeps the rest, and the user is told
// what was applied, kept and left out.
void TestCliWrites::anotherTypesFileWhenAllowed()
{
    const QByteArray before = m_tracker->settingsBase();
    const QByteArray file = editedFile(kOtherType, 555);
    const TCliResult r =
        m_cli->run(QStringList{QStringLiteral("settings-write"), writeFile(QStringLiteral("t40.zsf"), file),
                               QStringLiteral("--allow-other-type")} +
                   target(false));
    QVERIFY2(r.exitCode == 0, r.err.constData());
    const QString err = QString::fromUtf8(r.err);
    QVERIFY2(
        QRegularExpression(QStringLiteral("\\d+ settings applied, [1-9]\\d* kept, \\d+ unknown to this type"))
            .match(err)
            .hasMatch(),
        qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("kept: ")), qPrintable(err));
    QCOMPARE(trackerValue(kEdited), quint16(555));
    // Every other setting of the tracker is as it was: the shared ones held the same values.
    const TFieldPlace p = placeOf(kEdited, kType);
    for (const TSettingRecord &rec : SettingRecords::parse(before).records) {
        if (rec.id != p.field.id || rec.subid != p.field.subid)
            QCOMPARE(m_tracker->setting(rec.id, rec.subid), rec.value);
    }
}

void TestCliWrites::differenceAfterTheWriteFails_data()
{
    QTest::addColumn<bool>("relay");
    QTest::addRow("serial") << false;
    QTest::addRow("relay") << true;
}

// The tracker acknowledges every chunk but stores one value differently: the write fails and names
// the setting by its caption and key.
void TestCliWrites::differenceAfterTheWriteFails()
{
    QFETCH(bool, relay);
    const TFieldPlace p = placeOf(kEdited, kType);
    m_tracker->faults().set(SimFault::AlterStoredSetting, 1, 0, p.field.id);
    const TCliResult r = m_cli->run(QStringList{QStringLiteral("settings-write"),
                                                writeFile(QStringLiteral("e.zsf"), editedFile(kType, 900))} +
                                    target(relay));
    QCOMPARE(r.exitCode, 1);
    const QString err = QString::fromUtf8(r.err);
    QVERIFY2(err.contains(QString::fromLatin1(kEdited)), qPrintable(err));
    QVERIFY2(err.contains(p.field.caption(true)), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("settings-restore")), qPrintable(err));
    QVERIFY2(!err.contains(QStringLiteral("Settings uploaded")), qPrintable(err));
    QVERIFY(!m_tracker->uploaded("SETTINGS").isEmpty());

    // Without the read-back the same write is taken as done.
    m_tracker->faults().set(SimFault::AlterStoredSetting, 1, 0, p.field.id);
    const TCliResult unchecked =
        m_cli->run(QStringList{QStringLiteral("settings-write"),
                               writeFile(QStringLiteral("e.zsf"), editedFile(kType, 901)),
                               QStringLiteral("--no-verify")} +
                   target(relay));
    QCOMPARE(unchecked.exitCode, 0);
    QCOMPARE(trackerValue(kEdited), quint16(902));
}

// Every write keeps the settings as they were, byte for byte, and settings-restore brings them back.
void TestCliWrites::historyKeepsAndRestores()
{
    const QByteArray original = m_tracker->settingsBase();
    for (quint16 v : {1001, 1002}) {
        const TCliResult r =
            m_cli->run(QStringList{QStringLiteral("settings-write"),
                                   writeFile(QStringLiteral("h.zsf"), editedFile(kType, v))} +
                       target(false));
        QVERIFY2(r.exitCode == 0, r.err.constData());
    }
    QCOMPARE(trackerValue(kEdited), quint16(1002));

    TCliResult r = m_cli->run({QStringLiteral("settings-history"), kImei});
    QCOMPARE(r.exitCode, 0);
    const QJsonArray list = QJsonDocument::fromJson(r.out).array();
    QCOMPARE(list.size(), 2);
    // Newest first: the settings before the second write held 1001, those before the first the original.
    const QByteArray oldest = readFile(list.at(1).toObject().value(QStringLiteral("file")).toString());
    QVERIFY(PayloadMac::verify(oldest, m_key));
    QCOMPARE(recordsOf(oldest), original);
    const QString oldestName = list.at(1).toObject().value(QStringLiteral("name")).toString();
    QVERIFY(list.at(0).toObject().value(QStringLiteral("name")).toString() > oldestName);

    r = m_cli->run(QStringList{QStringLiteral("settings-restore"), oldestName} + target(true));
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QCOMPARE(m_tracker->settingsBase(), original);
    // The restore kept what it replaced, too.
    r = m_cli->run({QStringLiteral("settings-history"), kImei});
    QCOMPARE(QJsonDocument::fromJson(r.out).array().size(), 3);
}

void TestCliWrites::restoreOfAnUnknownEntry()
{
    const TCliResult r =
        m_cli->run(QStringList{QStringLiteral("settings-restore"), QStringLiteral("latest")} + target(false));
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(kImei.toLatin1()), r.err.constData());
    QCOMPARE(m_tracker->chunksReceived(), 0);
    // Names are looked up in the tracker's own folder: a path is not a name.
    const TCliResult path = m_cli->run({QStringLiteral("settings-history"), QStringLiteral("../x")});
    QCOMPARE(path.exitCode, 2);
}

void TestCliWrites::dryRunWritesNothing()
{
    const TFieldPlace p = placeOf(kEdited, kType);
    const quint16 was = trackerValue(kEdited);
    TCliResult r = m_cli->run(QStringList{QStringLiteral("settings-write"),
                                          writeFile(QStringLiteral("d.zsf"), editedFile(kType, 4321)),
                                          QStringLiteral("--dry-run")} +
                              target(false));
    QCOMPARE(r.exitCode, 1);
    const QJsonArray changes = QJsonDocument::fromJson(r.out).array();
    QCOMPARE(changes.size(), 1);
    const QJsonObject c = changes.first().toObject();
    QCOMPARE(c.value(QStringLiteral("key")).toString(), QString::fromLatin1(kEdited));
    QCOMPARE(c.value(QStringLiteral("caption")).toString(), p.field.caption(true));
    QCOMPARE(c.value(QStringLiteral("old")).toInt(), int(was));
    QCOMPARE(c.value(QStringLiteral("new")).toInt(), 4321);
    QCOMPARE(m_tracker->chunksReceived(), 0);
    QVERIFY(SettingsHistory().entries(kImei).isEmpty());

    // The tracker's own settings change nothing.
    r = m_cli->run(QStringList{QStringLiteral("settings-write"),
                               writeFile(QStringLiteral("d.zsf"), trackerFile(kType)),
                               QStringLiteral("--dry-run")} +
                   target(true));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(r.out).array().size(), 0);
    QCOMPARE(m_tracker->chunksReceived(), 0);
}

// The tracker falls silent in the middle of the upload (power lost): the settings it had are kept
// whole, and the error says that the tracker may hold part of the new ones and how to restore.
void TestCliWrites::lostMidUploadSaysHowToRestore()
{
    const QByteArray original = m_tracker->settingsBase();
    m_tracker->faults().set(SimFault::SlowAnswer);
    QProcess p;
    p.setProcessEnvironment(m_cli->environment({QStringLiteral("ZARVO_TIMEOUT_SCALE=0.05")}));
    p.start(CliProcess::program(), QStringList{QStringLiteral("settings-write"),
                                               writeFile(QStringLiteral("l.zsf"), editedFile(kType, 2222))} +
                                       target(false));
    QVERIFY(p.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(m_tracker->chunksReceived() >= 2, 20000);
    m_tracker->faults().set(SimFault::Silence);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("may be partly written")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("zarvo-cli settings-restore ")), qPrintable(err));
    QVERIFY(m_tracker->uploaded("SETTINGS").isEmpty());

    const QList<TSettingsHistoryEntry> kept = SettingsHistory().entries(kImei);
    QCOMPARE(kept.size(), 1);
    QVERIFY2(err.contains(kept.first().path), qPrintable(err));
    const QByteArray file = readFile(kept.first().path);
    QVERIFY(PayloadMac::verify(file, m_key));
    QCOMPARE(recordsOf(file), original);
    QCOMPARE(QDir(QFileInfo(kept.first().path).path()).entryList(QDir::Files).size(), 1); // no leftovers

    // Power back: the named restore brings the settings back.
    m_tracker->faults().clearAll();
    const TCliResult r =
        m_cli->run(QStringList{QStringLiteral("settings-restore"), kept.first().name} + target(false));
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QCOMPARE(m_tracker->settingsBase(), original);
}

QTEST_GUILESS_MAIN(TestCliWrites)
#include "TestCliWrites.moc"
