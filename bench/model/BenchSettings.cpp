// Building a settings payload and reading a settings file, for the largest profile (745 positions).
// Run by hand: bench_model_settings [-iterations N]; QBENCHMARK prints the time per call.
#include "model/DeviceProfileStore.h"
#include "model/PayloadMac.h"
#include "model/SettingRecords.h"
#include "model/SettingsFile.h"
#include "model/SettingsPayload.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{
// A key of the benchmark's own.
const TMacKey bench_key{{0x10203040u, 0x50607080u, 0x90A0B0C0u, 0xD0E0F000u}};
} // namespace

// All the tests rest on the state that initTestCase leaves behind: the device profile, the filled
// settings image, m_payload and the file bench.zsf.
class BenchSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buildPayload();
    void payloadMacOnly();
    void applyRecords();
    void readSettingsFile();
    void writeSettingsFile();

private:
    QTemporaryDir m_dir;
    QByteArray m_payload;
};

void BenchSettings::initTestCase()
{
    QVERIFY(apply_device_profile(50));
    SettingsImage::Bytes img;
    // The cast keeps the low byte, so position 20 holds 260 - 256 = 4. As 13 is odd, all 256 byte
    // values appear before the pattern repeats.
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = quint8(i * 13);
    settings_image().replace(img);
    // build is passed nothing but the key, so the profile and the image have to be in place before
    // this call.
    m_payload = SettingsPayload::build(bench_key);
    QVERIFY(!m_payload.isEmpty());
    QVERIFY(SettingsFile::write(m_dir.filePath("bench.zsf"), m_payload).ok());
    // Applies the records to a scratch copy, only to learn their number for the message below.
    SettingsImage::Bytes copy = img;
    const TRecordsResult r = SettingRecords::applyTo(copy, m_payload.mid(SettingsPayload::RecordsOffset),
                                                     current_device_profile(), ERecordSource::SettingsFile);
    // For comparison: the payload's own transfer time over the link at 921600 baud, 8N1 (92,160 bytes/s).
    qInfo("payload: %d bytes, %d records; %.1f ms on the wire at 92160 bytes/s", int(m_payload.size()),
          r.applied, 1000.0 * m_payload.size() / 92160.0);
}

void BenchSettings::buildPayload()
{
    QByteArray p;
    QBENCHMARK
    {
        p = SettingsPayload::build(bench_key);
    }
    // Holds only while building is repeatable: the same image and key must give the same bytes.
    QCOMPARE(p, m_payload);
}

void BenchSettings::payloadMacOnly()
{
    QByteArray mac;
    // The code takes up the first 8 bytes of the payload and covers everything after them, which
    // is why both the start and the length move by 8.
    QBENCHMARK
    {
        mac = PayloadMac::compute(m_payload.constData() + 8, m_payload.size() - 8, bench_key);
    }
    QCOMPARE(mac, m_payload.left(8));
}

void BenchSettings::applyRecords()
{
    // Cut out before the timed block, so the copy is not measured.
    const QByteArray records = m_payload.mid(SettingsPayload::RecordsOffset);
    const TDeviceProfile p = current_device_profile();
    TRecordsResult r;
    QBENCHMARK
    {
        r = SettingRecords::apply(records, p, ERecordSource::SettingsFile);
    }
    // Belongs to the profile chosen in initTestCase; another device type there may need another
    // number.
    QCOMPARE(r.applied, 729);
}

void BenchSettings::readSettingsFile()
{
    TSettingsFileResult r;
    QBENCHMARK
    {
        r = SettingsFile::read(m_dir.filePath("bench.zsf"), bench_key, {});
    }
    // The timed block may run many times; only the result of its last run is checked.
    QVERIFY(r.ok());
}

void BenchSettings::writeSettingsFile()
{
    // Written under a name of its own, so bench.zsf stays as initTestCase left it.
    TSettingsFileResult r;
    QBENCHMARK
    {
        r = SettingsFile::save(m_dir.filePath("out.zsf"), bench_key);
    }
    QVERIFY(r.ok());
}

QTEST_GUILESS_MAIN(BenchSettings)
#include "BenchSettings.moc"
