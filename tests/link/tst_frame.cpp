// Frames, CRC, the receive accumulator, relay-server frames (the server's built by the simulator)
// and the USB port filter.

#include "tests/common/LogCapture.h"
#include "link/CConfiguratorHandlerPort.h"
#include "link/Crc32.h"
#include "link/Frame.h"
#include "link/FrameAccumulator.h"
#include "link/LinkTimeouts.h"
#include "link/RelayFrames.h"
#include "link/UsbPortFilter.h"
#include "tools/sim/SimRelayFrames.h"

#include <QRandomGenerator>
#include <QtTest>
#include <climits>
#include <limits>
#include <zlib.h>

// Lets addColumn and QFETCH in the USB filter test carry a list of ports in a QVariant. The macro
// has to stand at global scope, before its first use.
Q_DECLARE_METATYPE(QList<UsbPortFilter::Port>)

class TestFrame : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared here. A slot ending in _data is not a test:
    // it fills the table for the slot whose name it extends, which then runs once per row.
    void crcKnownValues_data();
    void crcKnownValues();
    void crcMatchesZlib();
    void fixedFrames_data();
    void fixedFrames();
    void buildLayout();
    void buildRefusesOversizedPayload();
    void parseHeader_data();
    void parseHeader();
    void accumulatorTakesWholeFramesOneByOne();
    void accumulatorDropsBadFrameAndGoesOn();
    void deviceList_data();
    void deviceList();
    void deviceListTextsAreBounded();
    void connectResultNeedsItsByte();
    void timeoutScaleIsBounded_data();
    void timeoutScaleIsBounded();
    void usbFilter_data();
    void usbFilter();
};

// Scales outside the allowed range are pulled to the nearer bound, so 1e300 and infinity give
// kMaxScale and 1e-300 gives kMinScale. A factor with no usable meaning, NaN or a negative one,
// gives the neutral 1.0 instead of a bound.
void TestFrame::timeoutScaleIsBounded_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("scale");
    QTest::addRow("ordinary") << 0.5 << 0.5;
    QTest::addRow("huge") << 1e300 << LinkTimeouts::kMaxScale;
    QTest::addRow("infinite") << std::numeric_limits<double>::infinity() << LinkTimeouts::kMaxScale;
    QTest::addRow("tiny") << 1e-300 << LinkTimeouts::kMinScale;
    QTest::addRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0;
    QTest::addRow("negative") << -3.0 << 1.0;
}

void TestFrame::timeoutScaleIsBounded()
{
    QFETCH(double, factor);
    QFETCH(double, scale);
    LinkTimeouts::setScale(factor);
    QCOMPARE(LinkTimeouts::scale(), scale);
    // The longest wait, scaled, is a finite wait a socket or serial port can take (an int, not -1).
    const uint32_t longest = LinkTimeouts::ms(CConfiguratorHandlerPort::kRelayOverallCap);
    // The check runs for each row: the kMaxScale rows could push the product past INT_MAX, where
    // the int conversion turns negative, and the kMinScale row could round it down to 0.
    QVERIFY(longest >= 1 && longest <= uint32_t(INT_MAX));
    QVERIFY(int(longest) > 0);
    // The scale is shared by the whole process, so it goes back to 1.0 before the next row or
    // test.
    LinkTimeouts::setScale(1.0);
}

void TestFrame::crcKnownValues_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<quint32>("crc");
    // The first row is the usual check value of CRC-32. The empty input gives 0 because the
    // starting value and the final inversion cancel out. The zero byte shows that the register
    // does not start at 0, as a zero byte would then leave no trace.
    QTest::addRow("check string") << QByteArray("123456789") << quint32(0xCBF43926u);
    QTest::addRow("empty") << QByteArray() << quint32(0);
    QTest::addRow("one zero byte") << QByteArray(1, '\0') << quint32(0xD202EF8Du);
}

void TestFrame::crcKnownValues()
{
    QFETCH(QByteArray, input);
    QFETCH(quint32, crc);
    QCOMPARE(Crc32::compute(input), crc);
}

void TestFrame::crcMatchesZlib()
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated. The longest
    // length, 65542, is that of the largest frame: 65535 payload bytes and 7 bytes around them.
    QRandomGenerator rng(1234);
    for (int len : {1, 3, 7, 64, 485, 508, 4096, 65542}) {
        QByteArray data(len, '\0');
        for (char &c : data)
            c = char(rng.bounded(256));
        const uLong ref = crc32(0L, reinterpret_cast<const Bytef *>(data.constData()), uInt(len));
        QCOMPARE(Crc32::compute(data), quint32(ref));
    }
}

void TestFrame::fixedFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");
    // An empty frame in full: length 00 00, type 10, then the CRC of those three bytes, low byte
    // first.
    QTest::addRow("close notice") << Frame::closeNotice() << QByteArray::fromHex("00001076C9F6E2");
    // Written out by hand, so the expected bytes do not come from the code under test. The length
    // 15 00 is 21, the 16 zero bytes and the 5 after them; with the 3 header bytes, 24 bytes go
    // into the CRC.
    QByteArray keepAlive = QByteArray::fromHex("15000b") + QByteArray(16, '\0') + QByteArray::fromHex("fe00000000");
    const quint32 crc = quint32(crc32(0L, reinterpret_cast<const Bytef *>(keepAlive.constData()), 24));
    // The CRC goes out low byte first: shifts of 0, 8, 16 and 24 bits, making a frame of 28 bytes.
    for (int i = 0; i < 4; ++i)
        keepAlive.append(char((crc >> (8 * i)) & 0xFF));
    QTest::addRow("keep-alive answer") << RelayFrames::keepAliveAnswer() << keepAlive;
    QTest::addRow("device list request") << RelayFrames::deviceListRequest()
                                         << Frame::build(12, QByteArray());
    // Length 4 is sent as 04 00, then type 05, the digits as ASCII 31 to 34 and the four CRC
    // bytes.
    QTest::addRow("PIN frame 1234") << Frame::build(Frame::Pin, "1234")
                                    << QByteArray::fromHex("04000531323334A24B641B");
}

void TestFrame::fixedFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    // Compared as spaced hex so that a mismatch prints readable bytes.
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

void TestFrame::buildLayout()
{
    const QByteArray f = Frame::request(0x01020304u, 3, QByteArray::fromHex("01000000"));
    // The 17 bytes are 2 for the length, 1 for the type, 10 of payload and 4 of CRC. The payload
    // is the 4-byte request id, the byte 3, a data length of 4 and the 4 data bytes.
    QCOMPARE(f.size(), 17);
    QCOMPARE(Frame::u16(f, 0), quint16(10));
    QCOMPARE(Frame::type(f), quint8(Frame::Request));
    QCOMPARE(Frame::u32(f, 3), 0x01020304u);
    QCOMPARE(quint8(f.at(7)), quint8(3));
    QCOMPARE(quint8(f.at(8)), quint8(4));
    // The CRC stands at 3 + 10 = 13 and covers all bytes before it, the length field included.
    QCOMPARE(Frame::u32(f, 13), Crc32::compute(f.constData(), 13));
    // A device entry of 57 bytes plus the 7 bytes of framing.
    QCOMPARE(RelayFrames::connectRequest(TDeviceToConfigInfo()).size(), 64);
}

// The length field has 16 bits, so 65535 is the largest payload it can state; 65536 would wrap to
// 0. build() answers that with an empty array and not with a shortened frame, so a caller can test
// for it.
void TestFrame::buildRefusesOversizedPayload()
{
    QCOMPARE(Frame::build(3, QByteArray(65535, 'x')).size(), 65542);
    QVERIFY(Frame::build(3, QByteArray(65536, 'x')).isEmpty());
}

void TestFrame::parseHeader_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QStringList>("lines");

    const QByteArray frame = Frame::build(2, QByteArray::fromHex("0100000001000100"));
    const QString length = QStringLiteral("[CConfiguratorHandlerPort::parseHeader] Packet length = %1").arg(frame.size());
    const QString shortLine =
        QStringLiteral("[CConfiguratorHandlerPort::parseHeader] INFO Received data len < data len in header");
    const QString badCrc = QStringLiteral("[CConfiguratorHandlerPort::parseHeader] WARNING Invalid CRC!");
    QByteArray flipped = frame;
    // Byte 5 is the third payload byte. The length field stays right, so the frame counts as
    // complete and fails on its CRC alone.
    flipped[5] = char(flipped.at(5) ^ 0x01);

    // N in the row names is the payload length, here 8, so the whole frame has 15 bytes. Two bytes
    // are less than a header and log nothing; 14 bytes log the short-data line. Bytes after the
    // frame do no harm, as the length in the header decides what is checked.
    QTest::addRow("2 bytes") << frame.left(2) << false << QStringList();
    QTest::addRow("N + 6 bytes") << frame.left(frame.size() - 1) << false << QStringList{shortLine};
    QTest::addRow("N + 7 bytes") << frame << true << QStringList{length};
    QTest::addRow("N + 7 and more") << frame + QByteArray("xyz") << true << QStringList{length};
    QTest::addRow("flipped payload byte") << flipped << false << QStringList{length, badCrc};
    QTest::addRow("empty frame") << Frame::closeNotice() << true
                                 << QStringList{QStringLiteral("[CConfiguratorHandlerPort::parseHeader] Packet length = 7")};
}

void TestFrame::parseHeader()
{
    QFETCH(QByteArray, buffer);
    QFETCH(bool, whole);
    QFETCH(QStringList, lines);
    // The capture has to exist before parseHeader runs. The whole list of lines is compared, so an
    // extra line or a changed order fails as well.
    LogCapture log;
    QCOMPARE(Frame::parseHeader(buffer), whole);
    QCOMPARE(log.lines(), lines);
}

void TestFrame::accumulatorTakesWholeFramesOneByOne()
{
    const QByteArray a = Frame::build(2, "first");
    const QByteArray b = Frame::build(9, "second");
    FrameAccumulator acc;
    LogCapture log;
    QByteArray out;
    // Four bytes hold the header and one payload byte, which is not yet a frame. The next append
    // completes `a` and brings all of `b` and 3 bytes more; take() hands out one frame per call,
    // in order of arrival, and keeps those 3 bytes for later data.
    acc.append(a.left(4));
    QCOMPARE(acc.take(&out), FrameAccumulator::NeedMore);
    acc.append(a.mid(4) + b + b.left(3));
    QCOMPARE(acc.take(&out), FrameAccumulator::Taken);
    QCOMPARE(out, a);
    QCOMPARE(acc.take(&out), FrameAccumulator::Taken);
    QCOMPARE(out, b);
    QCOMPARE(acc.take(&out), FrameAccumulator::NeedMore);
    QCOMPARE(acc.size(), 3);
}

void TestFrame::accumulatorDropsBadFrameAndGoesOn()
{
    QByteArray bad = Frame::build(2, "damaged");
    // The last byte belongs to the CRC, so the length is still right and tells where the next
    // frame starts. The drop takes a take() call of its own; the caller has to call again to get
    // the good frame.
    bad[bad.size() - 1] = char(bad.at(bad.size() - 1) ^ 0xFF);
    const QByteArray good = Frame::build(2, "fine");
    FrameAccumulator acc;
    LogCapture log;
    acc.append(bad + good);
    QByteArray out;
    QCOMPARE(acc.take(&out), FrameAccumulator::Dropped);
    QCOMPARE(acc.take(&out), FrameAccumulator::Taken);
    QCOMPARE(out, good);
    QVERIFY(acc.isEmpty());
}

void TestFrame::deviceList_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("declared");

    const TDeviceToConfigInfo one = TDeviceToConfigInfo::fromTexts("867530900000001", "Zarvo 36");
    const TDeviceToConfigInfo two = TDeviceToConfigInfo::fromTexts("867530900000002", "Zarvo 50");
    QTest::addRow("two devices") << SimRelayFrames::deviceList({one, two})
                                 << QStringList{"867530900000001: Zarvo 36", "867530900000002: Zarvo 50"} << 2;
    // The parser returns the entries that are there, up to the declared count, and reports that
    // count as it was sent. So 3 declared with 2 present gives 2 entries, and 1 declared with 2
    // present gives 1.
    QTest::addRow("count 3, 2 present") << SimRelayFrames::deviceList({one, two}, 3)
                                        << QStringList{"867530900000001: Zarvo 36", "867530900000002: Zarvo 50"} << 3;
    QTest::addRow("count 0") << SimRelayFrames::deviceList({}) << QStringList() << 0;
    QTest::addRow("count 1, two present") << SimRelayFrames::deviceList({one, two}, 1)
                                          << QStringList{"867530900000001: Zarvo 36"} << 1;
    QByteArray cut = SimRelayFrames::deviceList({one, two});
    // The cut is made in the payload, after the 3 header bytes: 2 count bytes, one entry of 57 and
    // 30 bytes of the next. Building a new frame around it keeps the length and CRC valid, so just
    // the entry is incomplete.
    cut = Frame::build(13, cut.mid(3, 2 + 57 + 30)); // second entry cut short
    QTest::addRow("last entry cut short") << cut << QStringList{"867530900000001: Zarvo 36"} << 2;
    QTest::addRow("no count at all") << Frame::build(13, QByteArray(1, '\x02')) << QStringList() << 0;
}

void TestFrame::deviceList()
{
    QFETCH(QByteArray, frame);
    QFETCH(QStringList, texts);
    QFETCH(int, declared);
    // Starts at -1 so that the rows expecting 0 show that the parser wrote the count.
    int seen = -1;
    const QList<TDeviceToConfigInfo> list = RelayFrames::parseDeviceList(frame, &seen);
    QStringList got;
    for (const TDeviceToConfigInfo &e : list)
        got << e.displayText();
    QCOMPARE(got, texts);
    QCOMPARE(seen, declared);
}

void TestFrame::deviceListTextsAreBounded()
{
    // Neither text carries its NUL: each ends at its field, and the raw bytes go back unchanged.
    QByteArray raw(57, '\0');
    // The first text has 16 bytes and the second 41, together the 57 of an entry. Both are filled
    // with letters to the last byte.
    for (int i = 0; i < 16; ++i)
        raw[i] = char('A' + i);
    for (int i = 16; i < 57; ++i)
        raw[i] = char('a' + (i % 26));
    const TDeviceToConfigInfo e = TDeviceToConfigInfo::fromBytes(raw);
    QCOMPARE(e.firstText(), QStringLiteral("ABCDEFGHIJKLMNOP"));
    QCOMPARE(e.secondText().size(), 41);
    QCOMPARE(e.toByteArray(), raw);
    QCOMPARE(RelayFrames::connectRequest(e).mid(3, 57), raw);
}

void TestFrame::connectResultNeedsItsByte()
{
    // 77 is a marker: a frame without payload must make the parser return false and leave the
    // caller's variable as it was.
    uint8_t result = 77;
    QVERIFY(!RelayFrames::parseConnectResult(Frame::build(15), &result));
    QCOMPARE(result, uint8_t(77));
    QVERIFY(RelayFrames::parseConnectResult(SimRelayFrames::connectResult(3), &result));
    QCOMPARE(result, uint8_t(3));
}

void TestFrame::usbFilter_data()
{
    using Port = UsbPortFilter::Port;
    QTest::addColumn<QList<UsbPortFilter::Port>>("ports");
    QTest::addColumn<QStringList>("offered");
    // COM4 differs from the wanted ids in the second number alone and COM5 in the first alone, so
    // both have to match.
    QTest::addRow("only the tracker's ids, in order")
        << QList<Port>{{"COM3", true, 0x0483, 0x5740}, {"COM4", true, 0x0483, 0x5741}, {"COM5", true, 0x0484, 0x5740},
                       {"COM7", true, 0x0483, 0x5740}, {"/dev/pts/3", false, 0, 0}}
        << QStringList{"COM3", "COM7"};
    QTest::addRow("none") << QList<Port>{{"ttyS0", false, 0, 0}} << QStringList();
}

void TestFrame::usbFilter()
{
    QFETCH(QList<UsbPortFilter::Port>, ports);
    QFETCH(QStringList, offered);
    QCOMPARE(UsbPortFilter::trackerPorts(ports), offered);
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestFrame)
#include "tst_frame.moc"
