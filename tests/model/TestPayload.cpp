/*
 * Checks the MAC and the two payloads that carry it, for settings and for CAN firmware. PayloadMac
 * is compared with ReferenceMac, a second implementation, over many lengths and with a few fixed
 * results. Both payloads have the same layout: 8 bytes of MAC, a 16-byte name filled up with
 * zeros, then the content from byte 24, with the MAC covering all that follows it. The settings
 * content is walked record by record beside enumerate_setting(), which decides what is sent and in
 * which order.
 */
#include "ReferenceMac.h"

#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/PayloadMac.h"
#include "model/SettingMap.h"
#include "model/SettingsPayload.h"

#include <QtEndian>
#include <QtTest>

namespace
{

const TMacKey test_key{{0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u}};

// Makes bytes that look random but are the same for the same n and seed, so a failure can be
// repeated. The unsigned arithmetic wraps at 32 bits, and the byte is taken from bits 16 to 23
// because the low bits of such a generator repeat quickly.
QByteArray bytes_of(int n, int seed)
{
    QByteArray b(n, '\0');
    quint32 x = quint32(seed) * 2654435761u + 1;
    for (int i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = char(x >> 16);
    }
    return b;
}

// The bytes run 7, 38, 69 and so on, modulo 256. As 31 is odd, 256 neighbouring bytes all differ,
// so a value read from a slightly wrong offset shows up.
SettingsImage::Bytes pattern_image()
{
    SettingsImage::Bytes img;
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = quint8(i * 31 + 7);
    return img;
}

} // namespace

class TestPayload : public QObject
{
    Q_OBJECT

private slots:
    void teaZeroVector();
    void teaMatchesReference();
    void macMatchesReference_data();
    void macMatchesReference();
    void macOfEmptyInput();
    void verify();
    void canFirmwarePayload_data();
    void canFirmwarePayload();
    void settingsPayloadType36();
    void settingsPayloadFromProcessWideStorage();
};

// teaEncrypt() changes y and z in place. The expected words are fixed here, so this check does not
// depend on ReferenceMac being right.
void TestPayload::teaZeroVector()
{
    quint32 y = 0, z = 0;
    PayloadMac::teaEncrypt(y, z, TMacKey());
    QCOMPARE(y, 0x41EA3A0Au);
    QCOMPARE(z, 0x94BAA940u);
}

void TestPayload::teaMatchesReference()
{
    quint32 y = 0xDEADBEEF, z = 0x01020304;
    PayloadMac::teaEncrypt(y, z, test_key);
    uint32_t v[2] = {0xDEADBEEF, 0x01020304};
    ReferenceMac::tea(v, test_key.k.data());
    QCOMPARE(y, v[0]);
    QCOMPARE(z, v[1]);
}

void TestPayload::macMatchesReference_data()
{
    QTest::addColumn<int>("length");
    // The lengths lie on and beside multiples of the 8-byte block, and on and beside 64 KiB.
    for (int n : {1, 7, 8, 9, 15, 16, 17, 24, 100, 1000, 65535, 65536, 65537, 200003})
        QTest::addRow("%d", n) << n;
}

// Lengths beyond 64 KiB are covered in full (CAN-processor firmware).
void TestPayload::macMatchesReference()
{
    QFETCH(int, length);
    const QByteArray data = bytes_of(length, length);
    const QByteArray mac = PayloadMac::compute(data, test_key);
    QCOMPARE(mac.size(), 8);
    QCOMPARE(mac.toHex(), ReferenceMac::mac(data, test_key.k.data()).toHex());
    if (length > 65536) {
        // The bytes past 64 KiB count.
        QByteArray changed = data;
        // One flipped bit in the last byte must change the result. A 16-bit length would turn
        // 65537 into 1 and miss it.
        changed[length - 1] = char(changed[length - 1] ^ 1);
        QVERIFY(PayloadMac::compute(changed, test_key) != mac);
    }
}

void TestPayload::macOfEmptyInput()
{
    // With no input no block is encrypted, so the result stays zero under any key.
    QCOMPARE(PayloadMac::compute(QByteArray(), test_key), QByteArray(8, '\0'));
    // A length that is a multiple of 8 gets no extra block: 8 zero bytes give one TEA of (0, 0).
    QCOMPARE(PayloadMac::compute(QByteArray(8, '\0'), TMacKey()).toHex(), QByteArray("0a3aea4140a9ba94"));
}

void TestPayload::verify()
{
    const QByteArray body = bytes_of(333, 5);
    QByteArray payload = PayloadMac::prepend(body, test_key);
    // 333 bytes of body and 8 of MAC.
    QCOMPARE(payload.size(), 341);
    QVERIFY(PayloadMac::verify(payload, test_key));
    QVERIFY(!PayloadMac::verify(payload, TMacKey()));
    // Byte 100 lies in the body, after the MAC in bytes 0 to 7.
    payload[100] = char(payload[100] ^ 0x80);
    QVERIFY(!PayloadMac::verify(payload, test_key));
    // Too short to hold a MAC at all, so it must be refused before anything is compared.
    QVERIFY(!PayloadMac::verify(QByteArray(7, '\0'), test_key));
}

void TestPayload::canFirmwarePayload_data()
{
    QTest::addColumn<int>("length");
    for (int n : {0, 1, 1000, 70000, 131072})
        QTest::addRow("%d", n) << n;
}

void TestPayload::canFirmwarePayload()
{
    QFETCH(int, length);
    const QByteArray fw = bytes_of(length, 9);
    const QByteArray payload = PayloadMac::canFirmwarePayload(fw, test_key);
    QCOMPARE(payload.size(), length + 24);
    // The length is given because the constructor would otherwise stop at the first zero byte.
    QCOMPARE(payload.mid(8, 16), QByteArray("CANPRO\0\0\0\0\0\0\0\0\0\0", 16));
    QCOMPARE(payload.mid(24), fw);
    QCOMPARE(payload.left(8).toHex(), ReferenceMac::mac(payload.mid(8), test_key.k.data()).toHex());
}

void TestPayload::settingsPayloadType36()
{
    const TDeviceProfile &p = *find_device_profile(36);
    const SettingsImage::Bytes img = pattern_image();
    QString error;
    const QByteArray payload = SettingsPayload::build(test_key, p, img, &error);
    QVERIFY2(!payload.isEmpty(), qPrintable(error));
    QVERIFY(payload.size() < 65536);
    QCOMPARE(payload.mid(8, 16), QByteArray("SETTINGS\0\0\0\0\0\0\0\0", 16));
    QCOMPARE(payload.left(8).toHex(), ReferenceMac::mac(payload.mid(8), test_key.k.data()).toHex());
    // The first record: 3001, subid 0, 35 bytes from offset 13.
    QByteArray first = QByteArray::fromHex("b90b00002300");
    first.append(reinterpret_cast<const char *>(img.data()) + 13, 35);
    // The 41 bytes are a 6-byte header and 35 of value. The header is low byte first: b9 0b is
    // 0x0BB9, or 3001, and 23 00 is 35.
    QCOMPARE(payload.mid(24, 41).toHex(), first.toHex());
    // One record per enumerated setting, each with the image's bytes.
    const uchar *d = reinterpret_cast<const uchar *>(payload.constData());
    int pos = 24, n = 0;
    for (int i = 0; i < setting_enum_limit; ++i) {
        const TSettingEntry e = enumerate_setting(i, p);
        if (e.kind == ESettingEnum::End)
            break;
        // A skipped position leaves no trace in the payload, so pos stays where it is.
        if (e.kind == ESettingEnum::Skip)
            continue;
        QVERIFY(pos + 6 <= payload.size());
        QCOMPARE(qFromLittleEndian<quint16>(d + pos), e.id);
        QCOMPARE(qFromLittleEndian<quint16>(d + pos + 2), e.subid);
        QCOMPARE(qFromLittleEndian<quint16>(d + pos + 4), quint16(e.place.size));
        QCOMPARE(payload.mid(pos + 6, e.place.size),
                 QByteArray(reinterpret_cast<const char *>(img.data()) + e.place.offset, e.place.size));
        pos += 6 + e.place.size;
        ++n;
    }
    // The same number as for code 36 in TestSettingMap::enumerationCounts_data(); a new setting
    // changes both.
    QCOMPARE(n, 714);
    // Nothing may follow the last record.
    QCOMPARE(pos, payload.size());
}

void TestPayload::settingsPayloadFromProcessWideStorage()
{
    // The short form of build() takes the profile and the image from the process, so both must be
    // set before the call.
    QVERIFY(apply_device_profile(50));
    settings_image().replace(pattern_image());
    const QByteArray a = SettingsPayload::build(test_key);
    const QByteArray b = SettingsPayload::build(test_key, *find_device_profile(50), pattern_image());
    QVERIFY(!a.isEmpty());
    QCOMPARE(a, b);
}

QTEST_GUILESS_MAIN(TestPayload)
#include "TestPayload.moc"
