// zarvo-cli settings-export and settings-import: settings files as JSON documents and back, run as a
// separate process.

#include "CliProcess.h"
#include "model/Configuration.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingFieldTable.h"
#include "model/SettingRecords.h"
#include "model/SettingsDocument.h"
#include "model/SettingsPayload.h"
#include "model/SettingsSchema.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace
{
// Stands before kIni, which is built from it: constants of one file are initialised in the order
// they are written.
const QByteArray kKeyHex = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
const QByteArray kIni = "[device]\ndefault_pin=3690\nmac_key=" + kKeyHex + "\n";

// A file that cannot be opened reads as empty, so a missing output shows up as a failed comparison
// in the tests.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts a parsed record back into its stored form: id, subid and value length as 16-bit numbers,
// low byte first, then the value. Setting 3001.1 starts with the bytes B9 0B 01 00, followed by
// the length.
QByteArray recordOf(const TSettingRecord &r)
{
    QByteArray out;
    for (quint16 h : {r.id, r.subid, quint16(r.value.size())})
        out.append(char(h & 0xff)).append(char(h >> 8));
    return out + r.value;
}

// The records of a type's settings with random bytes (0: the template's zeros).
QByteArray randomRecords(quint8 type, quint32 seed)
{
    // The same seed gives the same bytes in every run, so a failing row can be repeated.
    QRandomGenerator random(seed);
    QByteArray out;
    // The loop takes a copy of each template record and replaces its value bytes in place. Id,
    // subid and length stay those of the template, so the result still has the layout of the type.
    for (TSettingRecord r :
         SettingRecords::parse(SettingsDocument::templateRecords(*find_device_profile(type))).records) {
        for (char &c : r.value)
            c = seed ? char(random.bounded(256)) : '\0';
        out += recordOf(r);
    }
    return out;
}

// Takes a whole settings file, unlike SettingRecords::parse(), which is given the part from
// RecordsOffset on. A setting that is not there gives an empty value, so a record missing from one
// of two compared files counts as changed unless its own value is empty.
QByteArray valueOf(const QByteArray &payload, quint16 id, quint16 subid)
{
    for (const TSettingRecord &r :
         SettingRecords::parse(payload.mid(SettingsPayload::RecordsOffset)).records) {
        if (r.id == id && r.subid == subid)
            return r.value;
    }
    return QByteArray();
}

// `settings` is the inside of the JSON object, without its braces, so tests can join members with
// commas. The device type is fixed at 36; base files used with such a document are therefore made
// for type 36 too.
QByteArray partial(const QByteArray &settings)
{
    return "{\"format\": \"zarvo-settings\", \"schema_version\": 1, \"device_type\": 36, \"settings\": {" +
           settings + "}}";
}

} // namespace

// The tests build settings files in this process with SettingsPayload, let the program convert or
// compare them, and read the results back through the model classes. No tracker or relay takes
// part. All tests share one folder, one configuration and one key, and no file is removed between
// them, so a test that expects an output not to exist needs a name that no other test writes.
class TestCliDocuments : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests; what it sets up is not changed by them.
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void roundTripOfRandomFiles_data();
    void roundTripOfRandomFiles();
    void exportToStandardOutput_data();
    void exportToStandardOutput();
    void partialDocumentOverBase();
    void refusedWritesNothing_data();
    void refusedWritesNothing();
    void usageErrors_data();
    void usageErrors();
    void schema();
    void namesInShowAndDiff_data();
    void namesInShowAndDiff();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Exports a file of `type` (template records for seed 0, else random) and imports it back.
    void exportImport(int type, quint32 seed);

    QTemporaryDir m_dir;
    std::unique_ptr<CliProcess> m_cli;
    // Made from the same hex text as mac_key in the configuration, so a file the program writes
    // can equal, byte for byte, one built here.
    TMacKey m_key;
};

void TestCliDocuments::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_cli = std::make_unique<CliProcess>(m_dir.path(), kIni);
    // The key text is a constant of this file and has to parse, since the result is used directly.
    m_key = *Configuration::parseMacKey(QString::fromLatin1(kKeyHex));
}

// The rows come from the profile table, so a device type added there is tested without a change
// here. Seed 0 asks randomRecords() for zero bytes.
void TestCliDocuments::roundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("seed");
    for (const TDeviceProfileEntry &e : device_profile_table)
        QTest::addRow("type %d template", e.code) << int(e.code) << 0u;
}

// settings-export then settings-import gives the settings file back byte for byte.
void TestCliDocuments::roundTrip()
{
    QFETCH(int, type);
    QFETCH(quint32, seed);
    exportImport(type, seed);
}

// Random bytes also reach values that no user would enter and bytes that belong to no named field,
// and these have to survive the way through JSON as well.
void TestCliDocuments::roundTripOfRandomFiles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("seed");
    // The seed differs from type to type and, thanks to the added 1, is never 0, which would mean
    // zero bytes. Type 36 gets 36 * 31 + 1 = 1117.
    for (const TDeviceProfileEntry &e : device_profile_table)
        QTest::addRow("type %d random", e.code) << int(e.code) << quint32(e.code) * 31u + 1u;
}

void TestCliDocuments::roundTripOfRandomFiles()
{
    QFETCH(int, type);
    QFETCH(quint32, seed);
    exportImport(type, seed);
}

// A failed check returns from this function but not from its caller, so both callers have the call
// as their last statement.
void TestCliDocuments::exportImport(int type, quint32 seed)
{
    // Type and seed together name the files, so the rows do not overwrite each other's: type 36
    // uses "36-0" for the template and "36-1117" for random bytes.
    const QString name = QStringLiteral("%1-%2").arg(type).arg(seed);
    const QByteArray payload = SettingsPayload::fromRecords(m_key, randomRecords(quint8(type), seed));
    const QString file = writeFileIn(m_dir.path(), name + QStringLiteral(".zsf"), payload);
    const QString json = path(name + QStringLiteral(".json"));
    const QString back = path(name + QStringLiteral("-back.zsf"));

    // Types that share their settings (37, 52, 53) share their files: --type names the one meant.
    TCliResult r = m_cli->run({QStringLiteral("settings-export"), file, QStringLiteral("--json"), json,
                               QStringLiteral("--type"), QString::number(type)});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // With --json the document goes to the file, and standard output has to stay empty.
    QVERIFY(r.out.isEmpty());
    const QJsonObject document = QJsonDocument::fromJson(readFile(json)).object();
    QCOMPARE(document.value(QStringLiteral("device_type")).toInt(), type);
    QCOMPARE(document.value(QStringLiteral("schema_version")).toInt(), SettingsDocument::SchemaVersion);

    // Neither --type nor --base is given: the exported document names its type and holds enough to
    // rebuild the whole file.
    r = m_cli->run({QStringLiteral("settings-import"), json, back});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // Compared as hex so that a failure prints readable text instead of raw bytes.
    QCOMPARE(readFile(back).toHex(), payload.toHex());
}

// Type 52 is the row where the type found without --type may differ from the one asked for,
// because its settings are also those of another type.
void TestCliDocuments::exportToStandardOutput_data()
{
    QTest::addColumn<int>("type");
    QTest::addRow("type 36") << 36;
    QTest::addRow("type 52, whose settings are type 37's") << 52;
    QTest::addRow("type 50") << 50;
}

// Without --json the document goes to standard output, the same as the file; without --type it is
// of the first type whose settings these are.
void TestCliDocuments::exportToStandardOutput()
{
    QFETCH(int, type);
    const QByteArray payload = SettingsPayload::fromRecords(m_key, randomRecords(quint8(type), 7));
    const QString file = writeFileIn(m_dir.path(), QStringLiteral("out-%1.zsf").arg(type), payload);
    const QString json = path(QStringLiteral("out-%1.json").arg(type));
    TCliResult r = m_cli->run({QStringLiteral("settings-export"), file, QStringLiteral("--json"), json,
                               QStringLiteral("--type"), QString::number(type)});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    r = m_cli->run({QStringLiteral("settings-export"), file, QStringLiteral("--type"), QString::number(type)});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, readFile(json));
    // Without --type the program has to find the type from the file's records alone.
    r = m_cli->run({QStringLiteral("settings-export"), file});
    QCOMPARE(r.exitCode, 0);
    const int named = QJsonDocument::fromJson(r.out).object().value(QStringLiteral("device_type")).toInt();
    // The type numbers may differ, so the templates are compared instead: for a file of type 52
    // the document may name 37, and both have the same records.
    QCOMPARE(SettingsDocument::templateRecords(*find_device_profile(quint8(named))),
             SettingsDocument::templateRecords(*find_device_profile(quint8(type))));
}

// A document of three keys over a base file changes those three settings and nothing else; without
// the base it is refused.
void TestCliDocuments::partialDocumentOverBase()
{
    // A base of random bytes makes a byte that was wrongly cleared visible, which a base of zeros
    // would hide. The seed is fixed because a record counts as changed below when its bytes
    // differ: if the single byte of 3102.0 were already 1 in the base, that setting would be
    // missing from the list.
    const QByteArray base = SettingsPayload::fromRecords(m_key, randomRecords(36, 5));
    const QString baseFile = writeFileIn(m_dir.path(), QStringLiteral("base.zsf"), base);
    const QString doc = writeFileIn(m_dir.path(), QStringLiteral("three.json"),
                                    partial("\"server2.address\": \"gw.example.net:5001\", "
                                            "\"track.filter_stops\": true, \"geozone3.radius\": 250"));
    const QString out = path(QStringLiteral("three.zsf"));
    // First without a base: three keys do not make a whole settings file, so the import ends with
    // 2 and creates no output.
    TCliResult r = m_cli->run({QStringLiteral("settings-import"), doc, out});
    QCOMPARE(r.exitCode, 2);
    QVERIFY(!QFile::exists(out));

    r = m_cli->run({QStringLiteral("settings-import"), doc, out, QStringLiteral("--base"), baseFile});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    const QByteArray written = readFile(out);
    // The program has to compute the MAC anew, since the records are no longer those of the base.
    QVERIFY(PayloadMac::verify(written, m_key));
    // The address has 19 characters and its field 31 bytes, so 12 zero bytes must follow. They
    // replace the base's random bytes, and nothing of the old value may be left behind the new
    // one.
    QCOMPARE(valueOf(written, 3001, 1).left(31), QByteArray("gw.example.net:5001").leftJustified(31, '\0'));
    QCOMPARE(valueOf(written, 3102, 0), QByteArray(1, '\1'));
    // The radius is four bytes from offset 8, low byte first: 250 is FA 00 00 00.
    QCOMPARE(valueOf(written, 3301, 2).mid(8, 4), QByteArray::fromHex("fa000000"));
    // Goes through all written records, not just the three expected ones, so an unwanted change in
    // any other setting shows up by its id.
    QStringList changed;
    for (const TSettingRecord &rec :
         SettingRecords::parse(written.mid(SettingsPayload::RecordsOffset)).records) {
        if (rec.value != valueOf(base, rec.id, rec.subid))
            changed << QStringLiteral("%1.%2").arg(rec.id).arg(rec.subid);
    }
    QCOMPARE(changed, (QStringList{"3001.1", "3102.0", "3301.2"}));
    // Bytes of those records that the keys do not name keep the base's values.
    QCOMPARE(valueOf(written, 3001, 1).mid(31), valueOf(base, 3001, 1).mid(31));
    // The first eight bytes of the geozone record lie before the radius.
    QCOMPARE(valueOf(written, 3301, 2).left(8), valueOf(base, 3301, 2).left(8));
}

// Each row gives one faulty member and the key that the error message has to name.
void TestCliDocuments::refusedWritesNothing_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("key");
    QTest::newRow("wrong type") << QByteArray("\"track.filter_stops\": \"yes\"") << "track.filter_stops";
    // 70000 lies above 65000, the highest period the field takes.
    QTest::newRow("out of range") << QByteArray("\"server1.connect_period\": 70000")
                                  << "server1.connect_period";
    QTest::newRow("unknown key") << QByteArray("\"server9.address\": \"x\"") << "server9.address";
}

// A wrong type, a value out of range, an unknown key: exit 2, the key named, the output file as it
// was.
void TestCliDocuments::refusedWritesNothing()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, key);
    const QByteArray base = SettingsPayload::fromRecords(m_key, randomRecords(36, 9));
    const QString baseFile = writeFileIn(m_dir.path(), QStringLiteral("refused-base.zsf"), base);
    // The output file exists beforehand with known content, so opening it for writing before the
    // document is checked would be noticed.
    const QString out = writeFileIn(m_dir.path(), QStringLiteral("refused.zsf"), "old");
    // A valid key stands before the faulty one: the document is refused as a whole, and its good
    // part is not written either.
    const QString doc = writeFileIn(m_dir.path(), QStringLiteral("refused.json"),
                                    partial("\"track.time_interval\": 20, " + settings));
    const TCliResult r =
        m_cli->run({QStringLiteral("settings-import"), doc, out, QStringLiteral("--base"), baseFile});
    QCOMPARE(r.exitCode, 2);
    // The colon after the key makes sure the message starts its explanation there and does not
    // just contain the name as part of a longer one.
    QVERIFY2(r.err.contains(key.toUtf8() + ": "), r.err.constData());
    QCOMPARE(r.err.count('\n'), 1); // one line per refused key
    QCOMPARE(readFile(out), QByteArray("old"));
}

// Each row is a complete command line. Besides wrong combinations of options, they include files
// that do not exist and a type that has no profile.
void TestCliDocuments::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addRow("import without output") << QStringList{"settings-import", "a.json"};
    QTest::addRow("--json elsewhere") << QStringList{"settings-show", "a.zsf", "--json", "b.json"};
    QTest::addRow("--base elsewhere") << QStringList{"settings-export", "a.zsf", "--base", "b.zsf"};
    QTest::addRow("export of no file") << QStringList{"settings-export", "missing.zsf"};
    QTest::addRow("import of no document") << QStringList{"settings-import", "missing.json", "x.zsf"};
    QTest::addRow("schema without type") << QStringList{"settings-schema"};
    QTest::addRow("schema of a type without profile") << QStringList{"settings-schema", "--type", "54"};
    QTest::addRow("write of a file and a document")
        << QStringList{"settings-write", "a.zsf", "--json", "a.json", "--port", "x"};
    // Overriding the type check is refused together with a JSON document.
    QTest::addRow("document of another type")
        << QStringList{"settings-write", "--json", "a.json", "--allow-other-type", "--port", "x"};
}

// Standard output has to stay empty on an error, so that a script reading it never takes a message
// for data.
void TestCliDocuments::usageErrors()
{
    QFETCH(QStringList, args);
    const TCliResult r = m_cli->run(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY(!r.err.isEmpty());
}

// The schema printed is the one made from the field table for the type, and it describes the
// document that settings-export writes for the type.
void TestCliDocuments::schema()
{
    const TCliResult r =
        m_cli->run({QStringLiteral("settings-schema"), QStringLiteral("--type"), QStringLiteral("50")});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject schema = QJsonDocument::fromJson(r.out).object();
    // Compared as JSON objects, so spacing and the order of keys in the printed text do not
    // matter.
    QCOMPARE(schema, SettingsSchema::of(50));
    const QJsonObject keys =
        schema.value("properties").toObject().value("settings").toObject().value("properties").toObject();
    const QJsonObject server = keys.value("server1.connect_period").toObject();
    QCOMPARE(server.value("type").toString(), QStringLiteral("integer"));
    QVERIFY(server.contains("anyOf")); // 0 (off) or 1..65000
    // The same 31 bytes that the address takes in its record, as partialDocumentOverBase() checks.
    QCOMPARE(keys.value("server1.address").toObject().value("maxLength").toInt(), 31);
    QCOMPARE(keys.value("track.filter_stops").toObject().value("type").toString(), QStringLiteral("boolean"));
}

void TestCliDocuments::namesInShowAndDiff_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("en") << true;
    QTest::newRow("ru") << false;
}

// settings-show and settings-diff name each value by its field's key and caption (in the language
// of --lang) beside the setting's id.
void TestCliDocuments::namesInShowAndDiff()
{
    QFETCH(bool, english);
    const QStringList lang{QStringLiteral("--lang"), QLatin1String(english ? "en" : "ru")};
    const TDeviceProfile &profile = *find_device_profile(36);
    // Seed 0 gives zeros everywhere, so the two keys of the document below are certain to differ
    // from this file.
    const QByteArray template36 = SettingsPayload::fromRecords(m_key, randomRecords(36, 0));
    const QString a = writeFileIn(m_dir.path(), QStringLiteral("names-a.zsf"), template36);
    const QString doc =
        writeFileIn(m_dir.path(), QStringLiteral("names.json"),
                    partial("\"server2.address\": \"x.example\", \"track.filter_stops\": true"));
    const QString b = path(QStringLiteral("names-b.zsf"));
    // The second file is made by the program itself, with the first as its base; they differ in
    // just those two settings.
    QCOMPARE(m_cli->run({QStringLiteral("settings-import"), doc, b, QStringLiteral("--base"), a}).exitCode,
             0);

    TCliResult r = m_cli->run(QStringList{QStringLiteral("settings-diff"), a, b} + lang);
    // Exit code 1 means here that the files differ, not that the command failed.
    QCOMPARE(r.exitCode, 1);
    const QJsonArray differences = QJsonDocument::fromJson(r.out).array();
    QCOMPARE(differences.size(), 2);
    QStringList named;
    for (const QJsonValue &d : differences) {
        for (const QJsonValue &f : d.toObject().value("fields").toArray()) {
            const QJsonObject field = f.toObject();
            const QString key = field.value("key").toString();
            QCOMPARE(field.value("caption").toString(), find_setting_field(key, profile).caption(english));
            // QJsonDocument writes arrays and objects, not single values, so the value is wrapped
            // in an array to get its text. That is where the brackets in the expected list come
            // from. The text also keeps types apart: a boolean gives [true], a string would give
            // ["true"].
            named << QStringLiteral("%1=%2").arg(
                key, QString::fromUtf8(
                         QJsonDocument(QJsonArray{field.value("b")}).toJson(QJsonDocument::Compact)));
        }
    }
    // Two entries for two records: a differing record lists the field that changed and none of its
    // others.
    QCOMPARE(named, (QStringList{"server2.address=[\"x.example\"]", "track.filter_stops=[true]"}));

    r = m_cli->run(QStringList{QStringLiteral("settings-show"), b} + lang);
    QCOMPARE(r.exitCode, 0);
    QJsonObject filterStops;
    for (const QJsonValue &record : QJsonDocument::fromJson(r.out).object().value("records").toArray()) {
        // Setting 3102 holds the one field track.filter_stops, so its first field is taken. If the
        // record were missing, the object would stay empty and the checks below would fail.
        if (record.toObject().value("id").toInt() == 3102)
            filterStops = record.toObject().value("fields").toArray().at(0).toObject();
    }
    QCOMPARE(filterStops.value("key").toString(), QStringLiteral("track.filter_stops"));
    QCOMPARE(filterStops.value("caption").toString(),
             find_setting_field(QStringLiteral("track.filter_stops"), profile).caption(english));
    // The value has to be a JSON boolean; the number 1 or the text "true" would not be equal.
    QCOMPARE(filterStops.value("value"), QJsonValue(true));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCliDocuments)
#include "TestCliDocuments.moc"
