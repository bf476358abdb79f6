// Every exchange of the worker against every fault the simulated tracker or relay can commit, over
// the pseudo-terminal and through the relay server: the result is right, byte for byte, or a
// failure the worker reported; never a success with wrong data, never a wait past its time-out.
// Built twice (tests/worker/CMakeLists.txt): the pseudo-terminal's half of the matrix and the relay's,
// two tests that run side by side.

#include "WorkerHarness.h"
#include "model/Configuration.h"
#include "model/SettingFieldTable.h"
#include "model/SettingMap.h"
#include "model/SettingsImage.h"
#include "model/SettingsPayload.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"
#include "tools/sim/SimSettingsValues.h"
#include "worker/DeviceActions.h"

#include <QTemporaryDir>

namespace {
const QString kPin = QStringLiteral("7410");
const QString kKeyHex = QStringLiteral("00112233445566778899AABBCCDDEEFF");
constexpr uint8_t kPhotoCommand = 8;
constexpr uint16_t kOdometer = 113;
// Longest a case may take: the slowest exchange (a download of several blocks) with one
// time-out of a block at the tests' scale, and room to spare.
constexpr int kCaseBoundMs = 8000;
// A late answer comes this long after its request: past the answer (500 ms) and block (750 ms)
// time-outs at the tests' scale.
constexpr int kLateMs = 800;
// The transport of this half of the matrix.
constexpr bool kRelay = ZARVO_FAULT_MATRIX_RELAY;

enum class EExchange { StateGroup, SettingRead, SettingWrite, Command, Firmware, SettingsUpload, SettingsDownload, LogDownload };
enum class EVerdict { Running, Right, Failed, Wrong };

// The job each exchange ends with.
EWorkerJob jobOf(EExchange what)
{
    switch (what) {
    case EExchange::StateGroup:
        return EWorkerJob::StateRead;
    case EExchange::SettingRead:
        return EWorkerJob::LearningMode;
    case EExchange::SettingWrite:
        return EWorkerJob::SettingWrite;
    case EExchange::Command:
        return EWorkerJob::Command;
    case EExchange::Firmware:
        return EWorkerJob::Firmware;
    case EExchange::SettingsUpload:
        return EWorkerJob::SettingsUpload;
    case EExchange::SettingsDownload:
        return EWorkerJob::SettingsDownload;
    case EExchange::LogDownload:
        break;
    }
    return EWorkerJob::Log;
}

struct TFault {
    const char *name;
    SimFault fault;
    bool relayOnly;
    bool harmless; // the link must see through it: the result is right
    bool onTime;   // an answer came on time, malformed: the exchange fails, the tracker stays connected
};
constexpr TFault kFaults[] = {
    {"silence", SimFault::Silence, false, false, false},
    {"wrong request id", SimFault::WrongRequestId, false, false, true},
    {"wrong size", SimFault::WrongValueSize, false, false, true},
    {"split", SimFault::SplitAnswer, false, true, true},
    {"merged", SimFault::MergeAnswers, false, false, false},
    {"repeated answer", SimFault::RepeatAnswer, false, true, true},
    {"late answer", SimFault::LateAnswer, false, false, false},
    {"corrupt CRC", SimFault::CorruptCrc, false, false, true},
    {"close notice", SimFault::CloseMidExchange, true, false, false},
    {"relay drop", SimFault::DropConnection, true, false, false},
};

// The 1-Wire key slots, which the setting read reads back.
const TSettingFieldRow &keySlots()
{
    return *setting_field_row(DeviceActions::kKeySlots);
}

bool dynamicStateValue(quint16 id)
{
    return QList<quint16>{9, 10, 13, 101, 102, 103, 113}.contains(id);
}
} // namespace

class TestFaultMatrix : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    // One function per exchange, each over every fault.
    void stateGroup_data() { faultRows(); }
    void stateGroup() { exchangeUnderFault(EExchange::StateGroup); }
    void settingRead_data() { faultRows(); }
    void settingRead() { exchangeUnderFault(EExchange::SettingRead); }
    void settingWrite_data() { faultRows(); }
    void settingWrite() { exchangeUnderFault(EExchange::SettingWrite); }
    void command_data() { faultRows(); }
    void command() { exchangeUnderFault(EExchange::Command); }
    void firmware_data() { faultRows(); }
    void firmware() { exchangeUnderFault(EExchange::Firmware); }
    void settingsUpload_data() { faultRows(); }
    void settingsUpload() { exchangeUnderFault(EExchange::SettingsUpload); }
    void settingsDownload_data() { faultRows(); }
    void settingsDownload() { exchangeUnderFault(EExchange::SettingsDownload); }
    void logDownload_data() { faultRows(); }
    void logDownload() { exchangeUnderFault(EExchange::LogDownload); }

private:
    static void faultRows();
    void exchangeUnderFault(EExchange what);
    EVerdict verdict(EExchange what, const WorkerHarness &h) const;

    QTemporaryDir m_dir;
    TMacKey m_key;
    std::unique_ptr<Simulator> m_sim;
    SimTracker *m_tracker = nullptr;
    QString m_path;
    quint16 m_port = 0;
    // What the case expects and what it saw.
    QByteArray m_firmware;
    QByteArray m_payload;
    QByteArray m_log;
    QList<QByteArray> m_blocks;
};

void TestFaultMatrix::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.*.debug=false"));
    QVERIFY(m_dir.isValid());
    QVERIFY(useTrackerConfig(m_dir.path(), kPin, kKeyHex));
    m_key = *Configuration::parseMacKey(kKeyHex);
    QVERIFY(apply_device_profile(36));
    m_sim = std::make_unique<Simulator>();
    m_tracker = m_sim->addTracker("867530900000041", 36, "Zarvo 36", kPin);
    SimStateValues::install(m_tracker);
    m_tracker->setMacKey(m_key);
    m_path = m_sim->startSerial(m_tracker);
    QVERIFY(!m_path.isEmpty());
    m_port = m_sim->startRelay(0);
    QVERIFY(m_port);
    m_firmware = bytePattern(2000, 3);
    m_log = bytePattern(3000, 5);
}

void TestFaultMatrix::cleanup()
{
    LinkTimeouts::setScale(1.0);
    m_tracker->faults().clearAll();
    QTRY_COMPARE(m_sim->relaySessions(), 0);
}

void TestFaultMatrix::faultRows()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("harmless");
    QTest::addColumn<bool>("onTime");
    for (const TFault &f : kFaults) {
        if (f.relayOnly && !kRelay)
            continue;
        QTest::addRow("%s, %s", f.name, kRelay ? "relay" : "serial") << int(f.fault) << f.harmless << f.onTime;
    }
}

void TestFaultMatrix::exchangeUnderFault(EExchange what)
{
    QFETCH(int, fault);
    QFETCH(bool, harmless);
    QFETCH(bool, onTime);
    LinkTimeouts::setScale(0.05);
    m_tracker->faults().clearAll();
    m_tracker->clearUploads();
    SimSettingsValues::install(m_tracker);
    m_tracker->setLog(m_log);
    state_buffer().replace(StateBuffer::Bytes{});
    settings_image().replace(SettingsImage::Bytes{});
    m_blocks.clear();

    WorkerHarness h(kPin, TServerAddress{QStringLiteral("127.0.0.1"), m_port});
    QObject::connect(h.worker, &usb_handler::log_data, &h, [this](const QByteArray &b) { m_blocks << b; });
    h.worker->start_connection(kRelay ? TDeviceToConnect::relay(m_tracker->entry()) : TDeviceToConnect::serial(m_path));
    QVERIFY(QTest::qWaitFor([&] { return h.count(QStringLiteral("type")) == 1; }, 5000));
    m_tracker->clearRecord();
    h.events.clear();
    h.bars.clear();

    // The setting read reads the key slots back: they start with bytes of no tracker's.
    for (int i = 0; i < current_device_profile().onewire_keys; ++i) {
        const TSettingPlace place = resolve_setting(keySlots().id, uint16_t(i));
        if (place.exists())
            ::write_setting(place, QByteArray(place.size, '\xA5'));
    }
    m_payload = SettingsPayload::build(m_key);

    // The fault hits the exchange's first answer once.
    m_tracker->faults().set(SimFault(fault), 1, 0, kLateMs);
    switch (what) {
    case EExchange::StateGroup:
        h.worker->on_get_imei_command();
        break;
    case EExchange::SettingRead:
        h.worker->on_stop_add_keys();
        break;
    case EExchange::SettingWrite:
        h.worker->on_reset_odo();
        break;
    case EExchange::Command:
        h.worker->requestCommand(kPhotoCommand);
        break;
    case EExchange::Firmware: {
        const QString file = m_dir.filePath(QStringLiteral("fw.zbf"));
        QFile fw(file);
        QVERIFY(fw.open(QIODevice::WriteOnly) && fw.write(m_firmware) == m_firmware.size());
        fw.close();
        QMetaObject::invokeMethod(h.worker, "update_firmware", Qt::QueuedConnection, Q_ARG(QString, file));
        break;
    }
    case EExchange::SettingsUpload:
        h.worker->on_upload_settings();
        break;
    case EExchange::SettingsDownload:
        h.worker->on_download_settings();
        break;
    case EExchange::LogDownload:
        h.worker->on_download_log();
        break;
    }
    // Never a hang: every case ends within its bound.
    QVERIFY(QTest::qWaitFor([&] { return verdict(what, h) != EVerdict::Running; }, kCaseBoundMs));
    QTest::qWait(20); // signals of the same pass
    const EVerdict result = verdict(what, h);
    QVERIFY2(result != EVerdict::Wrong, "a success with wrong data");
    if (harmless)
        QCOMPARE(result, EVerdict::Right);
    // A request's answer on time, however wrong, shows the tracker is there: the connection lives
    // (a file transfer that fails ends it, and a firmware upload ends it anyway).
    const bool request = what == EExchange::StateGroup || what == EExchange::SettingRead
                         || what == EExchange::SettingWrite || what == EExchange::Command;
    if (onTime && request)
        QVERIFY(h.worker->isConnected());
    if (SimFault(fault) == SimFault::LateAnswer)
        QTest::qWait(kLateMs); // the late answer leaves the line before the next case connects
}

EVerdict TestFaultMatrix::verdict(EExchange what, const WorkerHarness &h) const
{
    // Every exchange ends with its job's outcome; a success must have brought the right data.
    const TWorkerOutcome *ended = h.outcome(jobOf(what));
    if (!ended)
        return EVerdict::Running;
    switch (what) {
    case EExchange::StateGroup: {
        int first = 0, last = -1;
        state_group_rows(0, &first, &last);
        bool all = true;
        for (int r = first; r <= last; ++r) {
            const quint16 id = state_params[r].id;
            if (id == 12 || m_tracker->lacksStateParameter(id) || dynamicStateValue(id))
                continue;
            const QByteArray v = state_buffer().value(r);
            if (v == m_tracker->value(id, 0))
                continue;
            if (v != QByteArray(state_params[r].size, '\0'))
                return EVerdict::Wrong;
            all = false; // left at its placeholder
        }
        return all ? EVerdict::Right : EVerdict::Failed;
    }
    case EExchange::SettingRead: {
        bool all = true;
        for (int i = 0; i < current_device_profile().onewire_keys; ++i) {
            const TSettingPlace place = resolve_setting(keySlots().id, uint16_t(i));
            if (!place.exists())
                continue;
            const QByteArray v = ::read_setting(place);
            if (v == m_tracker->setting(keySlots().id, uint16_t(i)))
                continue;
            if (v != QByteArray(place.size, '\xA5') || ended->ok())
                return EVerdict::Wrong; // foreign bytes, or a slot not read reported as done
            all = false; // not read back
        }
        return all && ended->ok() ? EVerdict::Right : EVerdict::Failed;
    }
    case EExchange::SettingWrite:
        if (!ended->ok())
            return EVerdict::Failed;
        for (const SimTracker::Write &w : m_tracker->writes()) {
            if (w.id == kOdometer && w.value == QByteArray(w.value.size(), '\0'))
                return EVerdict::Right;
        }
        return EVerdict::Wrong;
    case EExchange::Command:
        if (ended->subject != kPhotoCommand)
            return EVerdict::Wrong;
        if (!ended->ok())
            return EVerdict::Failed;
        for (const SimTracker::Command &sent : m_tracker->commands()) {
            if (sent.code == kPhotoCommand)
                return EVerdict::Right;
        }
        return EVerdict::Wrong;
    case EExchange::Firmware:
        if (!ended->ok())
            return EVerdict::Failed;
        return m_tracker->uploaded("FIRMWARE") == m_firmware ? EVerdict::Right : EVerdict::Wrong;
    case EExchange::SettingsUpload:
        if (!ended->ok())
            return EVerdict::Failed;
        return m_tracker->uploaded("SETTINGS") == m_payload ? EVerdict::Right : EVerdict::Wrong;
    case EExchange::SettingsDownload: {
        if (!ended->ok())
            return EVerdict::Failed;
        for (int i = 0; i < setting_enum_limit; ++i) {
            const TSettingEntry e = enumerate_setting(i);
            if (e.kind == ESettingEnum::End)
                break;
            if (e.kind == ESettingEnum::Setting && e.place.inSettingsImage()
                && ::read_setting(e.place) != m_tracker->setting(e.id, e.subid))
                return EVerdict::Wrong;
        }
        return EVerdict::Right;
    }
    case EExchange::LogDownload: {
        if (!ended->ok())
            return EVerdict::Failed;
        QByteArray shown;
        for (const QByteArray &b : m_blocks)
            shown.prepend(b);
        return shown == m_log ? EVerdict::Right : EVerdict::Wrong;
    }
    }
    return EVerdict::Wrong;
}

QTEST_GUILESS_MAIN(TestFaultMatrix)
#include "tst_fault_matrix.moc"
