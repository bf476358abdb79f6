// Settings records as a readable JSON document: the round trip of every device type's records, the
// form of the document, and the refusal of what no field can hold.

#include "model/DeviceProfileTable.h"
#include "model/SettingRecords.h"
#include "model/SettingsDocument.h"
#include "model/SettingsSchema.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtTest>

// Registers the enum with Qt's meta-type system, so that it can be a column of the refused_data()
// table and be taken back out with QFETCH.
Q_DECLARE_METATYPE(EDocumentProblem)

namespace
{

// Builds one record by hand: id, subid and value size as 16-bit numbers, low byte first, then the
// value. Id 3001 (0x0BB9), subid 1 and a value of 35 bytes start with b9 0b 01 00 23 00. The size
// is cut to 16 bits, so a value must stay below 65536 bytes.
QByteArray recordOf(quint16 id, quint16 subid, const QByteArray &value)
{
    QByteArray out;
    for (quint16 h : {id, subid, quint16(value.size())})
        out.append(char(h & 0xff)).append(char(h >> 8));
    return out + value;
}

// The template's records of a type with each value passed through `change`.
QByteArray recordsOf(quint8 type, const std::function<void(const TSettingRecord &, QByteArray &)> &change)
{
    QByteArray out;
    // The lookup result is dereferenced at once, so `type` has to be one that has a profile.
    const QByteArray base = SettingsDocument::templateRecords(*find_device_profile(type));
    for (const TSettingRecord &r : SettingRecords::parse(base).records) {
        QByteArray v = r.value;
        // The callback works on a copy of the template's value. Ids and order stay those of the
        // template, and the size is taken after the change, so a callback that keeps the length
        // keeps the records valid for the type.
        change(r, v);
        out += recordOf(r.id, r.subid, v);
    }
    return out;
}

// Returns the value of the first record with this id and subid. A record that is absent and one
// with an empty value both give an empty array.
QByteArray valueOf(const QByteArray &records, quint16 id, quint16 subid)
{
    for (const TSettingRecord &r : SettingRecords::parse(records).records) {
        if (r.id == id && r.subid == subid)
            return r.value;
    }
    return QByteArray();
}

// Wraps the inside of the "settings" object, without its braces, in an otherwise valid document. A
// test row can so bring in one fault at a time; an empty argument gives "settings": {}.
QByteArray document(const QByteArray &settings, int type = 36)
{
    return "{\"format\": \"zarvo-settings\", \"schema_version\": 1, \"device_type\": " +
           QByteArray::number(type) + ", \"settings\": {" + settings + "}}";
}

} // namespace

class TestSettingsDocument : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration. A slot ending in _data is not a test
    // itself but fills the table for the slot of the same name, so the two names must stay in
    // step.
    void roundTripIsByteIdentical_data();
    void roundTripIsByteIdentical();
    void valuesAreTyped();
    void oneChangeIsOneLine();
    void partialDocumentChangesOnlyItsKeys();
    void withoutBaseEverySettingIsNeeded();
    void refused_data();
    void refused();
    void otherRecordsAreNotWritten();
    void schemaNamesEveryKey_data();
    void schemaNamesEveryKey();
    void schemaRangesAreTheReadersRanges();
};

void TestSettingsDocument::roundTripIsByteIdentical_data()
{
    // The column types must be the very types QFETCH names in the test, quint8 and QByteArray
    // here.
    QTest::addColumn<quint8>("type");
    QTest::addColumn<QByteArray>("records");
    for (const TDeviceProfileEntry &e : device_profile_table) {
        QTest::addRow("type %d template", e.code) << e.code << recordsOf(e.code, [](auto &, QByteArray &) {});
        // Seeded with the type code, so each run makes the same bytes and a failing row can be
        // repeated. The generator goes on into the small-values row, whose bytes therefore depend
        // on how many the random row has drawn.
        QRandomGenerator random(e.code);
        QTest::addRow("type %d random", e.code) << e.code << recordsOf(e.code, [&](auto &, QByteArray &v) {
            for (char &c : v)
                c = char(random.bounded(256));
        });
        // Mostly small numbers and text bytes: most fields take them as values, some do not.
        QTest::addRow("type %d small values", e.code)
            << e.code << recordsOf(e.code, [&](auto &, QByteArray &v) {
                   // About one byte in four becomes a letter from A (0x41) to Z (0x5a), the others
                   // become 0, 1 or 2.
                   for (char &c : v)
                       c = random.bounded(4) == 0 ? char(0x41 + random.bounded(26)) : char(random.bounded(3));
               });
    }
}

// Writing a type's records as a document and reading it back gives the same bytes, and the same
// document again.
void TestSettingsDocument::roundTripIsByteIdentical()
{
    QFETCH(quint8, type);
    QFETCH(QByteArray, records);
    TDocumentProblem problem;
    // An empty result is how write() reports failure; the reason is then in `problem`.
    const QByteArray json = SettingsDocument::write(records, type, &problem);
    QVERIFY2(!json.isEmpty(), qPrintable(problem.detail));
    const TSettingsDocument doc = SettingsDocument::read(json);
    // value(0) gives a default entry when the list is empty, so the message can be built even
    // though there is no problem to describe.
    QVERIFY2(doc.ok(),
             qPrintable(doc.problems.value(0).key + QLatin1Char(' ') + doc.problems.value(0).detail));
    QCOMPARE(doc.type, type);
    // With an empty base no old values are handed in that could hide a loss: a value the document
    // failed to carry would show up in the comparison below.
    const TDocumentRecords back = SettingsDocument::apply(doc, QByteArray());
    QVERIFY(back.ok());
    // Compared as hex so that a failure prints digits instead of raw bytes.
    QCOMPARE(back.records.toHex(), records.toHex());
    QCOMPARE(SettingsDocument::write(back.records, type), json);
}

// Numbers as numbers, flags as booleans, texts as text, hex where a field has no better type; bytes
// no field holds as they are, under the setting's own key.
void TestSettingsDocument::valuesAreTyped()
{
    // Sets chosen bytes in the template of type 36 and leaves the rest alone. The name has 14
    // characters and replaces 14 bytes, so the record keeps its length and the fixed offsets 32 to
    // 34 still hit their fields.
    const QByteArray records = recordsOf(36, [](const TSettingRecord &r, QByteArray &v) {
        if (r.id == 3001 && r.subid == 0) {
            v.replace(0, 14, "gw.example.net");
            // The number is stored low byte first: 0x89 and 0x13 make 0x1389, which is 5001.
            v[32] = char(0x89), v[33] = char(0x13); // 5001
            v[34] = 3;
        }
        if (r.id == 3102)
            v[0] = 1;
        // Gives the servers three different cases: subid 0 gets 2, which reads as ticked, subid 2
        // gets 5, which is no flag value, and the others get 0. The key's server number is the
        // subid plus one.
        if (r.id == 3006)
            v[0] = r.subid == 0 ? 2 : r.subid == 2 ? 5 : 0;
        // Eight different bytes make the order visible: the document shows the key with its last
        // byte first, 0807060504030201.
        if (r.id == 3254 && r.subid == 0)
            v = QByteArray::fromHex("0102030405060708");
        // The bytes are a little-endian float: 0x41a00000 is 1.25 times 16, which is 20. It comes
        // out as a plain number in the document.
        if (r.id == 3301 && r.subid == 0)
            v.replace(0, 4, QByteArray::fromHex("0000a041")); // 20.0f
        if (r.id == 3372)
            v[0] = 7;
    });
    // The text is parsed by Qt and not by SettingsDocument::read(), so the checks below see the
    // JSON types as any other reader would, and a mistake shared by write() and read() cannot
    // hide.
    const QJsonObject settings =
        QJsonDocument::fromJson(SettingsDocument::write(records, 36)).object().value("settings").toObject();
    QCOMPARE(settings.value("server1.address"), QJsonValue("gw.example.net"));
    QCOMPARE(settings.value("server1.connect_period"), QJsonValue(5001));
    QCOMPARE(settings.value("server1.protocol"), QJsonValue(3));
    QCOMPARE(settings.value("track.filter_stops"), QJsonValue(true));
    QCOMPARE(settings.value("server1.pin_required"), QJsonValue(true));
    // 0 is neither ticked nor not, 5 neither: the record's bytes as they are; zero bytes are left out.
    QVERIFY(!settings.contains("server2.pin_required"));
    QVERIFY(!settings.contains("setting.3006.1"));
    QVERIFY(!settings.contains("server3.pin_required"));
    QCOMPARE(settings.value("setting.3006.2"), QJsonValue("05"));
    QCOMPARE(settings.value("security.key1"), QJsonValue("0807060504030201"));
    QCOMPARE(settings.value("geozone1.latitude"), QJsonValue(20));
    QCOMPARE(settings.value("setting.3372.0"), QJsonValue("07"));
    QVERIFY(!settings.contains("setting.3102.0")); // the field holds all of it
}

// Two exports of the same settings are the same text; a changed value changes its own line only.
void TestSettingsDocument::oneChangeIsOneLine()
{
    // Replaces the start of the second server's address (subid 1). Both names used below have 13
    // characters, so the two runs of records differ in a single byte.
    auto records = [](const QByteArray &address) {
        return recordsOf(36, [&](const TSettingRecord &r, QByteArray &v) {
            if (r.id == 3001 && r.subid == 1)
                v.replace(0, address.size(), address);
        });
    };
    const QList<QByteArray> a = SettingsDocument::write(records("a.example.net"), 36).split('\n');
    const QList<QByteArray> b = SettingsDocument::write(records("b.example.net"), 36).split('\n');
    // Must come before the loop, which uses the indexes of `a` on `b`. A failed QCOMPARE leaves
    // the test.
    QCOMPARE(a.size(), b.size());
    QStringList differing;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            differing << QString::fromLatin1(b.at(i)).trimmed();
    }
    QCOMPARE(differing, QStringList{"\"server2.address\": \"b.example.net\","});
    // One key per line, in the order of the field table.
    const QList<TNamedField> fields = SettingsDocument::documentFields(*find_device_profile(36));
    QStringList keys;
    for (const QByteArray &line : a) {
        // Settings are picked out by their indent of eight spaces and the quote, which puts the
        // key at index 9, up to the next quote. Raw "setting." keys are left out because the loop
        // below looks keys up among the named fields.
        if (line.startsWith("        \"") && !line.startsWith("        \"setting."))
            keys << QString::fromLatin1(line.mid(9, line.indexOf('"', 9) - 9));
    }
    int at = 0;
    for (const QString &key : keys) {
        // `at` moves forward and is not reset for the next key. Fields that have no line are
        // passed over, but a key that stands earlier in the table than the one before it is not
        // found again, so `at` runs to the end and the check fails.
        while (at < fields.size() && fields.at(at).key != key)
            ++at;
        QVERIFY2(at < fields.size(), qPrintable(key));
    }
}

// A document of three keys over a base changes the bytes of those three fields and nothing else.
void TestSettingsDocument::partialDocumentChangesOnlyItsKeys()
{
    // The fixed seed makes the base repeatable, and random bytes show an unwanted overwrite that a
    // base of zeros might hide.
    QRandomGenerator random(7);
    const QByteArray base = recordsOf(36, [&](auto &, QByteArray &v) {
        for (char &c : v)
            c = char(random.bounded(256));
    });
    const TSettingsDocument doc = SettingsDocument::read(
        document("\"server1.address\": \"x.example.net\", \"track.time_interval\": 30, "
                 "\"scenario2.can_horn\": true"));
    QVERIFY(doc.ok());
    const TDocumentRecords out = SettingsDocument::apply(doc, base);
    QVERIFY(out.ok());
    QCOMPARE(out.records.size(), base.size());
    int changedBytes = 0;
    // Counts the bytes that differ. The sizes were compared just before, so each index is valid in
    // both arrays.
    for (int i = 0; i < base.size(); ++i)
        changedBytes += base.at(i) != out.records.at(i);
    QByteArray address = valueOf(out.records, 3001, 0);
    // The text field takes 31 bytes: 13 characters and 18 zeros. The zeros matter because the base
    // held random bytes there, which must not remain behind a shorter text.
    QCOMPARE(address.left(31), QByteArray("x.example.net") + QByteArray(18, '\0'));
    QCOMPARE(address.mid(31), valueOf(base, 3001, 0).mid(31));
    // 30 is 0x001e, stored low byte first as 1e 00.
    QCOMPARE(valueOf(out.records, 3101, 0).left(2), QByteArray::fromHex("1e00"));
    QCOMPARE(valueOf(out.records, 3101, 0).mid(2), valueOf(base, 3101, 0).mid(2));
    const QByteArray scenario = valueOf(out.records, 4001, 1);
    const QByteArray before = valueOf(base, 4001, 1);
    // The flag is bit 0x10 of byte 46. OR-ing it into the old byte gives the expected value and
    // shows that the seven other bits of the byte are kept.
    QCOMPARE(quint8(scenario.at(46)), quint8(before.at(46) | 0x10));
    QCOMPARE(scenario.left(46) + scenario.mid(47), before.left(46) + before.mid(47));
    // 31 bytes of address, 2 of the interval and 1 with the flag. It is an upper limit and not an
    // exact count, since a random byte may already hold its new value.
    QVERIFY(changedBytes <= 31 + 2 + 1);
    // Nothing but those three settings differs.
    QCOMPARE(SettingRecords::parse(out.records).records.size(), SettingRecords::parse(base).records.size());
    for (const TSettingRecord &r : SettingRecords::parse(out.records).records) {
        if (!(r.id == 3001 && r.subid == 0) && r.id != 3101 && !(r.id == 4001 && r.subid == 1))
            QCOMPARE(r.value, valueOf(base, r.id, r.subid));
    }
}

// Without a base, a document that leaves bits of a setting open is refused: nothing is made of
// zeros where the document is silent.
void TestSettingsDocument::withoutBaseEverySettingIsNeeded()
{
    const TSettingsDocument doc = SettingsDocument::read(document("\"track.time_interval\": 30"));
    // Reading succeeds, as the single key is valid in itself. That the document is incomplete
    // shows when apply() finds no base to take the rest from.
    QVERIFY(doc.ok());
    const TDocumentRecords out = SettingsDocument::apply(doc, QByteArray());
    QVERIFY(!out.ok());
    QCOMPARE(out.problems.first().problem, EDocumentProblem::Incomplete);
    QVERIFY(out.records.isEmpty());
}

void TestSettingsDocument::refused_data()
{
    QTest::addColumn<QByteArray>("json");
    // The type handed to read() along with the text. With 0 no type is expected, so documents of
    // type 36 and 40 are judged by their own "device_type"; 40 against a document of type 36 is a
    // conflict.
    QTest::addColumn<int>("type");
    QTest::addColumn<EDocumentProblem>("problem");
    QTest::addColumn<QString>("key");

    QTest::newRow("number for a flag")
        << document("\"track.filter_stops\": 1") << 0 << EDocumentProblem::WrongType << "track.filter_stops";
    QTest::newRow("text for a number") << document("\"track.time_interval\": \"30\"") << 0
                                       << EDocumentProblem::WrongType << "track.time_interval";
    QTest::newRow("fraction for a number") << document("\"track.time_interval\": 30.5") << 0
                                           << EDocumentProblem::WrongType << "track.time_interval";
    // 65001 would fit the field's two bytes, so it is the range of the setting that refuses it and
    // not the storage.
    QTest::newRow("above the range") << document("\"server1.connect_period\": 65001") << 0
                                     << EDocumentProblem::OutOfRange << "server1.connect_period";
    QTest::newRow("below the range") << document("\"gps_motion.stop_time\": 9") << 0
                                     << EDocumentProblem::OutOfRange << "gps_motion.stop_time";
    QTest::newRow("combo past its entries")
        << document("\"server1.protocol\": 8") << 0 << EDocumentProblem::OutOfRange << "server1.protocol";
    QTest::newRow("latitude") << document("\"geozone1.latitude\": 90.5") << 0 << EDocumentProblem::OutOfRange
                              << "geozone1.latitude";
    // A misspelled key is refused and not passed over, so a typing error cannot silently leave a
    // setting unchanged.
    QTest::newRow("unknown key") << document("\"server1.adress\": \"x\"") << 0 << EDocumentProblem::UnknownKey
                                 << "server1.adress";
    // Keys are judged by the document's own type, which is 40 here.
    QTest::newRow("another type's key")
        << document("\"camera.type\": 0", 40) << 0 << EDocumentProblem::UnknownKey << "camera.type";
    QTest::newRow("setting the type lacks") << document("\"setting.3365.0\": \"00000000\"", 40) << 0
                                            << EDocumentProblem::UnknownKey << "setting.3365.0";
    // This record holds one byte, written as two hex digits; four digits are two bytes.
    QTest::newRow("raw of another size")
        << document("\"setting.3372.0\": \"0000\"") << 0 << EDocumentProblem::WrongSize << "setting.3372.0";
    // "zz" has the right length for one byte, so it is the digits that are refused and not the
    // size.
    QTest::newRow("raw not hex") << document("\"setting.3372.0\": \"zz\"") << 0 << EDocumentProblem::WrongType
                                 << "setting.3372.0";
    QTest::newRow("text too long") << document("\"security.access_pin\": \"12345\"") << 0
                                   << EDocumentProblem::TextTooLong << "security.access_pin";
    // U+4E2D is a Chinese character. Windows-1251 is a single-byte Cyrillic encoding and has no
    // code for it.
    QTest::newRow("text Windows-1251 cannot hold") << document("\"server1.address\": \"\u4e2d.cn\"") << 0
                                                   << EDocumentProblem::TextNotEncoded << "server1.address";
    QTest::newRow("hex of another size")
        << document("\"security.key1\": \"0102\"") << 0 << EDocumentProblem::WrongSize << "security.key1";
    QTest::newRow("the check box of a parameter with a threshold")
        << document("\"transmission.gsm_signal_level.change_threshold\": 1, "
                    "\"transmission.gsm_signal_level.on_change\": true")
        << 0 << EDocumentProblem::UnknownKey << "transmission.gsm_signal_level.on_change";
    // This text has no schema_version either, yet the missing type is the fault expected first.
    // The key is empty because the fault belongs to the whole document.
    QTest::newRow("no type") << QByteArray("{\"format\": \"zarvo-settings\", \"settings\": {}}") << 0
                             << EDocumentProblem::NoType << "";
    QTest::newRow("type of other settings")
        << document("") << 40 << EDocumentProblem::TypeConflict << "device_type";
    QTest::newRow("type without a profile")
        << document("", 54) << 0 << EDocumentProblem::UnknownType << "device_type";
    QTest::newRow("newer schema") << QByteArray("{\"format\": \"zarvo-settings\", \"schema_version\": 2, "
                                                "\"device_type\": 36, \"settings\": {}}")
                                  << 0 << EDocumentProblem::SchemaVersion << "schema_version";
    // This is valid JSON without "format"; the next row breaks off in mid-object and fails in the
    // parser already.
    QTest::newRow("not a settings document")
        << QByteArray("{\"settings\": {}}") << 0 << EDocumentProblem::NotDocument << "";
    QTest::newRow("not JSON") << QByteArray("{\"format\": ") << 0 << EDocumentProblem::NotJson << "";
}

// Each fault is refused with the key and the reason, and nothing is made of the document.
void TestSettingsDocument::refused()
{
    QFETCH(QByteArray, json);
    QFETCH(int, type);
    QFETCH(EDocumentProblem, problem);
    QFETCH(QString, key);
    // The column is an int so that rows can use plain literals; read() takes the type as quint8.
    const TSettingsDocument doc = SettingsDocument::read(json, quint8(type));
    QVERIFY(!doc.ok());
    QCOMPARE(doc.problems.first().problem, problem);
    QCOMPARE(doc.problems.first().key, key);
    // A full base is given on purpose: without one, the empty result could come from missing
    // settings instead of from the refused document.
    const QByteArray base = SettingsDocument::templateRecords(*find_device_profile(36));
    QVERIFY(SettingsDocument::apply(doc, base).records.isEmpty());
}

// Records that are not exactly a type's settings are not written as its document.
void TestSettingsDocument::otherRecordsAreNotWritten()
{
    const QByteArray t36 = SettingsDocument::templateRecords(*find_device_profile(36));
    TDocumentProblem problem;
    QVERIFY(SettingsDocument::write(t36, 40, &problem).isEmpty());
    QCOMPARE(problem.problem, EDocumentProblem::RecordsNotType);
    // Dropping the last byte leaves the final record shorter than its header says.
    QVERIFY(SettingsDocument::write(t36.left(t36.size() - 1), 36, &problem).isEmpty());
    QCOMPARE(problem.problem, EDocumentProblem::RecordsNotType);
    // The counter-check: the same records, whole and with their own type, are written. Without it
    // a write() that fails on everything would pass.
    QVERIFY(!SettingsDocument::write(t36, 36).isEmpty());
}

void TestSettingsDocument::schemaNamesEveryKey_data()
{
    QTest::addColumn<quint8>("type");
    for (const TDeviceProfileEntry &e : device_profile_table)
        QTest::addRow("type %d", e.code) << e.code;
}

// The schema of a type names exactly the keys its documents can hold: every field and every raw
// record, and nothing of another type.
void TestSettingsDocument::schemaNamesEveryKey()
{
    QFETCH(quint8, type);
    const QJsonObject schema = SettingsSchema::of(type);
    const QJsonObject properties = schema.value("properties").toObject();
    QCOMPARE(properties.value("device_type").toObject().value("const").toInt(), int(type));
    const QJsonObject settings = properties.value("settings").toObject().value("properties").toObject();
    QStringList expected;
    const TDeviceProfile &profile = *find_device_profile(type);
    for (const TNamedField &f : SettingsDocument::documentFields(profile))
        expected << f.key;
    // Every record gets a raw key too, also where named fields describe it, since bytes that no
    // field can hold are written under that key.
    for (const TSettingRecord &r : SettingRecords::parse(SettingsDocument::templateRecords(profile)).records)
        expected << SettingsDocument::rawKey(r.id, r.subid);
    // QJsonObject::keys() is sorted and has each key once, so the expected list must be sorted as
    // well; a name produced twice would make the lists differ.
    expected.sort();
    QCOMPARE(settings.keys(), expected);
    // Every key of a document of the type is one the schema has.
    QRandomGenerator random(type);
    const QByteArray records = recordsOf(type, [&](auto &, QByteArray &v) {
        for (char &c : v)
            c = char(random.bounded(3));
    });
    const QJsonObject written =
        QJsonDocument::fromJson(SettingsDocument::write(records, type)).object().value("settings").toObject();
    // Checked in one direction, because a document holds either a field or its raw record and so
    // not all keys of the schema.
    for (const QString &key : written.keys())
        QVERIFY2(settings.contains(key), qPrintable(key));
}

// Each whole number the schema allows at the ends of its range is read; one past either end is
// refused as out of range, for every key at once.
void TestSettingsDocument::schemaRangesAreTheReadersRanges()
{
    const QJsonObject settings = SettingsSchema::of(50)
                                     .value("properties")
                                     .toObject()
                                     .value("settings")
                                     .toObject()
                                     .value("properties")
                                     .toObject();
    // Four documents grow side by side, each with every whole-number key: one below the minimum,
    // the minimum, the maximum and one above it.
    QByteArray below, lowest, highest, above;
    QStringList keys;
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        QJsonObject p = it.value().toObject();
        if (p.value("type") != QJsonValue("integer"))
            continue;
        // Where the range is one of several alternatives, the second entry of anyOf carries the
        // minimum and maximum.
        if (p.contains("anyOf"))
            p = p.value("anyOf").toArray().at(1).toObject();
        // JSON numbers arrive as doubles. The 64-bit type leaves room for the steps past the ends:
        // for a maximum of 4294967295, max + 1 does not wrap to 0.
        const qint64 min = qint64(p.value("minimum").toDouble());
        const qint64 max = qint64(p.value("maximum").toDouble());
        const QByteArray key = "\"" + it.key().toLatin1() + "\": ";
        // `keys` is filled at the end of each turn, so it is still empty for the first key, which
        // gets no comma before it.
        const QByteArray comma = keys.isEmpty() ? "" : ", ";
        below += comma + key + QByteArray::number(min - 1);
        lowest += comma + key + QByteArray::number(min);
        highest += comma + key + QByteArray::number(max);
        above += comma + key + QByteArray::number(max + 1);
        keys << it.key();
    }
    // Guards against an empty pass: if no integer were found in the schema, the loops below would
    // have nothing to check.
    QVERIFY(keys.size() > 100);
    const QByteArray base = SettingsDocument::templateRecords(*find_device_profile(50));
    for (const QByteArray &inside : {lowest, highest}) {
        const TSettingsDocument doc = SettingsDocument::read(document(inside, 50));
        QVERIFY2(doc.ok(), qPrintable(doc.problems.value(0).key));
        QVERIFY(SettingsDocument::apply(doc, base).ok());
    }
    const TSettingsDocument doc = SettingsDocument::read(document(above, 50));
    // One problem for each key shows that read() goes through the whole document and does not stop
    // at the first fault.
    QCOMPARE(doc.problems.size(), keys.size());
    for (const TDocumentProblem &p : doc.problems)
        QCOMPARE(p.problem, EDocumentProblem::OutOfRange);
    // Below the range: all but the fields whose 0 stands for off.
    for (const TDocumentProblem &p : SettingsDocument::read(document(below, 50)).problems) {
        QCOMPARE(p.problem, EDocumentProblem::OutOfRange);
        QVERIFY(keys.contains(p.key));
    }
}

// Runs the slots under a QCoreApplication, without a display. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSettingsDocument)
#include "TestSettingsDocument.moc"
