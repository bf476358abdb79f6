// Settings records as a JSON document and back, for the device type with the most settings. Run by
// hand: bench_model_settings_document [-iterations N]; QBENCHMARK prints the time per call (the aim:
// under 20 ms each way).
#include "model/DeviceProfileTable.h"
#include "model/SettingRecords.h"
#include "model/SettingsDocument.h"

#include <QtTest>

class BenchSettingsDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportDocument_data();
    void exportDocument();
    void importDocument_data();
    void importDocument();

private:
    // Code of the device type with the longest template, set in initTestCase together with
    // m_template; the documents are written for it.
    quint8 m_type = 0;
    QByteArray m_template; // all zero
    QByteArray m_pattern;  // every byte different: many values travel as raw records
};

void BenchSettingsDocument::initTestCase()
{
    // Looks for the type whose template has the most bytes. The strict comparison keeps the first
    // one in the table when two are equally long.
    for (const TDeviceProfileEntry &e : device_profile_table) {
        const QByteArray records = SettingsDocument::templateRecords(e.profile);
        if (records.size() > m_template.size()) {
            m_template = records;
            m_type = e.code;
        }
    }
    QByteArray pattern;
    int n = 0;
    // Works on a copy of each record: id, subid and value length stay as in the template and only
    // the value bytes change. The counter n runs on from record to record, so equal settings get
    // different contents.
    for (TSettingRecord r : SettingRecords::parse(m_template).records) {
        for (char &c : r.value)
            c = char(quint8(n++ * 13));
        // Rebuilds the record header as three 16-bit numbers, low byte first: an id of 0x0102
        // becomes 02 01 and a length of 4 becomes 04 00. The value follows directly.
        for (quint16 h : {r.id, r.subid, quint16(r.value.size())})
            pattern.append(char(h & 0xff)).append(char(h >> 8));
        pattern += r.value;
    }
    m_pattern = pattern;
    const QByteArray json = SettingsDocument::write(m_template, m_type);
    qInfo("device type %d: %d bytes of records, %d fields; a document of %d bytes, %d lines", m_type,
          int(m_template.size()), int(SettingsDocument::documentFields(*find_device_profile(m_type)).size()),
          int(json.size()), int(json.count('\n')));
}

// Qt Test calls this after initTestCase, so both members are already filled.
void BenchSettingsDocument::exportDocument_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::newRow("template") << m_template;
    QTest::newRow("pattern") << m_pattern;
}

void BenchSettingsDocument::exportDocument()
{
    QFETCH(QByteArray, records);
    QByteArray json;
    QBENCHMARK
    {
        json = SettingsDocument::write(records, m_type);
    }
    QVERIFY(!json.isEmpty());
}

void BenchSettingsDocument::importDocument_data()
{
    exportDocument_data();
}

void BenchSettingsDocument::importDocument()
{
    QFETCH(QByteArray, records);
    // The document is written outside the timed block, so only reading it and turning it back into
    // records is measured.
    const QByteArray json = SettingsDocument::write(records, m_type);
    TDocumentRecords back;
    QBENCHMARK
    {
        back = SettingsDocument::apply(SettingsDocument::read(json), QByteArray());
    }
    // The round trip must return the same bytes, including the order of the records, for both the
    // zero template and the pattern.
    QCOMPARE(back.records, records);
}

QTEST_GUILESS_MAIN(BenchSettingsDocument)
#include "BenchSettingsDocument.moc"
