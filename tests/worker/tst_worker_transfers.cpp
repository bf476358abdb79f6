// Writes, device commands, uploads and downloads through the real worker thread, against the
// simulated tracker over a pseudo-terminal and through the relay server.

#include "WorkerHarness.h"
#include "model/Configuration.h"
#include "model/PayloadMac.h"
#include "model/SettingMap.h"
#include "model/SettingRecords.h"
#include "model/SettingsHistory.h"
#include "model/SettingsImage.h"
#include "model/SettingsPayload.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"
#include "tools/sim/SimSettingsValues.h"
#include "model/DeviceCommandTable.h"
#include "worker/FileTransfer.h"

#include <QDir>
#include <QTemporaryDir>

namespace {
// The simulated tracker, the configuration and the worker harness share this PIN, so connecting
// succeeds unless a test interferes.
const QString kPin = QStringLiteral("3690");
// 32 hex digits, that is 16 bytes. The configuration gets the text and the tracker the parsed key,
// so both ends compute the same MAC.
const QString kKeyHex = QStringLiteral("0F1E2D3C4B5A69788796A5B4C3D2E1F0");

using Requests = QList<QPair<int, int>>;

// The fields of one upload chunk as read from its frame. The number counts from 1, and count is
// the total the worker announced.
struct Chunk {
    QByteArray name;
    int length, number, count;
};

// Reads the chunk frames in the order received: the 8-byte name from byte 3, then three 16-bit
// fields from byte 13. Frames of other types are left out.
QList<Chunk> chunksOf(const QList<QByteArray> &frames)
{
    QList<Chunk> out;
    for (const QByteArray &f : framesOfType(frames, Frame::Chunk))
        out << Chunk{f.mid(3, 8), Frame::u16(f, 13), Frame::u16(f, 15), Frame::u16(f, 17)};
    return out;
}

// Gives one (offset, length) pair per file request, in the order received: a 32-bit offset at byte
// 13 and a 16-bit length at byte 17.
Requests fileRequestsOf(const QList<QByteArray> &frames)
{
    Requests out;
    for (const QByteArray &f : framesOfType(frames, Frame::FileRequest))
        out << qMakePair(int(Frame::u32(f, 13)), int(Frame::u16(f, 17)));
    return out;
}

} // namespace

// One simulator and one tracker serve the whole run, while each test makes its own WorkerHarness.
// A test connects, sets a fault if it needs one, starts a job, waits for the job's outcome, and
// then compares what the worker reported with the frames the tracker recorded. The worker runs in
// another thread, so results are waited for with the QTRY macros instead of being read straight
// after the call.
class TestWorkerTransfers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firmwareUpload_data();
    void firmwareUpload();
    void firmwareRejectedChunk_data();
    void firmwareRejectedChunk();
    void firmwareCancelledByDisconnection();
    void repeatedAcknowledgementNeverHidesARejectedLastChunk();
    void firstFileAnswerNeedNotCarryItsData_data();
    void firstFileAnswerNeedNotCarryItsData();
    void firmwareFileRefused_data();
    void firmwareFileRefused();
    void settingsUploadSendsThePayload();
    void settingsUploadWithWrongKeyEndsTheConnection();
    void settingsUploadKeepsWhatWasThere();
    void settingsUploadWithoutAKeptCopySendsNothing_data();
    void settingsUploadWithoutAKeptCopySendsNothing();
    void settingsDownloadFillsTheImage();
    void blockRequests_data();
    void blockRequests();
    void downloadFailures_data();
    void downloadFailures();
    void logCancelledByInterrupt();
    void deviceCommands_data();
    void deviceCommands();
    void restartingCommands_data();
    void restartingCommands();
    void counterResetWritesZeros();
    void outputWithoutPlaceSendsNothing();
    void canFirmwareUpload();

private:
    // This name hides QObject::connect inside the class, so signal connections in the tests have
    // to be written as QObject::connect.
    void connect(WorkerHarness &h, bool relay = false);
    QString writeFile(const QString &name, const QByteArray &bytes);

    std::unique_ptr<Simulator> m_sim;
    // Comes from the simulator's addTracker and is not deleted here; it is used as long as m_sim
    // exists.
    SimTracker *m_tracker = nullptr;
    QString m_path;
    quint16 m_port = 0;
    // Holds the configuration and the firmware files. QTemporaryDir removes the folder when the
    // test object goes.
    QTemporaryDir m_dir;
    TMacKey m_key;
};

// Sets up what the tests share. The profile number 36 is the type given to the tracker below, so
// both sides work with the same set of settings.
void TestWorkerTransfers::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.*.debug=false"));
    QVERIFY(m_dir.isValid());
    QVERIFY(useTrackerConfig(m_dir.path(), kPin, kKeyHex));
    m_key = *Configuration::parseMacKey(kKeyHex);
    QVERIFY(apply_device_profile(36));

    m_sim = std::make_unique<Simulator>();
    m_tracker = m_sim->addTracker("867530900000031", 36, "Zarvo 36", kPin);
    SimStateValues::install(m_tracker);
    m_path = m_sim->startSerial(m_tracker);
    QVERIFY(!m_path.isEmpty());
    // Port 0 is passed in and the port returned is kept, since the harness needs it to reach the
    // relay.
    m_port = m_sim->startRelay(0);
    QVERIFY(m_port);
}

// Undoes what an earlier test left on the tracker: faults, a changed MAC key, uploads and
// settings. The log, the settings image and the settings history are not reset here, so a test
// that depends on one of them has to prepare it itself.
void TestWorkerTransfers::init()
{
    // Timeouts shrink to a twentieth, so a test with a silent tracker ends quickly. cleanup() puts
    // the scale back to 1.
    LinkTimeouts::setScale(0.05);
    m_tracker->faults().clearAll();
    m_tracker->setMacKey(m_key);
    m_tracker->clearUploads();
    SimSettingsValues::install(m_tracker);
}

void TestWorkerTransfers::cleanup()
{
    LinkTimeouts::setScale(1.0);
}

// Connects over the pseudo-terminal or the relay and waits up to 5 seconds for the "type" event.
// Faults are set after this call, so that they strike the job under test and not the exchange that
// opens the connection.
void TestWorkerTransfers::connect(WorkerHarness &h, bool relay)
{
    h.worker->start_connection(relay ? TDeviceToConnect::relay(m_tracker->entry()) : TDeviceToConnect::serial(m_path));
    QVERIFY(QTest::qWaitFor([&] { return h.count(QStringLiteral("type")) == 1; }, 5000));
    // Dropping the record, events and progress values makes the counts in a test start from zero;
    // an expectation of exactly one request frame relies on it.
    m_tracker->clearRecord();
    h.events.clear();
    h.bars.clear();
}

// The QFile goes out of scope on return, which closes it, so the bytes are on disk before the
// worker opens the path.
QString TestWorkerTransfers::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// A chunk carries at most 485 bytes, so 1000 bytes go as 485 + 485 + 30. Progress is the chunk
// number over the announced count in whole percent: 1 of 3 gives 33 and 2 of 3 gives 66. The final
// 0 empties the bar.
void TestWorkerTransfers::firmwareUpload_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QList<int>>("bars");
    QTest::addRow("1000 bytes") << 1000 << QList<int>{485, 485, 30} << QList<int>{33, 66, 100, 0};
    // The announced count is 970 / 485 + 1 = 3 while two chunks are sent, so the bar goes 33, 66
    // and then reaches 100 without a third chunk.
    QTest::addRow("970 bytes, a whole number of chunks") << 970 << QList<int>{485, 485} << QList<int>{33, 66, 100, 0};
    QTest::addRow("1 byte") << 1 << QList<int>{1} << QList<int>{100, 0};
}

void TestWorkerTransfers::firmwareUpload()
{
    QFETCH(int, size);
    QFETCH(QList<int>, lengths);
    QFETCH(QList<int>, bars);
    const QByteArray firmware = bytePattern(size, 7);
    WorkerHarness h(kPin);
    connect(h);
    // A queued call runs the slot in the worker's own thread. The path is copied into the event,
    // so the temporary string may go.
    QMetaObject::invokeMethod(h.worker, "update_firmware", Qt::QueuedConnection,
                              Q_ARG(QString, writeFile(QStringLiteral("fw.zbf"), firmware)));
    // An ending that is no failure is reported as "disconnected:0": a finished firmware upload, a
    // stop by the user or a restarting command. Failed jobs that drop the connection report 1.
    QTRY_COMPARE(h.count(QStringLiteral("disconnected:0")), 1);
    const QList<Chunk> chunks = chunksOf(m_tracker->received());
    // Has to come before the loop, which indexes lengths by the chunk's position.
    QCOMPARE(chunks.size(), lengths.size());
    for (int i = 0; i < chunks.size(); ++i) {
        QCOMPARE(chunks[i].name, QByteArray("FIRMWARE", 8));
        QCOMPARE(chunks[i].length, lengths[i]);
        QCOMPARE(chunks[i].number, i + 1);
        // Size 1000 gives 3, 970 gives 3 as well, and 1 gives 1.
        QCOMPARE(chunks[i].count, size / 485 + 1);
    }
    QCOMPARE(h.bars, bars);
    QCOMPARE(m_tracker->uploaded("FIRMWARE"), firmware);
    // Waited for separately, because seeing the disconnection does not prove that the job's
    // outcome has arrived too.
    QTRY_VERIFY(h.ended(EWorkerJob::Firmware));
    QCOMPARE(h.outcome(EWorkerJob::Firmware)->outcome, EOutcome::Done);
    QCOMPARE(h.loopStatuses().last(), QStringLiteral("Прошивка успешно загружена - устройство отключено"));
    QCOMPARE(h.statuses().filter(QStringLiteral("Передача фрагмента ")).first(),
             QStringLiteral("Передача фрагмента 1 из %1").arg(size / 485 + 1));
}

void TestWorkerTransfers::firmwareRejectedChunk_data()
{
    QTest::addColumn<int>("result");
    for (int r = 1; r <= 4; ++r)
        QTest::addRow("result %d", r) << r;
}

// Each refusal code has to reach the outcome unchanged, together with the number of the chunk it
// answered.
void TestWorkerTransfers::firmwareRejectedChunk()
{
    QFETCH(int, result);
    WorkerHarness h(kPin);
    connect(h);
    // The arguments after the fault are how often it strikes, how many answers pass before it, and
    // a value, here the result code sent back.
    m_tracker->faults().set(SimFault::RejectChunk, 1, 1, result); // the second chunk
    QMetaObject::invokeMethod(h.worker, "update_firmware", Qt::QueuedConnection,
                              Q_ARG(QString, writeFile(QStringLiteral("fw.zbf"), bytePattern(2000, 1))));
    QTRY_VERIFY(h.ended(EWorkerJob::Firmware));
    // Which chunk, and what the tracker answered.
    const TWorkerOutcome *o = h.outcome(EWorkerJob::Firmware);
    QCOMPARE(o->outcome, EOutcome::Refused);
    // Positions count from 1, like the chunk numbers in the frames.
    QCOMPARE(o->position, 2);
    QCOMPARE(o->trackerCode, result);
    QVERIFY(h.loopStatuses().contains(QStringLiteral("Ошибка загрузки прошивки")));
    // 2000 bytes would make five chunks; two on the line show that the worker stopped at the
    // refusal.
    QCOMPARE(chunksOf(m_tracker->received()).size(), 2);
    QCOMPARE(h.bars.last(), 0);
    QVERIFY(h.worker->isConnected()); // a failed firmware upload keeps the connection
    QVERIFY(m_tracker->uploaded("FIRMWARE").isEmpty());
}

void TestWorkerTransfers::repeatedAcknowledgementNeverHidesARejectedLastChunk()
{
    WorkerHarness h(kPin);
    connect(h);
    // Five chunks: the third acknowledgement comes twice, the last chunk is refused.
    m_tracker->faults().set(SimFault::RepeatAnswer, 1, 2);
    // Four chunks pass and the fifth is refused. If the repeated third answer were taken for the
    // fourth, later answers would shift by one, the answer to chunk 4 would pass for that to chunk
    // 5, and the refusal would go unseen.
    m_tracker->faults().set(SimFault::RejectChunk, 1, 4, 1);
    QMetaObject::invokeMethod(h.worker, "update_firmware", Qt::QueuedConnection,
                              Q_ARG(QString, writeFile(QStringLiteral("fw.zbf"), bytePattern(2000, 4))));
    QTRY_VERIFY(h.ended(EWorkerJob::Firmware));
    QCOMPARE(h.outcome(EWorkerJob::Firmware)->outcome, EOutcome::Refused);
    // 2000 = 4 x 485 + 60, so the last chunk is number 5.
    QCOMPARE(h.outcome(EWorkerJob::Firmware)->position, 5);
    QVERIFY(h.loopStatuses().contains(QStringLiteral("Ошибка загрузки прошивки")));
    QVERIFY(!h.loopStatuses().contains(QStringLiteral("Прошивка успешно загружена - устройство отключено")));
    QCOMPARE(chunksOf(m_tracker->received()).size(), 5);
    QVERIFY(h.worker->isConnected());
}

void TestWorkerTransfers::firstFileAnswerNeedNotCarryItsData_data()
{
    // With blocks of 488 bytes, 100 bytes need one data request after the size request, and 1000
    // bytes need three.
    QTest::addColumn<int>("size");
    QTest::addRow("within one block") << 100;
    QTest::addRow("several blocks") << 1000;
}

void TestWorkerTransfers::firstFileAnswerNeedNotCarryItsData()
{
    // Only the echoed block length of the size answer is examined: one without its data is fine.
    QFETCH(int, size);
    const QByteArray log = bytePattern(size, 6);
    m_tracker->setLog(log);
    WorkerHarness h(kPin);
    QList<QByteArray> blocks;
    // With h as the context object the lambda runs in the test's thread, so blocks is not touched
    // from the worker's thread.
    QObject::connect(h.worker, &usb_handler::log_data, &h, [&](const QByteArray &b) { blocks << b; });
    connect(h);
    // Nothing passes first, so the fault hits the answer to the size request. The same fault one
    // answer later fails the download, as downloadFailures() shows.
    m_tracker->faults().set(SimFault::ShortBlock, 1, 0);
    h.worker->on_download_log();
    QTRY_VERIFY(h.ended(EWorkerJob::Log));
    QCOMPARE(h.outcome(EWorkerJob::Log)->outcome, EOutcome::Done);
    QVERIFY(h.loopStatuses().contains(QStringLiteral("LOG файл успешно загружен")));
    // Blocks arrive from the end of the log backwards, so putting each in front restores the
    // order.
    QByteArray shown;
    for (const QByteArray &b : blocks)
        shown.prepend(b);
    QCOMPARE(shown, log);
    QVERIFY(h.worker->isConnected());
}

void TestWorkerTransfers::firmwareCancelledByDisconnection()
{
    WorkerHarness h(kPin);
    connect(h);
    // Slow answers leave time to stop the upload while most of its 20 chunks are still unsent.
    m_tracker->faults().set(SimFault::SlowAnswer);
    QMetaObject::invokeMethod(h.worker, "update_firmware", Qt::QueuedConnection,
                              Q_ARG(QString, writeFile(QStringLiteral("fw.zbf"), bytePattern(485 * 20, 2))));
    // Two chunks on the line prove that the upload is under way, so the stop interrupts a running
    // job and not a waiting one.
    QTRY_VERIFY(chunksOf(m_tracker->received()).size() >= 2);
    h.worker->stop_connection();
    QTRY_COMPARE(h.count(QStringLiteral("disconnected:0")), 1);
    QTRY_VERIFY(h.loopStatuses().contains(QStringLiteral("Устройство отключено")));
    const QStringList s = h.loopStatuses();
    // The order counts: the cancelled job reports first and the disconnection closes the list.
    QCOMPARE(s.mid(s.size() - 2), (QStringList{QStringLiteral("Передача прошивки отменена"),
                                               QStringLiteral("Устройство отключено")}));
    QCOMPARE(h.outcome(EWorkerJob::Firmware)->outcome, EOutcome::Cancelled);
    QVERIFY(chunksOf(m_tracker->received()).size() < 20);
    QCOMPARE(h.bars.last(), 0);
}

void TestWorkerTransfers::firmwareFileRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<EOutcome>("outcome");
    QTest::addRow("missing") << QStringLiteral("no-such.zbf") << QStringLiteral("Файл не найден") << EOutcome::FileMissing;
    QTest::addRow("empty") << QStringLiteral("empty.zbf") << QStringLiteral("Файл прошивки пуст") << EOutcome::FileEmpty;
    // The path of "." is the temporary folder itself: it exists, so it is not missing, but it
    // cannot be opened for writing or reading as a file.
    QTest::addRow("a folder") << QStringLiteral(".") << QStringLiteral("Ошибка открытия файла")
                              << EOutcome::FileUnreadable;
}

void TestWorkerTransfers::firmwareFileRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(EOutcome, outcome);
    // Written for each row, though just the "empty" row uses it. The file of the "missing" row is
    // not created anywhere.
    writeFile(QStringLiteral("empty.zbf"), QByteArray());
    WorkerHarness h(kPin);
    connect(h);
    QMetaObject::invokeMethod(h.worker, "update_firmware", Qt::QueuedConnection, Q_ARG(QString, m_dir.filePath(file)));
    QTRY_VERIFY(h.ended(EWorkerJob::Firmware));
    QCOMPARE(h.outcome(EWorkerJob::Firmware)->outcome, outcome);
    // The general failure text is looked for among the loop's statuses and the exact reason among
    // the full list.
    QVERIFY(h.loopStatuses().contains(QStringLiteral("Ошибка загрузки прошивки")));
    QVERIFY(h.statuses().contains(text));
    // The file is examined before the first chunk goes out, so a bad file costs no traffic and the
    // connection stays.
    QVERIFY(chunksOf(m_tracker->received()).isEmpty());
    QVERIFY(h.worker->isConnected());
}

void TestWorkerTransfers::settingsUploadSendsThePayload()
{
    // An image with recognisable bytes; the upload must be exactly the payload the settings file has.
    SettingsImage::Bytes image{};
    // The value wraps at 256: index 19 gives 252 and index 20 gives 9. As 13 is odd, 256
    // neighbouring bytes all differ, so a shifted or swapped block would show.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = quint8(i * 13 + 5);
    settings_image().replace(image);
    // Built from the same image and key before the upload starts, as the bytes the tracker must
    // end up with.
    const QByteArray payload = SettingsPayload::build(m_key);
    QVERIFY(!payload.isEmpty());
    WorkerHarness h(kPin);
    connect(h);
    h.worker->on_upload_settings();
    QTRY_VERIFY(h.ended(EWorkerJob::SettingsUpload));
    QCOMPARE(h.outcome(EWorkerJob::SettingsUpload)->outcome, EOutcome::Done);
    QVERIFY(h.loopStatuses().contains(QStringLiteral("Настройки переданы")));
    QCOMPARE(m_tracker->uploaded("SETTINGS"), payload); // complete, and its MAC verified by the tracker
    QCOMPARE(h.bars.last(), 0);
    QVERIFY(h.worker->isConnected());
}

void TestWorkerTransfers::settingsUploadWithWrongKeyEndsTheConnection()
{
    TMacKey other = m_key;
    // One flipped bit is enough for the tracker's MAC check to reject the worker's payload. init()
    // restores the key for the next test.
    other.k[2] ^= 1u;
    m_tracker->setMacKey(other);
    WorkerHarness h(kPin);
    connect(h);
    h.worker->on_upload_settings();
    // Unlike a refused firmware upload, a refused settings upload ends the connection, and as a
    // failure.
    QTRY_COMPARE(h.count(QStringLiteral("disconnected:1")), 1);
    QTRY_VERIFY(h.ended(EWorkerJob::SettingsUpload));
    QCOMPARE(h.outcome(EWorkerJob::SettingsUpload)->outcome, EOutcome::Refused);
    QVERIFY(h.loopStatuses().contains(QStringLiteral("Ошибка передачи настроек")));
    QVERIFY(m_tracker->uploaded("SETTINGS").isEmpty());
    QCOMPARE(h.bars.last(), 0);
}

// Without a download in this connection the worker downloads the tracker's settings itself and
// keeps them, byte for byte, before it sends anything; the read-back then finds what was sent.
void TestWorkerTransfers::settingsUploadKeepsWhatWasThere()
{
    // Uploads in earlier tests keep copies too, and the count of one entry below holds just for an
    // empty history.
    QDir(SettingsHistory::standardRoot()).removeRecursively();
    const QByteArray before = m_tracker->settingsBase();
    SettingsImage::Bytes image{};
    // Starts from the tracker's own settings, so the upload differs from them by the one byte
    // changed next.
    SettingRecords::applyTo(image, before, current_device_profile(), ERecordSource::SettingsBase);
    // XOR with a value other than zero changes the byte whatever it held, so the old and the new
    // settings cannot be equal.
    image[100] ^= 0x5A;
    settings_image().replace(image);
    WorkerHarness h(kPin, TServerAddress{QStringLiteral("127.0.0.1"), m_port});
    connect(h, true);
    h.worker->on_upload_settings();
    QTRY_VERIFY(h.ended(EWorkerJob::SettingsUpload));
    const TWorkerOutcome *o = h.outcome(EWorkerJob::SettingsUpload);
    QCOMPARE(o->outcome, EOutcome::Done);
    const QList<TSettingsHistoryEntry> kept = SettingsHistory().entries(QStringLiteral("867530900000031"));
    // One copy, filed under the tracker's IMEI, and the outcome names that same file so the user
    // can be led to it.
    QCOMPARE(kept.size(), 1);
    QCOMPARE(o->file, kept.first().path);
    QFile file(o->file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray payload = file.readAll();
    // The kept file is a complete payload signed with the same key; what follows its header is the
    // tracker's old records unchanged.
    QVERIFY(PayloadMac::verify(payload, m_key));
    QCOMPARE(payload.mid(SettingsPayload::RecordsOffset), before);
    // Three file transfers: the download kept, the upload, the read-back.
    const QList<QByteArray> frames = m_tracker->received();
    QCOMPARE(chunksOf(frames).size() > 0, true);
    const Requests requests = fileRequestsOf(frames);
    // A download opens with a request for a full block at offset 0, so two such requests mean two
    // downloads: the copy kept and the read-back. The upload itself goes out as chunks. The
    // closing request of a download also starts at 0 but asks for the remainder, which is shorter
    // unless it fills a block exactly.
    QCOMPARE(requests.count(qMakePair(0, int(FileTransfer::kRelayBlock))), 2);
    QVERIFY(h.worker->isConnected());
}

// Two ways to have no copy. With a silent tracker there is nothing to keep, and the connection is
// lost. Without the IMEI the history has no name to file the copy under, so the job ends as
// NotSaved while the link stays up.
void TestWorkerTransfers::settingsUploadWithoutAKeptCopySendsNothing_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("connected");
    QTest::addRow("tracker silent") << int(SimFault::Silence) << 0 << int(EOutcome::NoAnswer) << false;
    QTest::addRow("IMEI withheld") << int(SimFault::WithholdParameter) << int(kImeiId) << int(EOutcome::NotSaved) << true;
}

void TestWorkerTransfers::settingsUploadWithoutAKeptCopySendsNothing()
{
    QFETCH(int, fault);
    QFETCH(int, value);
    QFETCH(int, outcome);
    QFETCH(bool, connected);
    // The test ends by expecting no entry for this IMEI, so copies from earlier uploads have to go
    // first.
    QDir(SettingsHistory::standardRoot()).removeRecursively();
    SettingsImage::Bytes image{};
    SettingRecords::applyTo(image, m_tracker->settingsBase(), current_device_profile(), ERecordSource::SettingsBase);
    settings_image().replace(image);
    WorkerHarness h(kPin);
    connect(h);
    m_tracker->faults().set(SimFault(fault), -1, 0, value);
    h.worker->on_upload_settings();
    // Longer than the 5 seconds QTRY_VERIFY allows, since the silent row has to wait out the
    // worker's timeouts.
    QTRY_VERIFY_WITH_TIMEOUT(h.ended(EWorkerJob::SettingsUpload), 10000);
    QCOMPARE(int(h.outcome(EWorkerJob::SettingsUpload)->outcome), outcome);
    QVERIFY(h.outcome(EWorkerJob::SettingsUpload)->file.isEmpty());
    // The point of the rule: without a kept copy not one chunk may leave, or the old settings
    // would be lost.
    QVERIFY(chunksOf(m_tracker->received()).isEmpty());
    QVERIFY(SettingsHistory().entries(QStringLiteral("867530900000031")).isEmpty());
    QCOMPARE(h.worker->isConnected(), connected);
}

void TestWorkerTransfers::settingsDownloadFillsTheImage()
{
    // Zeroed first, so that values left by an earlier test cannot pass for downloaded ones.
    settings_image().replace(SettingsImage::Bytes{});
    WorkerHarness h(kPin);
    connect(h);
    h.worker->on_download_settings();
    QTRY_COMPARE(h.count(QStringLiteral("settings_updated")), 1);
    QTRY_VERIFY(h.ended(EWorkerJob::SettingsDownload));
    QCOMPARE(h.outcome(EWorkerJob::SettingsDownload)->outcome, EOutcome::Done);
    QVERIFY(h.loopStatuses().contains(QStringLiteral("Настройки загружены")));
    // Every setting of the profile now holds the tracker's value.
    int checked = 0;
    // The list ends at the End entry; the limit merely bounds the loop. Entries that are no
    // settings, or whose place is outside the image, are passed over.
    for (int i = 0; i < setting_enum_limit; ++i) {
        const TSettingEntry e = enumerate_setting(i);
        if (e.kind == ESettingEnum::End)
            break;
        if (e.kind != ESettingEnum::Setting || !e.place.inSettingsImage())
            continue;
        QCOMPARE(::read_setting(e.place), m_tracker->setting(e.id, e.subid));
        ++checked;
    }
    // Guards against a loop that compares nothing and still passes.
    QVERIFY(checked > 100);
    // A second settings_updated would come a little later, so the count is checked again after a
    // pause.
    QTest::qWait(50);
    QCOMPARE(h.count(QStringLiteral("settings_updated")), 1);
    QVERIFY(fileRequestsOf(m_tracker->received()).size() > 3);
}

// The first request asks for a full block at offset 0 to learn the size. The data is then fetched
// from the end backwards, and the remainder comes last at offset 0. For 1000 bytes over USB: 1000
// - 488 = 512, then 512 - 488 = 24, then the 24 bytes left.
void TestWorkerTransfers::blockRequests_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("relay");
    QTest::addColumn<Requests>("requests");
    using P = QPair<int, int>;
    // 976 is exactly two blocks, so the closing request is a full block and looks the same as the
    // size request.
    QTest::addRow("976 bytes over USB") << 976 << false << QList<P>{{0, 488}, {488, 488}, {0, 488}};
    QTest::addRow("1000 bytes over USB") << 1000 << false << QList<P>{{0, 488}, {512, 488}, {24, 488}, {0, 24}};
    // Relay blocks hold 1436 bytes: 3000 - 1436 = 1564, 1564 - 1436 = 128, and 128 bytes remain.
    QTest::addRow("3000 bytes through the relay") << 3000 << true
                                                  << QList<P>{{0, 1436}, {1564, 1436}, {128, 1436}, {0, 128}};
    QTest::addRow("100 bytes, within one block") << 100 << false << QList<P>{{0, 488}, {0, 100}};
    // The size answer says there is nothing, so no data request follows and the job still ends as
    // done.
    QTest::addRow("empty") << 0 << false << QList<P>{{0, 488}};
}

void TestWorkerTransfers::blockRequests()
{
    QFETCH(int, size);
    QFETCH(bool, relay);
    QFETCH(Requests, requests);
    const QByteArray log = bytePattern(size, 3);
    m_tracker->setLog(log);
    WorkerHarness h(kPin, TServerAddress{QStringLiteral("127.0.0.1"), m_port});
    QList<QByteArray> blocks;
    QObject::connect(h.worker, &usb_handler::log_data, &h, [&](const QByteArray &b) { blocks << b; });
    connect(h, relay);
    h.worker->on_download_log();
    QTRY_VERIFY(h.ended(EWorkerJob::Log));
    QCOMPARE(h.outcome(EWorkerJob::Log)->outcome, EOutcome::Done);
    QVERIFY(h.loopStatuses().contains(QStringLiteral("LOG файл успешно загружен")));
    // Compares the whole list, so an extra, repeated or reordered request fails as well.
    QCOMPARE(fileRequestsOf(m_tracker->received()), requests);
    QByteArray shown;
    for (const QByteArray &b : blocks)
        shown.prepend(b); // newest first, as the log view shows them
    QCOMPARE(shown, log);
    QCOMPARE(h.bars.last(), 0);
    QVERIFY(h.worker->isConnected());
}

void TestWorkerTransfers::downloadFailures_data()
{
    QTest::addColumn<bool>("settings");
    QTest::addColumn<int>("fault");
    // How many answers pass before the fault. With 1 the size answer is intact and the first data
    // block is hit.
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("text");
    QTest::addColumn<EOutcome>("outcome");
    QTest::addColumn<int>("trackerCode");
    const QString log = QStringLiteral("Ошибка загрузки LOG-файла");
    const QString base = QStringLiteral("Ошибка загрузк настроек");
    const EOutcome refused = EOutcome::Refused;
    QTest::addRow("log: short block") << false << int(SimFault::ShortBlock) << 1 << log << refused << 0;
    QTest::addRow("log: wrong block length") << false << int(SimFault::WrongBlockLength) << 1 << log << refused << 0;
    // The busy tracker refuses with code 1, which has to show in the outcome. The failures the
    // worker finds itself carry code 0.
    QTest::addRow("log: busy") << false << int(SimFault::FileBusy) << 0 << log << refused << 1;
    // Silence is the one row that ends as NoAnswer, because no answer came that could be judged.
    QTest::addRow("log: silence") << false << int(SimFault::Silence) << 2 << log << EOutcome::NoAnswer << 0;
    // A damaged block fails the download when it comes, not after the block's time.
    QTest::addRow("log: corrupt block") << false << int(SimFault::CorruptCrc) << 1 << log << refused << 0;
    QTest::addRow("settings: short block") << true << int(SimFault::ShortBlock) << 2 << base << refused << 0;
    // Strikes the size answer itself: its data may be absent, but the block length it echoes must
    // be right.
    QTest::addRow("settings: wrong block length") << true << int(SimFault::WrongBlockLength) << 0 << base << refused << 0;
    QTest::addRow("settings: busy") << true << int(SimFault::FileBusy) << 1 << base << refused << 1;
}

void TestWorkerTransfers::downloadFailures()
{
    QFETCH(bool, settings);
    QFETCH(int, fault);
    QFETCH(int, after);
    QFETCH(QString, text);
    QFETCH(EOutcome, outcome);
    QFETCH(int, trackerCode);
    // 3000 bytes take several USB blocks, so the log download is still running when a fault set
    // after two answers strikes.
    m_tracker->setLog(bytePattern(3000, 9));
    const SettingsImage::Bytes before = settings_image().snapshot();
    WorkerHarness h(kPin);
    connect(h);
    m_tracker->faults().set(SimFault(fault), 1, after);
    if (settings)
        h.worker->on_download_settings();
    else
        h.worker->on_download_log();
    // A failed download of either kind drops the connection and reports it as a failure.
    QTRY_COMPARE(h.count(QStringLiteral("disconnected:1")), 1);
    const EWorkerJob job = settings ? EWorkerJob::SettingsDownload : EWorkerJob::Log;
    QTRY_VERIFY(h.ended(job));
    QCOMPARE(h.outcome(job)->outcome, outcome);
    QCOMPARE(h.outcome(job)->trackerCode, trackerCode);
    QVERIFY(h.loopStatuses().contains(text));
    QCOMPARE(h.bars.last(), 0);
    QVERIFY(!h.worker->isConnected());
    QCOMPARE(h.count(QStringLiteral("settings_updated")), 0);
    QVERIFY(settings_image().snapshot() == before); // nothing of a failed base reaches the image
}

void TestWorkerTransfers::logCancelledByInterrupt()
{
    // 30 data blocks make 31 requests with the one for the size, which leaves plenty to cut off.
    m_tracker->setLog(bytePattern(488 * 30, 4));
    WorkerHarness h(kPin);
    connect(h);
    m_tracker->faults().set(SimFault::SlowAnswer);
    h.worker->on_download_log();
    // Three requests are the size and two data blocks, so data is already flowing when the
    // interrupt comes.
    QTRY_VERIFY(fileRequestsOf(m_tracker->received()).size() >= 3);
    // The interrupt cancels the job alone, whereas stop_connection() also closes the link.
    h.worker->on_irq();
    QTRY_VERIFY(h.ended(EWorkerJob::Log));
    QCOMPARE(h.outcome(EWorkerJob::Log)->outcome, EOutcome::Cancelled);
    QVERIFY(h.loopStatuses().contains(QStringLiteral("Загрузка LOG-файла отменена")));
    QVERIFY(fileRequestsOf(m_tracker->received()).size() < 30);
    QVERIFY(h.worker->isConnected());
    QCOMPARE(h.bars.last(), 0);
}

void TestWorkerTransfers::deviceCommands_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("answer"); // 1 done, 0 refused, 255 silence
    // Rows come from the command table itself, so a named command added there is tested with the
    // three answers at once. Other kinds are left out.
    for (const TDeviceCommandRow &c : device_commands) {
        if (c.kind != ECommandKind::Named)
            continue;
        for (int answer : {1, 0, 255})
            QTest::addRow("code %d, answer %d", c.code, answer) << int(c.code) << answer;
    }
}

// Runs one named command against a tracker that accepts, refuses or stays silent. The connection
// has to survive in all three cases, and the outcome's subject tells which command it belongs to.
void TestWorkerTransfers::deviceCommands()
{
    QFETCH(int, code);
    QFETCH(int, answer);
    const TDeviceCommandRow *command = find_device_command(uint8_t(code));
    QVERIFY(command);
    WorkerHarness h(kPin);
    connect(h);
    // For answer 1 no fault is set and the tracker simply accepts.
    if (answer == 0)
        m_tracker->faults().set(SimFault::RefuseRequest, 1);
    if (answer == 255)
        m_tracker->faults().set(SimFault::Silence, 1);
    h.worker->requestCommand(uint8_t(code));
    QTRY_VERIFY(h.ended(EWorkerJob::Command));
    const TWorkerOutcome *o = h.outcome(EWorkerJob::Command);
    QCOMPARE(o->subject, code);
    QCOMPARE(o->outcome, answer == 1 ? EOutcome::Done : answer == 0 ? EOutcome::Refused : EOutcome::NoAnswer);
    const QString expected = QString::fromUtf8(answer == 1 ? command->sentText : command->failedText);
    QVERIFY(h.loopStatuses().contains(expected));
    const QList<QByteArray> frames = framesOfType(m_tracker->received(), Frame::Request);
    // One frame even after a refusal or silence: a command is not sent again.
    QCOMPARE(frames.size(), 1);
    // Spells out the first nine bytes: 06 00, the byte 1, 01 00 00 00, the code and a zero. The
    // last four are taken from the frame itself, so they are checked by the next comparison and
    // not by this one.
    QCOMPARE(frames.first(), QByteArray::fromHex("0600") + QByteArray(1, 1) + QByteArray::fromHex("01000000")
                                 + QByteArray(1, char(code)) + QByteArray(1, 0)
                                 + frames.first().right(4));
    QCOMPARE(frames.first(), Frame::request(1, uint8_t(code)));
    QVERIFY(h.worker->isConnected());
}

// Codes 1, 5 and 6 make the tracker restart, so an accepted command is followed by a disconnection
// that is no error.
void TestWorkerTransfers::restartingCommands_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addRow("reboot") << 1 << QStringLiteral("Отправлена команда на перезагрузку устройства - устройство отключено");
    QTest::addRow("factory reset") << 5 << QStringLiteral("Отправлена команда на сброс к заводским настройкам - устройство отключено");
    QTest::addRow("clear black box") << 6 << QStringLiteral("Отправлена команда на очистку черного ящика - устройство отключено");
}

void TestWorkerTransfers::restartingCommands()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    {
        // The inner scope destroys this harness and its worker before the second one connects to
        // the same tracker.
        WorkerHarness h(kPin);
        connect(h);
        h.worker->requestCommand(uint8_t(code));
        QTRY_COMPARE(h.count(QStringLiteral("disconnected:0")), 1);
        QTRY_VERIFY(h.ended(EWorkerJob::Command));
        QCOMPARE(h.outcome(EWorkerJob::Command)->outcome, EOutcome::Done);
        QCOMPARE(h.loopStatuses().last(), text);
        QCOMPARE(framesOfType(m_tracker->received(), Frame::Request), QList<QByteArray>{Frame::request(1, uint8_t(code))});
        // For the reboot the bytes are also written out by hand, so that a change in
        // Frame::request itself would be noticed.
        if (code == 1)
            QCOMPARE(Frame::request(1, 1).left(9).toHex(' '), QByteArray("06 00 01 01 00 00 00 01 00"));
    }
    {
        // Refused: no text, the connection stays.
        WorkerHarness h(kPin);
        connect(h);
        m_tracker->faults().set(SimFault::RefuseRequest, 1);
        h.worker->requestCommand(uint8_t(code));
        QTRY_VERIFY(h.ended(EWorkerJob::Command));
        QCOMPARE(h.outcome(EWorkerJob::Command)->outcome, EOutcome::Refused);
        QCOMPARE(framesOfType(m_tracker->received(), Frame::Request).size(), 1);
        QVERIFY(h.worker->isConnected());
        QVERIFY(!h.loopStatuses().contains(text));
    }
}

// One reset writes two counters, 2010 and then 2014, as separate requests in that order.
void TestWorkerTransfers::counterResetWritesZeros()
{
    WorkerHarness h(kPin);
    connect(h);
    h.worker->on_reset_traffic3();
    QTRY_COMPARE(framesOfType(m_tracker->received(), Frame::Request).size(), 2);
    const QList<QByteArray> writes = framesOfType(m_tracker->received(), Frame::Request);
    for (int i = 0; i < 2; ++i) {
        const uint16_t id = i == 0 ? 2010 : 2014;
        // The data of a write is the id, a 16-bit zero, the length 4 and four zero bytes, nine
        // bytes in all.
        QByteArray data;
        Frame::appendU16(data, id);
        Frame::appendU16(data, 0);
        data.append(char(4));
        data.append(QByteArray(4, '\0'));
        QCOMPARE(writes[i], Frame::request(0, 2, data));
        // The worker's own state buffer must show zero as well, so that the old count does not
        // stay on view.
        QCOMPARE(state_buffer().valueById(id), QByteArray(4, '\0'));
        QCOMPARE(m_tracker->value(id, 0), QByteArray(4, '\0'));
    }
}

void TestWorkerTransfers::outputWithoutPlaceSendsNothing()
{
    WorkerHarness h(kPin);
    connect(h);
    // Outputs 3 and 4 have no place; output 1 has one and is switched on.
    h.worker->on_set_digital_output(3);
    // Nothing sent cannot be waited for, so a pause gives a wrong request the time to appear.
    QTest::qWait(100);
    h.worker->on_reset_digital_output(4);
    QTest::qWait(100);
    QVERIFY(framesOfType(m_tracker->received(), Frame::Request).isEmpty());
    // Shows that the silence before came from the missing places and not from a worker that had
    // stopped taking requests.
    h.worker->on_set_digital_output_1();
    QTRY_COMPARE(framesOfType(m_tracker->received(), Frame::Request).size(), 1);
    const QByteArray w = framesOfType(m_tracker->received(), Frame::Request).first();
    // The data starts at byte 9: id at 9, a 16-bit zero at 11, length at 13, so the value is at
    // byte 14. Output 1 is written to id 1061 with value 1.
    QCOMPARE(Frame::u16(w, 9), quint16(1061));
    QCOMPARE(w.at(14), char(1));
}

// The size passes what 16 bits can count, so a length or offset cut to 16 bits would show as
// missing or wrong data.
void TestWorkerTransfers::canFirmwareUpload()
{
    const QByteArray firmware = bytePattern(70000, 5); // more than 64 KiB
    WorkerHarness h(kPin);
    connect(h);
    QMetaObject::invokeMethod(h.worker, "upload_can_fw_to_device", Qt::QueuedConnection, Q_ARG(QByteArray, firmware));
    // With the 24 bytes in front, 70024 bytes take 145 chunks, each with its own answer, hence the
    // longer limit.
    QTRY_VERIFY_WITH_TIMEOUT(h.loopStatuses().contains(QStringLiteral("ПО CAN-процессора передано на устройство")), 20000);
    const QByteArray payload = m_tracker->uploaded("CANPRO");
    // The firmware is sent behind a 24-byte header, and the MAC in the payload has to verify with
    // the tracker's key.
    QCOMPARE(payload.size(), firmware.size() + 24);
    QCOMPARE(payload.mid(24), firmware);
    QVERIFY(PayloadMac::verify(payload, m_key));
}

// Runs without a GUI but with an application object, whose event loop delivers the worker's queued
// signals during the waits.
QTEST_GUILESS_MAIN(TestWorkerTransfers)
#include "tst_worker_transfers.moc"
