// What keeps a settings write safe, without a tracker: which device type a run of records is, the
// named differences between two runs, and the history of a tracker's settings before each write.

#include "model/DeviceProfileTable.h"
#include "model/SettingChanges.h"
#include "model/SettingFieldTable.h"
#include "model/SettingMap.h"
#include "model/SettingRecords.h"
#include "model/SettingsFit.h"
#include "model/SettingsHistory.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// The records of a device type's settings with every byte of the image set to `fill`.
QByteArray recordsOf(quint8 type, quint8 fill = 0)
{
    SettingsImage::Bytes image;
    image.fill(fill);
    return SettingRecords::build(*find_device_profile(type), image);
}

// `records` with the value of (id, subid) replaced.
QByteArray withValue(const QByteArray &records, quint16 id, quint16 subid, const QByteArray &value)
{
    QByteArray out;
    for (const TSettingRecord &r : SettingRecords::parse(records).records) {
        const QByteArray v = r.id == id && r.subid == subid ? value : r.value;
        const quint16 head[3] = {r.id, r.subid, quint16(v.size())};
        for (quint16 h : head)
            out.append(char(h & 0xFF)).append(char(h >> 8));
        out.append(v);
    }
    return out;
}

} // namespace

class TestSettingsSafety : public QObject
{
    Q_OBJECT

private slots:
    void everyTypeKnowsItsOwnSettings();
    void anotherTypeOrACutFile();
    void changesAreNamedByField_data();
    void changesAreNamedByField();
    void bytesNoFieldShowsAreNamedBySetting();
    void historyKeepsTheNewestWhole();
    void historyRefusesWhatIsNotAnImei_data();
    void historyRefusesWhatIsNotAnImei();
};

// Each type's own records fit it exactly and name it among their types (types whose profiles differ
// only in what has no setting share their records).
void TestSettingsSafety::everyTypeKnowsItsOwnSettings()
{
    for (const TDeviceProfileEntry &e : device_profile_table) {
        const QByteArray records = recordsOf(e.code);
        QVERIFY2(SettingsFit::of(records, e.profile).sameType(), qPrintable(QString::number(e.code)));
        QVERIFY2(SettingsFit::typesOf(records).contains(e.code), qPrintable(QString::number(e.code)));
        QVERIFY(!SettingsFit::fromAnotherType(records, e.code));
    }
}

void TestSettingsSafety::anotherTypeOrACutFile()
{
    // Type 40 lacks much of what type 36 has: kept on a 36, and the file is another type's.
    const QByteArray t40 = recordsOf(40);
    const TSettingsFit fit = SettingsFit::of(t40, *find_device_profile(36));
    QVERIFY(fit.kept > 0);
    QCOMPARE(fit.keptKeys.size(), fit.kept);
    QVERIFY(SettingsFit::fromAnotherType(t40, 36));
    QCOMPARE(SettingsFit::typeText(SettingsFit::typesOf(t40)).contains(QStringLiteral("40")), true);
    // A type-36 file on a type-40 tracker holds settings the 40 does not have.
    const TSettingsFit back = SettingsFit::of(recordsOf(36), *find_device_profile(40));
    QVERIFY(back.unknown > 0);
    QVERIFY(SettingsFit::fromAnotherType(recordsOf(36), 40));
    // A type-36 file without its last record is no type's: a cut file, merged over the tracker's.
    const QList<TSettingRecord> records = SettingRecords::parse(recordsOf(36)).records;
    const QByteArray cut = recordsOf(36).left(recordsOf(36).size() - 6 - records.last().value.size());
    QVERIFY(SettingsFit::typesOf(cut).isEmpty());
    QVERIFY(!SettingsFit::fromAnotherType(cut, 36));
    QCOMPARE(SettingsFit::of(cut, *find_device_profile(36)).kept, 1);
    QCOMPARE(SettingsFit::typeText({}), QStringLiteral("unknown"));
    QVERIFY(SettingsFit::fromAnotherType(cut, 54)); // a code without a profile fits nothing
}

void TestSettingsSafety::changesAreNamedByField_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value"); // the field's new bytes
    QTest::addColumn<QJsonValue>("before");
    QTest::addColumn<QJsonValue>("after");
    QTest::addRow("number") << "track.time_interval" << QByteArray("\x2c\x01", 2) << QJsonValue(0)
                            << QJsonValue(300);
    QTest::addRow("text") << "server1.address"
                          << QByteArray("gw.example.net:5001").leftJustified(31, '\0', true)
                          << QJsonValue(QString()) << QJsonValue(QStringLiteral("gw.example.net:5001"));
    QTest::addRow("flag") << "track.filter_stops" << QByteArray(1, '\1') << QJsonValue(false)
                          << QJsonValue(true);
}

void TestSettingsSafety::changesAreNamedByField()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    QFETCH(QJsonValue, before);
    QFETCH(QJsonValue, after);
    const TDeviceProfile &profile = *find_device_profile(36);
    const TNamedField f = find_setting_field(key, profile);
    QVERIFY(f.isValid());
    const QByteArray old = recordsOf(36);
    const TSettingPlace place = resolve_setting(f.id, f.subid, profile);
    QByteArray setting(place.size, '\0');
    setting.replace(f.row->byte, value.size(), value);
    const QByteArray changed = withValue(old, f.id, f.subid, setting);
    const QList<TSettingChange> changes = SettingChanges::between(old, changed, profile, true);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().key, key);
    QCOMPARE(changes.first().caption, f.caption(true));
    QCOMPARE(changes.first().before, before);
    QCOMPARE(changes.first().after, after);
    QCOMPARE(changes.first().name(), QStringLiteral("%1 (%2)").arg(f.caption(true), key));
    const QJsonObject json = SettingChanges::toJson(changes).first().toObject();
    QCOMPARE(json.value(QStringLiteral("key")).toString(), key);
    QCOMPARE(json.value(QStringLiteral("new")), after);
    // Nothing differs the other way round but the same field, and nothing at all against itself.
    QCOMPARE(SettingChanges::between(changed, old, profile, false).size(), 1);
    QVERIFY(SettingChanges::between(old, old, profile, false).isEmpty());
}

// A setting missing from the first run, or a byte of a setting no editor shows, is still a change.
void TestSettingsSafety::bytesNoFieldShowsAreNamedBySetting()
{
    const TDeviceProfile &profile = *find_device_profile(36);
    const QByteArray all = recordsOf(36);
    // A setting of the type that no field of the pages shows.
    QSet<quint32> shown;
    for (const TNamedField &f : setting_fields(profile))
        shown.insert((quint32(f.id) << 16) | f.subid);
    const TSettingRecord *hidden = nullptr;
    const QList<TSettingRecord> records = SettingRecords::parse(all).records;
    for (const TSettingRecord &r : records) {
        if (!shown.contains((quint32(r.id) << 16) | r.subid)) {
            hidden = &r;
            break;
        }
    }
    QVERIFY(hidden);
    QByteArray value = hidden->value;
    value[0] = 1;
    const QList<TSettingChange> changes =
        SettingChanges::between(all, withValue(all, hidden->id, hidden->subid, value), profile, false);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().key, QStringLiteral("setting.%1.%2").arg(hidden->id).arg(hidden->subid));
    QVERIFY(changes.first().caption.isEmpty());
    QCOMPARE(changes.first().after.toString(), QString::fromLatin1(value.toHex()));
    // A read-back that lacks a setting: the setting is named, its old side null.
    const QList<TSettingChange> missing =
        SettingChanges::between(QByteArray(), all.left(6 + records.first().value.size()), profile, false);
    QVERIFY(!missing.isEmpty());
    QVERIFY(missing.first().before.isNull());
    QCOMPARE(SettingChanges::names(missing + missing + missing, 2).count(QStringLiteral(", ")), 2);
}

// The newest 100 are kept, each whole, named by the UTC time; a second write in the same
// millisecond does not replace the first; nothing but the settings files is left in the folder.
void TestSettingsSafety::historyKeepsTheNewestWhole()
{
    QTemporaryDir dir;
    const SettingsHistory history(dir.path());
    const QString imei = QStringLiteral("867530900000031");
    const QDateTime start(QDate(2026, 12, 17), QTime(23, 59, 59, 990), Qt::UTC);
    QString error;
    for (int i = 0; i < SettingsHistory::kNewest + 5; ++i) {
        const QString path = history.keep(imei, QByteArray::number(i), &error, start.addMSecs(i));
        QVERIFY2(!path.isEmpty(), qPrintable(error));
    }
    QList<TSettingsHistoryEntry> entries = history.entries(imei);
    QCOMPARE(entries.size(), SettingsHistory::kNewest);
    QCOMPARE(entries.first().name, QStringLiteral("20261218T000000094Z"));
    QCOMPARE(entries.first().time, start.addMSecs(SettingsHistory::kNewest + 4));
    QCOMPARE(entries.last().time, start.addMSecs(5));
    QFile newest(entries.first().path);
    QVERIFY(newest.open(QIODevice::ReadOnly));
    QCOMPARE(newest.readAll(), QByteArray::number(SettingsHistory::kNewest + 4));
    QCOMPARE(QDir(dir.path() + QLatin1Char('/') + imei).entryList(QDir::Files | QDir::Hidden).size(),
             SettingsHistory::kNewest);

    const QDateTime same = start.addSecs(60);
    const QString first = history.keep(imei, "first", &error, same);
    const QString second = history.keep(imei, "second", &error, same);
    QVERIFY(!first.isEmpty() && !second.isEmpty() && first != second);
    entries = history.entries(imei);
    QCOMPARE(entries.at(0).path, second);
    QCOMPARE(entries.at(1).path, first);
    QCOMPARE(history.find(imei, QStringLiteral("latest")).path, second);
    QCOMPARE(history.find(imei, entries.at(1).name).path, first);
    QVERIFY(history.find(imei, QStringLiteral("20200101T000000000Z")).path.isEmpty());
    QVERIFY(history.entries(QStringLiteral("867530900000032")).isEmpty());
}

void TestSettingsSafety::historyRefusesWhatIsNotAnImei_data()
{
    QTest::addColumn<QString>("imei");
    QTest::addRow("empty (not received)") << QString();
    QTest::addRow("a path") << QStringLiteral("../../etc");
    QTest::addRow("letters") << QStringLiteral("86753090000003A");
}

void TestSettingsSafety::historyRefusesWhatIsNotAnImei()
{
    QFETCH(QString, imei);
    QTemporaryDir dir;
    QString error;
    QVERIFY(SettingsHistory(dir.path()).keep(imei, "x", &error).isEmpty());
    QVERIFY(!error.isEmpty());
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(SettingsHistory(dir.path()).entries(imei).isEmpty());
}

QTEST_GUILESS_MAIN(TestSettingsSafety)
#include "TestSettingsSafety.moc"
