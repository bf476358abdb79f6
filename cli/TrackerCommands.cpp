/*
 * Carries out one tracker command of the command line and turns its result into an exit status.
 * run() picks a handler by name; the handler does the checks it can make offline, connects, then
 * hands requests to the WorkerSession, which blocks until the worker has answered with a report.
 * State values and settings do not come in that report: they land in the shared state buffer and
 * settings image, which connectTracker() empties first. Uploading settings merges the file into
 * the freshly downloaded image before that image is sent, so download, merge and upload must keep
 * this order.
 */
#include "cli/TrackerCommands.h"

#include "cli/CliApp.h"
#include "cli/CliCommandTable.h"
#include "cli/DocumentCommands.h"
#include "cli/ExitCode.h"
#include "cli/InterruptWatcher.h"
#include "cli/LabelOutput.h"
#include "cli/OutputPath.h"
#include "cli/ProgressPrinter.h"
#include "cli/StateJson.h"
#include "cli/WorkerSession.h"
#include "cli/WorkerTexts.h"
#include "labels/LabelInputs.h"
#include "model/AtomicFile.h"
#include "model/Configuration.h"
#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingChanges.h"
#include "model/SettingRecords.h"
#include "model/SettingsFile.h"
#include "model/SettingsFit.h"
#include "model/SettingsHistory.h"
#include "model/SettingsGuard.h"
#include "model/SettingsImage.h"
#include "model/SettingsPayload.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"
#include "worker/FirmwareFile.h"
#include "worker/usb_handler.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextCodec>
#include <QTimer>

TrackerCommands::TrackerCommands(const TCliOptions &options, const QString &pin, ProgressPrinter *printer,
                                 InterruptWatcher *interrupts, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_printer(printer)
    , m_interrupts(interrupts)
    , m_session(new WorkerSession(pin, options.english, printer, this))
{
    // An interrupt abandons a connect under way or stops a transfer before its next chunk; the
    // command then ends cleanly. A second one ends the program at once.
    connect(m_interrupts, &InterruptWatcher::interrupt, m_session, &WorkerSession::cancel);
    m_interrupts->endOnSecondInterrupt(ExitFailed);
}

TrackerCommands::~TrackerCommands() = default;

bool TrackerCommands::interrupted() const
{
    return m_interrupts->interrupted();
}

// Hands the code back so that callers can write "return fail(...)". The message stays in
// m_lastError until another failure replaces it or the next connectTracker() clears it.
int TrackerCommands::fail(int code, const QString &message)
{
    m_lastError = message;
    m_printer->error(message);
    return code;
}

int TrackerCommands::run()
{
    using Handler = int (TrackerCommands::*)();
    // A new command needs its row here; without one, run() reports it as unknown.
    const struct {
        const char *name;
        Handler handler;
    } handlers[] = {
        {"info", &TrackerCommands::info},           {"state", &TrackerCommands::state},
        {"settings-read", &TrackerCommands::settingsRead}, {"settings-write", &TrackerCommands::settingsWrite},
        {"settings-restore", &TrackerCommands::settingsRestore},
        {"firmware", &TrackerCommands::firmware},   {"log", &TrackerCommands::log},
        {"command", &TrackerCommands::command},     {"label", &TrackerCommands::label},
    };
    for (const auto &h : handlers) {
        if (m_options.command == QLatin1String(h.name)) {
            const int code = (this->*h.handler)();
            // Handlers return from many places without closing the link, so it is closed here
            // once. After a handler that ended before connecting this does nothing.
            disconnectTracker();
            // A handler can return ExitOk after an interrupt, as state() does when a watch is cut
            // short. The exit status must still show the interrupt; a failure code is passed on
            // unchanged.
            if (code == ExitOk && interrupted())
                return ExitFailed;
            return code;
        }
    }
    return fail(ExitUsage, QStringLiteral("unknown command %1").arg(m_options.command));
}

// ---------------------------------------------------------------------------------------------
// Connection

void TrackerCommands::forgetTrackerValues()
{
    // Values and received marks are cleared by separate calls. A mark left standing would let
    // imei() return the text in the buffer as if this tracker had sent it.
    state_buffer().replace(StateBuffer::Bytes{});
    state_buffer().forgetReceived();
    settings_image().replace(SettingsImage::Bytes{});
}

// Only a report marked lost gets the wording with "during"; other failures are worded from their
// outcome. For example, a link lost in group 2 while the last status was "Reading" gives "The
// tracker was lost during the reading of state group 2 (Reading)".
QString TrackerCommands::failureText(const TWorkerReport &report, EWorkerJob job, const QString &during)
{
    if (!report.lost)
        return WorkerTexts::failure(report, job);
    // The last status is what the worker was doing when the answer did not come.
    const QString step = report.lastStatus();
    return step.isEmpty() ? QStringLiteral("The tracker was lost during %1").arg(during)
                          : QStringLiteral("The tracker was lost during %1 (%2)").arg(during, step);
}

int TrackerCommands::jobFailed(const TWorkerReport &report, EWorkerJob job, const QString &during)
{
    return fail(ExitFailed, failureText(report, job, during));
}

// The serial port is the target unless a relay is set. Then the device list must arrive and hold
// the wanted entry before any connection is tried.
int TrackerCommands::connectTracker()
{
    // One object may connect to several trackers in turn, so the reason kept for an earlier one
    // must not be reported for this one.
    m_lastError.clear();
    forgetTrackerValues();
    TDeviceToConnect target = TDeviceToConnect::serial(m_options.port);
    if (m_options.viaRelay()) {
        // The list also tells the link which relay server to connect through.
        const TWorkerReport list = m_session->deviceList(TServerAddress{m_options.relayHost, m_options.relayPort});
        if (!list.done(EWorkerJob::DeviceList))
            return fail(ExitNoTracker, WorkerTexts::failure(list, EWorkerJob::DeviceList));
        // The entry a fleet run took from the list is matched byte for byte; else by its first text.
        const TDeviceToConfigInfo wanted = TDeviceToConfigInfo::fromBytes(m_options.deviceEntry);
        const TDeviceToConfigInfo *entry = nullptr;
        // The first match wins: of two devices with the same first text, the one earlier in the
        // list is taken. When deviceEntry is set, m_options.device is not compared at all.
        for (const TDeviceToConfigInfo &e : list.deviceList) {
            if (m_options.deviceEntry.isEmpty() ? e.firstText() == m_options.device : e == wanted) {
                entry = &e;
                break;
            }
        }
        if (!entry)
            return fail(ExitNoTracker, WorkerTexts::text("Устройство не найдено"));
        target = TDeviceToConnect::relay(*entry);
    }
    const TWorkerReport r = m_session->connectTo(target);
    // Tested before the outcome is looked at, so that an interrupted connect is reported as such,
    // even if the link came up in the meantime.
    if (interrupted())
        return fail(ExitFailed, QStringLiteral("interrupted"));
    const TWorkerOutcome *connected = r.outcome(EWorkerJob::Connect);
    if (connected && connected->ok() && m_session->isConnected())
        return ExitOk;
    return fail(connectExitCode(connected), WorkerTexts::failure(r, EWorkerJob::Connect));
}

int TrackerCommands::connectExitCode(const TWorkerOutcome *connected)
{
    // A missing outcome counts as NoAnswer and so ends in the default case. A script can tell a
    // PIN problem (ExitPin) from a tracker that could not be reached (ExitNoTracker).
    switch (connected ? connected->outcome : EOutcome::NoAnswer) {
    case EOutcome::Done:
        return ExitOk;
    case EOutcome::PinRejected:
    case EOutcome::PinMissing:
        return ExitPin;
    case EOutcome::Cancelled:
        return ExitFailed;
    default:
        return ExitNoTracker;
    }
}

void TrackerCommands::disconnectTracker()
{
    m_session->disconnectTracker();
}

int TrackerCommands::readGroup(int group)
{
    // What this read does not store counts as not received, whatever an earlier read brought.
    state_buffer().forgetReceived();
    // The group is chosen before the update is started, and the timer slot is called by hand once.
    // serve() then runs the worker's loop in the same call.
    const TWorkerReport r = m_session->serve([group](usb_handler *w) {
        w->on_current_state_tab_changed(group);
        w->on_start_update_state();
        w->on_regular_timer();
    });
    // A finished read is not enough: if the link has gone since, the read still counts as failed,
    // so that callers do not go on to a next request without a tracker.
    if (!r.done(EWorkerJob::StateRead) || !m_session->isConnected())
        return jobFailed(r, EWorkerJob::StateRead, QStringLiteral("the reading of state group %1").arg(group));
    return ExitOk;
}

// Appends to *out and stops at the first group that fails, leaving in *out what the earlier groups
// added. The JSON of a group must be taken right after its read, because the next readGroup()
// drops the received marks.
int TrackerCommands::readGroups(const QList<int> &groups, QJsonArray *out)
{
    const TDeviceProfile profile = current_device_profile();
    const int language = m_options.english ? StateLanguageEnglish : StateLanguageRussian;
    for (int g : groups) {
        const int code = readGroup(g);
        if (code != ExitOk)
            return code;
        for (const QJsonValue &v : StateJson::group(g, profile, language))
            out->append(v);
    }
    // Parameters the tracker did not send are no failure: they are named in a note and the status
    // stays ExitOk.
    const QStringList missing = StateJson::notReceived(*out);
    if (!missing.isEmpty())
        m_printer->note(QStringLiteral("Not received from the tracker (null in the output): ")
                        + missing.join(QStringLiteral(", ")));
    return ExitOk;
}

// Needs a preceding readGroup(StateGroupSystem). The received mark decides, not the buffer: after
// a read that did not bring the IMEI the result is empty, even if an older text is still stored.
QString TrackerCommands::imei() const
{
    const int row = state_param_row(kImeiId);
    return state_buffer().received(row) ? state_buffer().text(row) : QString();
}

// ---------------------------------------------------------------------------------------------
// Commands

int TrackerCommands::makeLabel()
{
    QString error;
    const int code = LabelOutput::make(m_options, state_buffer().deviceType(), LabelInputs::stateImei(),
                                       LabelInputs::stateIccid(), &error);
    return code == ExitOk ? code : fail(code, error);
}

int TrackerCommands::label()
{
    QString error;
    // Checked first, so that a bad output option is refused without opening a connection.
    if (!LabelOutput::checkTargets(m_options, &error))
        return fail(ExitUsage, error);
    int code = connectTracker();
    if (code != ExitOk)
        return code;
    // This one group is enough, because the label takes only the device type, the IMEI and the
    // ICCID from the tracker.
    code = readGroup(StateGroupSystem);
    return code == ExitOk ? makeLabel() : code;
}

int TrackerCommands::info()
{
    int code = connectTracker();
    if (code != ExitOk)
        return code;
    QJsonArray params;
    code = readGroups({StateGroupSystem}, &params);
    if (code != ExitOk)
        return code;
    const quint8 type = state_buffer().deviceType();
    QJsonObject o;
    o.insert(QStringLiteral("type"), int(type));
    // Stays JSON null when the reported code is not in device_type_list, so an unlisted type still
    // prints its number, with "type_name":null.
    QJsonValue name(QJsonValue::Null);
    for (const TDeviceTypeEntry &e : device_type_list) {
        if (e.code == type)
            name = QString::fromUtf8(e.text);
    }
    o.insert(QStringLiteral("type_name"), name);
    o.insert(QStringLiteral("state"), params);
    CliApp::print(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
    return ExitOk;
}

int TrackerCommands::state()
{
    int first = 0, last = 0;
    // A group that does not exist is refused before connecting. With all groups asked for,
    // m_options.group is not looked at.
    if (!m_options.allGroups && !state_group_rows(m_options.group, &first, &last))
        return fail(ExitUsage, QStringLiteral("--group: there is no state group %1").arg(m_options.group));
    int code = connectTracker();
    if (code != ExitOk)
        return code;
    // The groups on offer depend on the device profile, which follows the type the tracker
    // reports, so this list can only be made after the connection.
    const QList<int> groups =
        m_options.allGroups ? StateJson::groupsOffered(current_device_profile()) : QList<int>{m_options.group};
    QElapsedTimer clock;
    clock.start();
    const qint64 span = qint64(m_options.watchSeconds) * 1000;
    // Round n is timed against n * 1000 ms on one clock, so the time spent reading does not add up
    // from round to round. With watchSeconds 3 the span is 3000: rounds 1 and 2 wait, and round 3
    // prints and ends because 3000 >= 3000. With 0 the first round already ends, since 1000 >= 0,
    // so the state is printed once.
    for (int round = 1;; ++round) {
        QJsonArray out;
        code = readGroups(groups, &out);
        if (code != ExitOk)
            return code;
        CliApp::print(QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact)));
        const qint64 next = qint64(round) * 1000;
        if (next >= span || interrupted())
            return ExitOk;
        // Wait for the next second (an interrupt ends the watch).
        QEventLoop wait;
        // After round 1 with 300 ms elapsed the wait is 700 ms. With 1400 ms elapsed the
        // difference is -400, which is raised to 0, so the next round starts at once.
        QTimer::singleShot(int(qMax<qint64>(0, next - clock.elapsed())), &wait, &QEventLoop::quit);
        // This connection goes away with the local loop, so a long watch does not pile up
        // connections on m_interrupts.
        connect(m_interrupts, &InterruptWatcher::interrupt, &wait, &QEventLoop::quit);
        wait.exec();
        if (interrupted())
            return ExitOk;
    }
}

// Needs no tracker and prints nothing: the reason goes to *error and the caller decides how to
// report it.
int TrackerCommands::checkInputFile(const TCliOptions &options, QString *error)
{
    if (options.command == QLatin1String("label"))
        return LabelOutput::checkTargets(options, error) ? ExitOk : ExitUsage;
    if (options.command == QLatin1String("firmware"))
        return checkFirmwareFile(options.args.first(), error);
    if (options.command != QLatin1String("settings-write"))
        return ExitOk;
    if (!options.jsonFile.isEmpty()) {
        TSettingsDocument document;
        // Without a given type the document is read with type 0, as no tracker has told its type
        // yet. uploadSettings() reads it again with the type of the connected tracker.
        return DocumentCommands::readDocument(options.jsonFile, options.hasType ? options.typeCode : 0, &document,
                                              error);
    }
    TMacKey key;
    const int code = configuredMacKey(&key, error);
    return code == ExitOk ? checkSettingsFile(options.args.first(), key, error) : code;
}

// On failure *key is left untouched and *error holds the reason, so the key may be used only after
// ExitOk.
int TrackerCommands::configuredMacKey(TMacKey *key, QString *error)
{
    const auto value = Configuration().macKey();
    if (!value.ok()) {
        *error = value.error;
        return ExitUsage;
    }
    *key = *value.value;
    return ExitOk;
}

// The checks go from the outside in: file opens, header and size, MAC, access PIN. The first that
// fails gives the message, so a damaged file is reported as damaged and not as one without a PIN.
int TrackerCommands::checkSettingsFile(const QString &fileName, const TMacKey &key, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = SettingsFile::errorText(ESettingsFileStatus::OpenError) + QStringLiteral(": ") + fileName;
        return ExitUsage;
    }
    // One byte more than the limit is asked for. A file of exactly MaxSize bytes passes, while a
    // longer one yields MaxSize + 1 bytes and is refused without being read whole.
    const QByteArray bytes = file.read(SettingsPayload::MaxSize + 1);
    if (!SettingsPayload::hasHeader(bytes) || bytes.size() > SettingsPayload::MaxSize) {
        *error = SettingsFile::errorText(ESettingsFileStatus::NotSettingsFile) + QStringLiteral(": ") + fileName;
        return ExitUsage;
    }
    if (!PayloadMac::verify(bytes, key)) {
        *error = QStringLiteral("the MAC of %1 does not match the configured key: the file is damaged or was "
                                "made with another key")
                     .arg(fileName);
        return ExitUsage;
    }
    if (!SettingsGuard::payloadHoldsSettings(bytes)) {
        *error = QStringLiteral("%1 holds no settings (no access PIN): it is a template or a blank image, and "
                                "writing it would leave the tracker without its PIN and servers; nothing was "
                                "written. Write a file read from a tracker (settings-read) instead")
                     .arg(fileName);
        return ExitUsage;
    }
    return ExitOk;
}

int TrackerCommands::checkFirmwareFile(const QString &fileName, QString *error)
{
    const EOutcome check = FirmwareFile::read(fileName);
    if (check == EOutcome::Done)
        return ExitOk;
    *error = WorkerTexts::text(FirmwareFile::refusalText(check)) + QStringLiteral(": ") + fileName;
    return ExitUsage;
}

// The key comes first, so that a missing or unreadable one ends the command before the tracker is
// contacted.
int TrackerCommands::connectWithKey(TMacKey *key)
{
    QString error;
    if (configuredMacKey(key, &error) != ExitOk)
        return fail(ExitUsage, error);
    return connectTracker();
}

int TrackerCommands::settingsRead()
{
    TMacKey key;
    QString error;
    // The file's place is checked before the tracker is touched.
    if (!OutputPath::check(m_options.args.first(), &error))
        return fail(ExitUsage, error);
    const int code = connectWithKey(&key);
    if (code != ExitOk)
        return code;
    // Emptied right before the download, so that the image holds nothing from before it. The
    // settings travel through this shared image and not through the report.
    settings_image().replace(SettingsImage::Bytes{});
    const TWorkerReport r = m_session->serve([](usb_handler *w) { w->on_download_settings(); });
    if (!r.done(EWorkerJob::SettingsDownload))
        return jobFailed(r, EWorkerJob::SettingsDownload, QStringLiteral("the settings download"));
    const TSettingsFileResult saved = SettingsFile::save(m_options.args.first(), key);
    if (!saved.ok())
        return fail(ExitUsage, SettingsFile::errorText(saved.status) + QStringLiteral(": ") + m_options.args.first());
    return ExitOk;
}

// Expects a live connection whose device type has been received, and a file that passed
// checkSettingsFile() or a settings document. Up to the upload request near the end the changes
// are made only to the image in memory, so an earlier return leaves the tracker's settings as they
// were.
int TrackerCommands::uploadSettings(const QString &fileName)
{
    const TDeviceProfile profile = current_device_profile();
    const int trackerType = state_buffer().deviceType();
    // A settings document (settings-write --json) is read for the tracker's type and applied over
    // the tracker's settings once they are downloaded.
    const bool isDocument = fileName == m_options.jsonFile;
    TSettingsDocument document;
    QByteArray records;
    // The two kinds are told apart by path: settingsWrite() passes m_options.jsonFile for a
    // document, and a payload file otherwise.
    if (isDocument) {
        QString error;
        if (DocumentCommands::readDocument(fileName, quint8(trackerType), &document, &error) != ExitOk)
            return fail(ExitUsage, error);
    } else {
        // The file was checked before connecting: its header, its MAC, its access PIN.
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return fail(ExitUsage,
                        SettingsFile::errorText(ESettingsFileStatus::OpenError) + QStringLiteral(": ") + fileName);
        // Drops everything before RecordsOffset, since SettingRecords::apply() and the fit checks
        // below take bare records without the payload's header.
        records = file.read(SettingsPayload::MaxSize + 1).mid(SettingsPayload::RecordsOffset);
    }

    // A file of another device type is written only when asked, and then only what both types have.
    const TSettingsFit fit = SettingsFit::of(records, profile);
    // Skipped for a document: its records are still empty at this point, and it was read against
    // the tracker's own type above.
    if (!isDocument && SettingsFit::fromAnotherType(records, quint8(trackerType))) {
        const QString types = SettingsFit::typeText(SettingsFit::typesOf(records));
        if (!m_options.allowOtherType)
            return fail(ExitUsage, QStringLiteral("%1 holds the settings of device type %2, the tracker is of type %3: "
                                                  "nothing was written. Write a file read from a type-%3 tracker, or "
                                                  "add --allow-other-type to write only the settings both types have")
                                       .arg(fileName, types)
                                       .arg(trackerType));
        m_printer->note(QStringLiteral("%1 (device type %2) written to a type-%3 tracker: %4 settings applied, %5 kept, "
                                       "%6 unknown to this type")
                            .arg(fileName, types)
                            .arg(trackerType)
                            .arg(fit.applied)
                            .arg(fit.kept)
                            .arg(fit.unknown));
        if (!fit.keptKeys.isEmpty())
            m_printer->note(QStringLiteral("kept: ") + fit.keptKeys.join(QStringLiteral(", ")));
        if (!fit.unknownKeys.isEmpty())
            m_printer->note(QStringLiteral("not written (unknown to type %1): ").arg(trackerType)
                            + fit.unknownKeys.join(QStringLiteral(", ")));
    }

    // The tracker's settings as they are: the file is applied over them, so that what it lacks keeps
    // the tracker's value, and the worker keeps them in the settings history before it writes.
    settings_image().replace(SettingsImage::Bytes{});
    const TWorkerReport download = m_session->serve([](usb_handler *w) { w->on_download_settings(); });
    if (!download.done(EWorkerJob::SettingsDownload))
        return fail(ExitFailed,
                    failureText(download, EWorkerJob::SettingsDownload, QStringLiteral("the settings download"))
                        + QStringLiteral(": the tracker's settings could not be read; nothing was written"));
    // Must be taken before apply() changes the image. It is both the base a document is applied
    // over and the old side of the dry-run comparison.
    const QByteArray before = SettingRecords::build(profile, settings_image().snapshot());
    if (isDocument) {
        const TDocumentRecords applied = SettingsDocument::apply(document, before);
        // Only the first problem is reported. The image has not been changed yet, so a document
        // with a problem is refused as a whole.
        if (!applied.ok())
            return fail(ExitUsage, fileName + QStringLiteral(": ") + DocumentCommands::problemText(applied.problems.first())
                                       + QStringLiteral(": nothing was written"));
        records = applied.records;
    }
    SettingRecords::apply(records, profile, ERecordSource::SettingsFile);
    // Looks at the merged image, not at the file, so it also covers a document, for which no
    // earlier PIN check was made here.
    if (!SettingsGuard::imageHoldsSettings())
        return fail(ExitUsage, QStringLiteral("the settings to write hold no access PIN: nothing was written"));

    // Ends before anything is sent. The status works like that of diff: ExitOk when the file would
    // change nothing, ExitFailed when there is at least one change, so a script can test for
    // differences.
    if (m_options.dryRun) {
        const QList<TSettingChange> changes = SettingChanges::between(
            before, SettingRecords::build(profile, settings_image().snapshot()), profile, m_options.english);
        CliApp::print(QString::fromUtf8(QJsonDocument(SettingChanges::toJson(changes)).toJson(QJsonDocument::Compact)));
        return changes.isEmpty() ? ExitOk : ExitFailed;
    }

    // run() returns only after the setter has been executed in the worker's thread, so the choice
    // is in force before the upload is requested. A plain setter needs no main loop, hence run()
    // and not serve().
    const bool verify = !m_options.noVerify;
    m_session->run([verify](usb_handler *w) { w->set_verify_settings(verify); });
    const TWorkerReport r = m_session->serve([](usb_handler *w) { w->on_upload_settings(); });
    const TWorkerOutcome *sent = r.outcome(EWorkerJob::SettingsUpload);
    if (sent && sent->ok()) {
        m_printer->note(QStringLiteral("The tracker's settings before this write are kept in %1").arg(sent->file));
        return ExitOk;
    }
    if (!sent || sent->file.isEmpty() || sent->outcome == EOutcome::NotSaved)
        return fail(ExitFailed, r.lastStatus() + QStringLiteral(": nothing was written"));
    // From here on a kept copy exists, so both messages below can name the command that writes it
    // back. completeBaseName() drops the folder and the last suffix: "dir/a.b.bin" becomes "a.b".
    const QString restore =
        QStringLiteral("The tracker's settings before this write are kept in %1; to write them back: zarvo-cli "
                       "settings-restore %2 %3")
            .arg(sent->file, QFileInfo(sent->file).completeBaseName(), trackerArguments());
    if (sent->outcome == EOutcome::Mismatch)
        return fail(ExitFailed, QStringLiteral("the tracker holds other values than were written: %1. %2")
                                    .arg(sent->detail, restore));
    return fail(ExitFailed, QStringLiteral("%1: the tracker's settings may be partly written. %2")
                                .arg(r.lastStatus(), restore));
}

// Gives "--port NAME" for a serial link. For a relay, m_options.device can be empty when the
// tracker was chosen by deviceEntry; the word TEXT then marks the place the user has to fill in.
QString TrackerCommands::trackerArguments() const
{
    if (!m_options.viaRelay())
        return QStringLiteral("--port %1").arg(m_options.port);
    return QStringLiteral("--relay %1:%2 --device %3")
        .arg(m_options.relayHost)
        .arg(m_options.relayPort)
        .arg(m_options.device.isEmpty() ? QStringLiteral("TEXT") : m_options.device);
}

int TrackerCommands::settingsWrite()
{
    TMacKey key;
    QString error;
    // With a document the positional arguments are not touched; without one, the first argument
    // must be the payload file.
    if (!m_options.jsonFile.isEmpty()) {
        if (configuredMacKey(&key, &error) != ExitOk || checkInputFile(m_options, &error) != ExitOk)
            return fail(ExitUsage, error);
        const int code = connectTracker();
        return code == ExitOk ? uploadSettings(m_options.jsonFile) : code;
    }
    const QString fileName = m_options.args.first();
    // The full check comes before the connection, because uploadSettings() reads the file again
    // without testing its header or MAC.
    if (configuredMacKey(&key, &error) != ExitOk || checkSettingsFile(fileName, key, &error) != ExitOk)
        return fail(ExitUsage, error);
    const int code = connectTracker();
    if (code != ExitOk)
        return code;
    return uploadSettings(fileName);
}

// Unlike in settingsWrite(), the file cannot be checked before connecting: which kept file is
// meant depends on the IMEI, and that has to be read from the tracker.
int TrackerCommands::settingsRestore()
{
    TMacKey key;
    int code = connectWithKey(&key);
    if (code != ExitOk)
        return code;
    // Only the tracker's own kept settings: its IMEI (as received now) picks the folder.
    code = readGroup(StateGroupSystem);
    if (code != ExitOk)
        return code;
    const QString imei = this->imei();
    const QString name = m_options.args.first();
    const TSettingsHistoryEntry entry = SettingsHistory().find(imei, name);
    // An empty path means that nothing was found. The IMEI fills both places marked %1, and when
    // the tracker sent none the message says so.
    if (entry.path.isEmpty())
        return fail(ExitUsage, QStringLiteral("no settings of tracker %1 are kept under \"%2\" (see zarvo-cli "
                                              "settings-history %1)")
                                   .arg(imei.isEmpty() ? QStringLiteral("(IMEI not received)") : imei, name));
    QString error;
    // A kept file gets the same check as any other, so one whose MAC does not match the key
    // configured now is refused.
    if (checkSettingsFile(entry.path, key, &error) != ExitOk)
        return fail(ExitUsage, error);
    return uploadSettings(entry.path);
}

int TrackerCommands::uploadFirmware(const QString &fileName)
{
    // Made absolute before it is handed over, so that the file the worker opens does not depend on
    // the working directory at that moment.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    const TWorkerReport r = m_session->serve([path](usb_handler *w) { w->update_firmware(path); });
    if (!r.done(EWorkerJob::Firmware))
        return jobFailed(r, EWorkerJob::Firmware, QStringLiteral("the firmware upload"));
    return ExitOk;
}

int TrackerCommands::firmware()
{
    QString error;
    const QString fileName = m_options.args.first();
    // A refused image ends the command before a link is opened; the worker is later given only the
    // path.
    if (checkFirmwareFile(fileName, &error) != ExitOk)
        return fail(ExitUsage, error);
    const int code = connectTracker();
    if (code != ExitOk)
        return code;
    return uploadFirmware(fileName);
}

int TrackerCommands::log()
{
    QString error;
    // The destination is tested first, so that a long download is not made for a file that cannot
    // be placed.
    if (!OutputPath::check(m_options.args.first(), &error))
        return fail(ExitUsage, error);
    const int code = connectTracker();
    if (code != ExitOk)
        return code;
    const TWorkerReport r = m_session->serve([](usb_handler *w) { w->on_download_log(); });
    if (!r.done(EWorkerJob::Log))
        return jobFailed(r, EWorkerJob::Log, QStringLiteral("the log download"));
    // The blocks come from the end of the log towards its start.
    QByteArray log;
    // Blocks received as C, B, A are joined as A, B, C, which restores the order of the log.
    for (auto it = r.logBlocks.crbegin(); it != r.logBlocks.crend(); ++it)
        log.append(*it);
    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    // The text is decoded only after joining, as one piece. If Qt has no such codec, the bytes are
    // written as they came from the tracker.
    const QByteArray utf8 = codec ? codec->toUnicode(log).toUtf8() : log;
    if (AtomicFile::write(m_options.args.first(), utf8) != EFileWrite::Written)
        return fail(ExitUsage, SettingsFile::errorText(ESettingsFileStatus::WriteError) + QStringLiteral(": ")
                                   + m_options.args.first());
    return ExitOk;
}

int TrackerCommands::command()
{
    const TCliCommand *c = CliCommandTable::find(m_options.args.first());
    if (!c)
        return fail(ExitUsage, QStringLiteral("unknown device command \"%1\" (see command --list)")
                                   .arg(m_options.args.first()));
    const int code = connectTracker();
    if (code != ExitOk)
        return code;
    // A copy is captured, so the request running in the worker's thread carries its own data.
    const TCliCommand command = *c;
    const TWorkerReport r = m_session->serve([command](usb_handler *w) { CliCommandTable::request(command, w); });
    // Two kinds of command are judged differently: a plain one by its single Command outcome, one
    // that writes settings by all the SettingWrite outcomes in the report.
    if (command.outcome != ECommandOutcome::Write) {
        const TWorkerOutcome *sent = r.outcome(EWorkerJob::Command);
        // The subject is compared too, so that the outcome of some other command is not taken for
        // this one's success.
        if (sent && sent->subject == command.code && sent->ok())
            return ExitOk;
        if (sent && sent->outcome == EOutcome::Refused)
            return fail(ExitFailed, QStringLiteral("the tracker did not accept the command"));
        return jobFailed(r, EWorkerJob::Command, QStringLiteral("the command"));
    }
    // Every write the command makes must have been sent and accepted.
    int writes = 0;
    for (const TWorkerOutcome &w : r.outcomes) {
        if (w.job != EWorkerJob::SettingWrite)
            continue;
        // The first write that did not end in Done decides the message. With outcomes Done,
        // NoAnswer, Done the second is reported and the third is not looked at.
        ++writes;
        switch (w.outcome) {
        case EOutcome::Done:
            break;
        case EOutcome::NotOnDevice:
            return fail(ExitFailed, QStringLiteral("setting %1 is not on this device type: nothing sent").arg(w.subject));
        case EOutcome::NoAnswer:
            return fail(ExitFailed, QStringLiteral("no answer to the write of setting %1").arg(w.subject));
        default:
            return fail(ExitFailed, QStringLiteral("the tracker refused the write of setting %1").arg(w.subject));
        }
    }
    // A report without any SettingWrite passes the loop without a complaint; the count turns that
    // case into a failure.
    return writes > 0 ? ExitOk : fail(ExitFailed, QStringLiteral("nothing was sent"));
}
