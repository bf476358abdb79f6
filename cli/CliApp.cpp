/*
 * Runs one invocation of the command-line tool, from its arguments to its exit code. run() parses
 * the options and sets up process-wide state (timeouts, logging, language, device profile), then
 * offers the command to offline(), which handles those that need no tracker and answers -1 for the
 * rest. Those go on to a resolved PIN and to a fleet, production or single tracker run. Results
 * are written to stdout through print() and errors to stderr, so the output can be piped.
 */
#include "cli/CliApp.h"

#include "cli/CliCommandTable.h"
#include "cli/CliOptions.h"
#include "cli/DocumentCommands.h"
#include "cli/ExitCode.h"
#include "cli/FleetRun.h"
#include "cli/InterruptWatcher.h"
#include "cli/LabelOutput.h"
#include "cli/ProductionRun.h"
#include "cli/ProgressPrinter.h"
#include "cli/QrOutput.h"
#include "cli/SettingsFileJson.h"
#include "cli/TrackerCommands.h"
#include "cli/WorkerSession.h"
#include "cli/WorkerTexts.h"
#include "labels/qr/QrEncoder.h"
#include "link/LinkTimeouts.h"
#include "link/UsbPortFilter.h"
#include "model/Configuration.h"
#include "model/Cp1251.h"
#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingsFile.h"
#include "model/SettingsFit.h"
#include "model/SettingsHistory.h"
#include "model/SettingsImage.h"
#include "model/SettingsPayload.h"
#include "resources/ZarvoResources.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTranslator>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {
constexpr const char *kPinVariable = "ZARVO_PIN";
constexpr const char *kTimeoutScaleVariable = "ZARVO_TIMEOUT_SCALE";
} // namespace

void CliApp::print(const QString &line)
{
    // One LF is added only if the text lacks it, so multi-line texts that end with their own do
    // not get a blank line. The flush lets a reader on a pipe see each result at once.
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    if (!line.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stdout);
    std::fflush(stdout);
}

int CliApp::usage(const QString &message)
{
    // Returning the code lets callers report and leave in one statement. settingsShow() also uses
    // it for a mere warning and drops the result.
    const QByteArray bytes = message.toUtf8();
    std::fprintf(stderr, "zarvo-cli: %s\n", bytes.constData());
    return ExitUsage;
}

void CliApp::setLanguage(bool english)
{
    if (!english)
        return; // Russian is the source language
    // The ":/" path names a Qt resource, so the resources are initialised before the load.
    initZarvoResources();
    // installTranslator() does not take ownership; the application as parent keeps the translator
    // alive and deletes it. If the load fails, the texts stay Russian.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral(":/QtLanguage_en.qm")))
        QCoreApplication::installTranslator(translator);
}

bool CliApp::resolvePin(QString *pin, QString *error)
{
    // The environment goes before the configuration. A variable that is set but invalid is an
    // error and does not fall back to the configured PIN, so a typing mistake cannot silently
    // select another one.
    if (qEnvironmentVariableIsSet(kPinVariable)) {
        *pin = qEnvironmentVariable(kPinVariable);
        if (!Configuration::isValidPin(*pin)) {
            *error = QStringLiteral("%1 must hold four digits").arg(QLatin1String(kPinVariable));
            return false;
        }
        return true;
    }
    const auto configured = Configuration().defaultPin();
    if (!configured.ok()) {
        *error = configured.error;
        return false;
    }
    *pin = *configured.value;
    return true;
}

int CliApp::run(const QStringList &arguments)
{
    TCliOptions options;
    QString error;
    if (!CliOptions::parse(arguments, &options, &error))
        return usage(error);
    // Help and version are answered before the environment is read, so a bad timeout variable
    // cannot block them.
    if (options.help) {
        print(CliOptions::helpText());
        return ExitOk;
    }
    if (options.version) {
        print(QStringLiteral("zarvo-cli " ZARVO_VERSION));
        return ExitOk;
    }
    if (qEnvironmentVariableIsSet(kTimeoutScaleVariable)) {
        bool ok = false;
        const double scale = qEnvironmentVariable(kTimeoutScaleVariable).toDouble(&ok);
        if (!ok || !std::isfinite(scale) || scale <= 0)
            return usage(QStringLiteral("%1 must be a positive number").arg(QLatin1String(kTimeoutScaleVariable)));
        LinkTimeouts::setScale(scale); // held between LinkTimeouts::kMinScale and kMaxScale
    }
    // Diagnostics of the layers stay off unless asked for (QT_LOGGING_RULES="zarvo.*.debug=true").
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.*.debug=false"));
    // Language and profile are set before offline(), because its commands also produce texts and
    // the profile is shared state.
    setLanguage(options.english);
    apply_device_profile(options.hasType ? options.typeCode : default_device_type);

    // The PIN is resolved after this, so offline commands work without a valid one. Exit codes
    // must stay non-negative, since a negative value means the command was not handled here.
    const int code = offline(options);
    if (code >= 0)
        return code;

    QString pin;
    if (!resolvePin(&pin, &error))
        return usage(error);
    ProgressPrinter printer(options.quiet);
    InterruptWatcher interrupts;
    // `each` is tested first and wins if `repeat` is set as well. The printer and the interrupt
    // watcher are passed by pointer and must outlive the run, which is why they are locals of this
    // method.
    if (options.each)
        return FleetRun(options, &printer, &interrupts).run();
    TrackerCommands tracker(options, pin, &printer, &interrupts);
    if (options.repeat)
        return ProductionRun(options, &tracker, &printer, &interrupts).run();
    return tracker.run();
}

// Commands that need no tracker; -1 for the others.
int CliApp::offline(const TCliOptions &o)
{
    if (o.command == QLatin1String("ports"))
        return ports();
    if (o.command == QLatin1String("settings-show"))
        return settingsShow(o);
    if (o.command == QLatin1String("settings-template"))
        return settingsTemplate(o);
    if (o.command == QLatin1String("settings-diff"))
        return settingsDiff(o);
    if (o.command == QLatin1String("settings-history"))
        return settingsHistory(o);
    if (o.command == QLatin1String("settings-export"))
        return DocumentCommands::exportDocument(o);
    if (o.command == QLatin1String("settings-import"))
        return DocumentCommands::importDocument(o);
    if (o.command == QLatin1String("settings-schema"))
        return DocumentCommands::schema(o);
    if (o.command == QLatin1String("qr"))
        return qr(o);
    // Without an IMEI on the command line the label command is left to the tracker path; the same
    // holds below for "command" without the list option.
    if (o.command == QLatin1String("label") && o.hasLabelImei)
        return label(o);
    if (o.command == QLatin1String("command") && o.list)
        return commandList();
    if (o.command == QLatin1String("devices"))
        return devices(o);
    return -1;
}

int CliApp::ports()
{
    for (const QString &name : UsbPortFilter::availableTrackerPorts())
        print(name);
    return ExitOk;
}

int CliApp::commandList()
{
    for (const TCliCommand &c : CliCommandTable::all())
        print(c.name);
    return ExitOk;
}

int CliApp::devices(const TCliOptions &o)
{
    // The offline path runs before run() creates its printer, so this command makes its own.
    ProgressPrinter printer(o.quiet);
    WorkerSession session(QString(), o.english, &printer);
    const TWorkerReport r = session.deviceList(TServerAddress{o.relayHost, o.relayPort});
    // A failed listing gives ExitNoTracker rather than the usage code, so scripts can tell it from
    // a wrong command line. An empty list that was fetched properly prints nothing and succeeds.
    if (!r.done(EWorkerJob::DeviceList)) {
        printer.error(WorkerTexts::failure(r, EWorkerJob::DeviceList));
        return ExitNoTracker;
    }
    for (const TDeviceToConfigInfo &e : r.deviceList)
        print(e.displayText());
    return ExitOk;
}

int CliApp::settingsShow(const TCliOptions &o)
{
    QFile file(o.args.first());
    if (!file.open(QIODevice::ReadOnly))
        return usage(SettingsFile::errorText(ESettingsFileStatus::OpenError) + QStringLiteral(": ") + o.args.first());
    // One byte more than the largest payload is enough to recognise a file that is too long,
    // without reading all of it.
    const QByteArray payload = file.read(SettingsPayload::MaxSize + 1);
    // A file longer than any payload is not a settings file, whatever its first bytes say (the
    // writes refuse it alike); its records are not listed.
    if (payload.size() > SettingsPayload::MaxSize)
        return usage(SettingsFile::errorText(ESettingsFileStatus::NotSettingsFile) + QStringLiteral(": ")
                     + o.args.first());
    // The key stays empty when the configuration gives none. The file is still described then, and
    // the message below is only a warning that quiet mode drops.
    std::optional<TMacKey> key;
    const auto configured = Configuration().macKey();
    if (configured.ok())
        key = *configured.value;
    else if (!o.quiet)
        usage(configured.error + QStringLiteral(" (the MAC is not checked)"));
    const QJsonObject description =
        SettingsFileJson::describe(payload, key, namingProfile(o, {payload}), o.english);
    // The description is printed before the header is checked, so a file without a valid header
    // still gives its JSON on stdout, followed by an error and the usage code.
    print(QString::fromUtf8(QJsonDocument(description).toJson(QJsonDocument::Compact)));
    if (!SettingsPayload::hasHeader(payload))
        return usage(SettingsFile::errorText(ESettingsFileStatus::NotSettingsFile) + QStringLiteral(": ")
                     + o.args.first());
    return ExitOk;
}

const TDeviceProfile *CliApp::namingProfile(const TCliOptions &o, const QList<QByteArray> &payloads)
{
    // An explicit type beats the contents of the files. Otherwise the first type listed in the
    // first payload that has any decides, and later payloads are not looked at.
    if (o.hasType)
        return find_device_profile(o.typeCode);
    for (const QByteArray &payload : payloads) {
        // mid() gives an empty array when the payload is shorter than the offset, so
        // settingsShow() may call this before it has checked the header.
        const QList<quint8> types = SettingsFit::typesOf(payload.mid(SettingsPayload::RecordsOffset));
        if (!types.isEmpty())
            return find_device_profile(types.first());
    }
    // Null means that neither the options nor the payloads name a type; callers pass the pointer
    // on as it is.
    return nullptr;
}

int CliApp::settingsHistory(const TCliOptions &o)
{
    const QString imei = o.args.first();
    if (!SettingsHistory::isValidImei(imei))
        return usage(QStringLiteral("settings-history: \"%1\" is not an IMEI (digits only)").arg(imei));
    // An IMEI with no entries prints an empty array and succeeds, so the output is valid JSON in
    // that case too.
    QJsonArray out;
    for (const TSettingsHistoryEntry &e : SettingsHistory().entries(imei)) {
        QJsonObject entry;
        entry.insert(QStringLiteral("name"), e.name);
        entry.insert(QStringLiteral("time"), e.time.toString(Qt::ISODateWithMs));
        entry.insert(QStringLiteral("file"), e.path);
        out.append(entry);
    }
    print(QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact)));
    return ExitOk;
}

int CliApp::settingsDiff(const TCliOptions &o)
{
    std::optional<TMacKey> key;
    const auto configured = Configuration().macKey();
    if (configured.ok())
        key = *configured.value;
    QByteArray payloads[2];
    // Both files must pass the size and header checks before anything is compared; the first bad
    // one ends the command with its name in the message.
    for (int i = 0; i < 2; ++i) {
        const QString &name = o.args.at(i);
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            return usage(SettingsFile::errorText(ESettingsFileStatus::OpenError) + QStringLiteral(": ") + name);
        payloads[i] = file.read(SettingsPayload::MaxSize + 1);
        if (payloads[i].size() > SettingsPayload::MaxSize || !SettingsPayload::hasHeader(payloads[i]))
            return usage(SettingsFile::errorText(ESettingsFileStatus::NotSettingsFile) + QStringLiteral(": ") + name);
        if (!o.quiet) {
            // Three cases are told apart: null when the MAC was not checked, true and false. The
            // line goes to stderr and does not affect the comparison or the exit code, so an
            // invalid MAC still lets the files be compared.
            const QJsonValue mac = SettingsFileJson::validity(payloads[i], key).value(QStringLiteral("mac_valid"));
            const char *macText = mac.isNull() ? "not checked (no device/mac_key)" : mac.toBool() ? "valid" : "INVALID";
            std::fprintf(stderr, "%s: header valid, MAC %s\n", qPrintable(name), macText);
        }
    }
    const QJsonArray differences = SettingsFileJson::differences(
        payloads[0], payloads[1], namingProfile(o, {payloads[0], payloads[1]}), o.english);
    print(QString::fromUtf8(QJsonDocument(differences).toJson(QJsonDocument::Compact)));
    // As with the diff tool, the exit code carries the answer: ExitOk for no differences,
    // ExitFailed for at least one. ExitFailed here therefore does not mean that the command broke
    // down.
    return differences.isEmpty() ? ExitOk : ExitFailed;
}

int CliApp::settingsTemplate(const TCliOptions &o)
{
    // The build below takes current_device_profile(), so a type without a profile must stop here;
    // otherwise the template would be built for whichever profile was current.
    if (!apply_device_profile(o.typeCode))
        return usage(QStringLiteral("--type: device type %1 has no profile").arg(o.typeCode));
    // Unlike settings-show and settings-diff, which go on without a key, this command needs one to
    // build the payload.
    const auto key = Configuration().macKey();
    if (!key.ok())
        return usage(key.error);
    QString error;
    const QByteArray payload =
        SettingsPayload::build(*key.value, current_device_profile(), SettingsImage::Bytes{}, &error);
    // An empty payload is how build() reports failure, with the reason in `error`; nothing has
    // been written at that point.
    if (payload.isEmpty())
        return usage(error);
    const TSettingsFileResult r = SettingsFile::write(o.args.first(), payload);
    if (!r.ok())
        return usage(SettingsFile::errorText(r.status) + QStringLiteral(": ") + o.args.first());
    return ExitOk;
}

int CliApp::qr(const TCliOptions &o)
{
    // Texts are encoded as the labels encode them: Windows-1251.
    const QByteArray bytes = Cp1251::encode(o.args.first());
    // The encoder lives on the heap because of its size, which would be a large share of a small
    // stack.
    auto symbol = std::make_unique<QrEncoder>(); // about 76 KB
    if (!symbol->encode(EQrLevel(o.qrLevel), o.qrVersion, false, o.qrMask, bytes.constData(), bytes.size()))
        return usage(QStringLiteral("the text cannot be encoded with these options"));
    print(QrOutput::text(*symbol));
    // The text form is already on stdout when the PNG is written, so a failed write returns the
    // usage code after a complete symbol was printed.
    if (!o.pngFile.isEmpty() && !QrOutput::writePng(*symbol, o.pngFile, o.pngScale))
        return usage(QStringLiteral("cannot write %1").arg(o.pngFile));
    return ExitOk;
}

int CliApp::label(const TCliOptions &o)
{
    QString error;
    const int code = LabelOutput::make(o, o.typeCode, o.labelImei, o.labelIccid, &error);
    // The message is written here instead of through usage(), because usage() would replace the
    // code from LabelOutput::make() with ExitUsage.
    if (code != ExitOk)
        std::fprintf(stderr, "zarvo-cli: %s\n", error.toUtf8().constData());
    return code;
}
