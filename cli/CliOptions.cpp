/*
 * Turns the command line into a checked TCliOptions or a single error message, and composes the
 * help text. parse() first takes the optional --each filter out of the arguments, lets
 * QCommandLineParser split the rest, then fills a local TCliOptions step by step. Later checks
 * compare fields set by earlier ones, so the order of the blocks matters; the label and fleet
 * rules sit in two helpers called near the end for that reason. parse() and helpText() share one
 * declaration of the options and one command table, which keeps the accepted names and the printed
 * help together.
 */
#include "cli/CliOptions.h"

#include "link/TDeviceToConfigInfo.h"
#include "model/DeviceProfileTable.h"
#include "model/TServerAddress.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

// One row serves two uses: name is the exact word parse() accepts, while synopsis and text are
// shown in the help. They are plain C strings converted with fromLatin1(), so they must stay
// within Latin-1.
struct TCommandHelp {
    const char *name;
    const char *synopsis;
    const char *text;
};

// A row added here makes parse() accept the name and helpText() print it, in this order. The
// number of arguments, the need for a tracker and the permitted options are decided separately in
// parse(), so a new command has to be entered there as well.
const TCommandHelp kCommands[] = {
    {"ports", "ports", "the serial ports that carry a tracker, one per line"},
    {"devices", "devices --relay HOST[:PORT]", "the relay server's list, one \"first: second\" entry per line"},
    {"info", "info",
     "connect, print {\"type\", \"type_name\", \"state\"} (state group 0, as state prints it), disconnect"},
    {"state", "state [--group N | --all] [--watch SECONDS]",
     "the state parameters of a group (default 0) or of every group the device offers, as a JSON array of "
     "{\"id\", \"name\", \"type\", \"value\", \"received\"}: a value the tracker withheld or answered wrongly is "
     "null with \"received\" false (and named on standard error); --watch repeats every second for that long, one "
     "document per line"},
    {"settings-read", "settings-read FILE", "download the settings and write them as a settings file"},
    {"settings-write", "settings-write FILE | --json DOC [--repeat] [--allow-other-type] [--no-verify] [--dry-run]",
     "write a settings file over the tracker's settings: the tracker's settings are downloaded and kept in "
     "the settings history, the file's settings applied over them (what the file lacks keeps the tracker's "
     "value), the result uploaded and read back; any value the tracker holds differently fails the write and "
     "is named. --json DOC writes the values of a settings document (see settings-export; it may hold only "
     "some keys) over the tracker's settings in the same way; a document of another device type, an unknown "
     "key, a value of the wrong type or out of range is refused (exit 2) before the tracker is touched. A file of another device type is refused (exit 2) unless --allow-other-type, which writes only "
     "the settings both types have. --dry-run writes nothing and prints, as a JSON array of {\"key\", "
     "\"caption\", \"id\", \"subid\", \"old\", \"new\"}, every value that would change: exit 0 when none "
     "would, 1 when some would"},
    {"settings-history", "settings-history IMEI",
     "offline: the tracker's settings kept before each write, newest first, as a JSON array of {\"name\", "
     "\"time\", \"file\"}"},
    {"settings-restore", "settings-restore NAME|latest [--allow-other-type] [--no-verify] [--dry-run]",
     "write back the connected tracker's settings kept under NAME (see settings-history), as settings-write "
     "does"},
    {"firmware", "firmware FILE [--repeat]", "upload a firmware file"},
    {"log", "log FILE", "download the tracker's log and write it as UTF-8 text"},
    {"command", "command NAME | command --list", "send one device command; --list prints the names"},
    {"settings-show", "settings-show FILE [--type CODE]",
     "offline: the records of a settings file as JSON, and whether its header and MAC are valid; each record "
     "with the fields that show it, [{\"key\", \"caption\", \"value\"}], named for --type or the device "
     "type whose settings the file holds (captions in the language of --lang)"},
    {"settings-template", "settings-template FILE --type CODE",
     "offline: write the settings file of an all-zero settings image for a device type"},
    {"settings-export", "settings-export FILE [--json OUT] [--type CODE]",
     "offline: the settings of a settings file as a JSON document keyed by the settings' names (\"server1.address\"): "
     "numbers, booleans and texts, hex where a setting has no better type, bytes no name describes under "
     "\"setting.ID.SUBID\"; one key per line in a fixed order; written to OUT, else to standard output. "
     "settings-import of the document gives the same file byte for byte"},
    {"settings-import", "settings-import DOC OUT [--type CODE] [--base FILE]",
     "offline: write the settings file OUT (MAC with the configured key) from a JSON document as settings-export "
     "writes it; a document of only some keys (without \"complete\": true) is applied over the settings file "
     "--base FILE. An unknown key, a value of the wrong type or out of range is refused with the key and the "
     "reason (exit 2) and nothing is written"},
    {"settings-schema", "settings-schema --type CODE",
     "offline: the JSON Schema of the device type's settings documents: every key with its type, range or "
     "length and its caption"},
    {"settings-diff", "settings-diff A B [--type CODE]",
     "offline: the settings whose records differ between two settings files, or that only one holds, as a JSON "
     "array of {\"id\", \"subid\", \"a\", \"b\", \"fields\"} (hex, null for a missing side; the fields "
     "whose values differ as [{\"key\", \"caption\", \"a\", \"b\"}], named as settings-show names them); "
     "the header and MAC of each file on standard error; exit 0 when equal, 1 when different"},
    {"label", "label [--imei IMEI [--iccid ICCID] --type CODE] [--png FILE] [--pdf FILE] [--printer NAME] "
              "[--date YYYY-MM-DD] [--repeat]",
     "the production label of the tracker (or, offline, of --imei and --type) as a PNG on white at 600 dpi, a PDF "
     "page of the label's size or a page on a printer; the month name and the messages in the language of --lang; "
     "{imei} in a file name stands for the IMEI; exit 2 for an invalid IMEI or ICCID (nothing written), 1 when "
     "composing, printing or writing failed"},
    {"qr", "qr TEXT [--level L|M|Q|H] [--symbol-version N] [--mask M] [--png FILE --scale K]",
     "print the QR symbol's version, level and mask and its module matrix ('1' dark, '0' light, no border); "
     "--png writes it as a PNG with a one-module light border, K pixels per module"},
};

// Accepts decimal numbers with both limits included. On failure *out keeps its old value, which
// lets callers put a default there first, as the relay port does.
bool parseInt(const QString &text, int min, int max, int *out)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || v < min || v > max)
        return false;
    *out = v;
    return true;
}

// A number from 0 to 255 is taken as the code itself, without looking it up in the device type
// list. Other text, including a number such as 300, is compared with the type names regardless of
// case, and *code stays unchanged when none matches.
bool parseType(const QString &text, quint8 *code)
{
    int v = 0;
    if (parseInt(text, 0, 255, &v)) {
        *code = quint8(v);
        return true;
    }
    for (const TDeviceTypeEntry &e : device_type_list) {
        if (text.compare(QString::fromUtf8(e.text), Qt::CaseInsensitive) == 0) {
            *code = e.code;
            return true;
        }
    }
    return false;
}

// parse() and helpText() each build a parser through this function, so an option declared here is
// both accepted and listed. Which command may take an option is not known to the parser; those
// rules are in parse() and its helpers.
void addOptions(QCommandLineParser &p)
{
    // Without this mode Qt would read "-port" as the bundled short options p, o, r and t; with it
    // "-port COM5" means the same as "--port COM5".
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    p.addOptions({
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")},
        {QStringLiteral("version"), QStringLiteral("Show the program's version.")},
        {QStringLiteral("port"), QStringLiteral("The tracker's serial port (COM5, /dev/ttyACM0 or any path)."),
         QStringLiteral("NAME")},
        {QStringLiteral("relay"),
         QStringLiteral("Reach the tracker through the relay server HOST (port %1 unless given).")
             .arg(TServerAddress::kDefaultPort),
         QStringLiteral("HOST[:PORT]")},
        {QStringLiteral("device"), QStringLiteral("With --relay: the entry whose first text equals TEXT."),
         QStringLiteral("TEXT")},
        {QStringLiteral("type"), QStringLiteral("Device type code (or its name) for the offline commands."),
         QStringLiteral("CODE")},
        {QStringLiteral("lang"), QStringLiteral("Language of messages and parameter names: ru or en (default en)."),
         QStringLiteral("LANG"), QStringLiteral("en")},
        {QStringLiteral("quiet"), QStringLiteral("No progress and no status lines on standard error.")},
        {QStringLiteral("repeat"), QStringLiteral("settings-write, firmware, label with --port: production mode, one "
                                                  "tracker after another until interrupted.")},
        {QStringLiteral("allow-other-type"),
         QStringLiteral("settings-write, settings-restore: write a file of another device type (only the settings "
                        "both types have).")},
        {QStringLiteral("no-verify"),
         QStringLiteral("settings-write, settings-restore: do not read the settings back after writing them.")},
        {QStringLiteral("dry-run"),
         QStringLiteral("settings-write, settings-restore: write nothing; print what would change.")},
        {QStringLiteral("json"), QStringLiteral("settings-export: write the document to FILE (default: standard "
                                                "output); settings-write: write this document's values."),
         QStringLiteral("FILE")},
        {QStringLiteral("base"), QStringLiteral("settings-import: apply a document of only some keys over this "
                                                "settings file."),
         QStringLiteral("FILE")},
        {QStringLiteral("group"), QStringLiteral("state: the state group to read (default 0)."), QStringLiteral("N")},
        {QStringLiteral("all"), QStringLiteral("state: every state group the device offers.")},
        {QStringLiteral("watch"), QStringLiteral("state: repeat every second for SECONDS."), QStringLiteral("SECONDS")},
        {QStringLiteral("list"), QStringLiteral("command: list the command names.")},
        {QStringLiteral("level"), QStringLiteral("qr: error correction level L, M, Q or H (default M)."),
         QStringLiteral("L")},
        {QStringLiteral("symbol-version"), QStringLiteral("qr: symbol version 1 to 40 (default: the smallest that fits)."),
         QStringLiteral("N")},
        {QStringLiteral("mask"), QStringLiteral("qr: mask 0 to 7 (default: the best)."), QStringLiteral("M")},
        {QStringLiteral("png"), QStringLiteral("qr: also write the symbol as a PNG image; label: write the label as a "
                                               "PNG image."),
         QStringLiteral("FILE")},
        {QStringLiteral("scale"), QStringLiteral("qr: pixels per module of the PNG image (default 4)."),
         QStringLiteral("K")},
        {QStringLiteral("imei"), QStringLiteral("label: the IMEI, offline (no tracker); needs --type."),
         QStringLiteral("IMEI")},
        {QStringLiteral("iccid"), QStringLiteral("label: the ICCID for --imei (types 48, 49)."), QStringLiteral("ICCID")},
        {QStringLiteral("pdf"), QStringLiteral("label: write the label as a one-page PDF."), QStringLiteral("FILE")},
        {QStringLiteral("printer"), QStringLiteral("label: print the label on this printer."), QStringLiteral("NAME")},
        {QStringLiteral("date"), QStringLiteral("label: the date of manufacture (default today)."),
         QStringLiteral("YYYY-MM-DD")},
        {QStringLiteral("english"), QStringLiteral("The same as --lang en (kept for older scripts).")},
        {QStringLiteral("each"), QStringLiteral("With --relay: run the command for every tracker of the list whose "
                                                "first or second text contains FILTER (any case; none: every one).")},
        {QStringLiteral("jobs"), QStringLiteral("With --each: trackers at a time, 1 to 16 (default 4)."),
         QStringLiteral("N")},
        {QStringLiteral("report"), QStringLiteral("With --each: also write a JSON report of every tracker."),
         QStringLiteral("FILE")},
    });
    // This option is built as an object of its own because its flags have to be set before it is
    // added. It is parsed like the others but left out of the help, and parse() accepts it in
    // place of --device.
    QCommandLineOption entry(QStringLiteral("device-entry"), QStringLiteral("The relay entry, 57 bytes in hex."),
                             QStringLiteral("HEX"));
    entry.setFlags(QCommandLineOption::HiddenFromHelp);
    p.addOption(entry);
    // These declarations only shape the usage text. QCommandLineParser does not enforce the number
    // of positional arguments, which is why parse() counts them itself.
    p.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command (below)."));
    p.addPositionalArgument(QStringLiteral("argument"), QStringLiteral("The command's argument."), QStringLiteral("[argument]"));
}

// The options of `label`, and that no other command takes them.
bool labelOptionsValid(const QCommandLineParser &p, TCliOptions *o, QString *error)
{
    // The function reads command, hasType, repeat, port, the relay fields and pngFile from *o, so
    // parse() must have filled all of these before the call.
    const bool label = o->command == QLatin1String("label");
    // A label option given to another command is an error, not silently ignored. The test asks the
    // parser, as the fields of *o are not filled for other commands.
    for (const char *name : {"imei", "iccid", "pdf", "printer", "date"}) {
        if (!label && p.isSet(QLatin1String(name))) {
            *error = QStringLiteral("--%1 is for label").arg(QLatin1String(name));
            return false;
        }
    }
    if (!label)
        return true;
    // Presence is kept apart from the text, so that an empty --imei value still counts as the
    // offline form. The digits of the IMEI and ICCID are not examined here.
    o->hasLabelImei = p.isSet(QStringLiteral("imei"));
    o->labelImei = p.value(QStringLiteral("imei"));
    o->labelIccid = p.value(QStringLiteral("iccid"));
    o->pdfFile = p.value(QStringLiteral("pdf"));
    o->printerName = p.value(QStringLiteral("printer"));
    if (p.isSet(QStringLiteral("iccid")) && !o->hasLabelImei) {
        *error = QStringLiteral("--iccid needs --imei");
        return false;
    }
    // With a tracker connected the type can come from the device; with a bare IMEI there is no
    // device to ask, so it has to be given.
    if (o->hasLabelImei && !o->hasType) {
        *error = QStringLiteral("--imei needs --type CODE");
        return false;
    }
    // An offline label has no connection at all, so options that choose a tracker or wait for the
    // next one contradict it. The same flag later exempts the command from the check for a port or
    // relay.
    if (o->hasLabelImei && (o->repeat || !o->port.isEmpty() || o->viaRelay())) {
        *error = QStringLiteral("--imei makes a label without a tracker: no --port, --relay or --repeat");
        return false;
    }
    // At least one destination is required, and several may be combined, for example --png
    // together with --printer.
    if (o->pngFile.isEmpty() && o->pdfFile.isEmpty() && o->printerName.isEmpty()) {
        *error = QStringLiteral("label needs --png FILE, --pdf FILE or --printer NAME");
        return false;
    }
    if (p.isSet(QStringLiteral("date"))) {
        // fromString() returns an invalid date both for another notation and for a day that does
        // not exist, such as 2023-02-30, so one test covers both. Without --date, labelDate is
        // left untouched.
        o->labelDate = QDate::fromString(p.value(QStringLiteral("date")), Qt::ISODate);
        if (!o->labelDate.isValid()) {
            *error = QStringLiteral("--date: YYYY-MM-DD expected");
            return false;
        }
    }
    return true;
}

// --each and what goes with it.
bool fleetOptionsValid(const QCommandLineParser &p, const TCliOptions &o, QString *error)
{
    // Without --each, its companion options are refused. The test uses isSet() because the jobs
    // field alone cannot tell a default from a given number.
    if (!o.each) {
        for (const char *name : {"jobs", "report"}) {
            if (p.isSet(QLatin1String(name))) {
                *error = QStringLiteral("--%1 needs --each").arg(QLatin1String(name));
                return false;
            }
        }
        return true;
    }
    // "command" is a fleet command, but its --list form only prints names and has no tracker to
    // run for, so that form is excluded separately.
    if (!TCliOptions::fleetCommands().contains(o.command) || (o.command == QLatin1String("command") && o.list)) {
        *error = QStringLiteral("--each is for %1").arg(TCliOptions::fleetCommands().join(QStringLiteral(", ")));
        return false;
    }
    if (!o.viaRelay()) {
        *error = QStringLiteral("--each needs --relay HOST[:PORT]");
        return false;
    }
    // --each chooses the trackers itself by its filter, so naming a single one with --device
    // contradicts it.
    if (!o.device.isEmpty() || o.repeat || o.watchSeconds > 0) {
        *error = QStringLiteral("--each excludes --device, --repeat and --watch");
        return false;
    }
    // Every tracker writes a file of its own.
    const bool writesFile = o.command == QLatin1String("settings-read") || o.command == QLatin1String("log");
    // The placeholder gives each tracker its own file name: "{device}.cfg" passes, while "all.cfg"
    // is refused because the trackers would write over each other's result. The argument count has
    // already been checked, so the first argument exists.
    if (writesFile && !o.args.value(0).contains(QLatin1String("{device}"))) {
        *error = QStringLiteral("%1 with --each needs {device} in the file name").arg(o.command);
        return false;
    }
    return true;
}

} // namespace

// parse() uses this list to decide whether a command exists, with case-sensitive comparison, so
// "Info" is unknown.
QStringList CliOptions::commands()
{
    QStringList out;
    for (const TCommandHelp &c : kCommands)
        out << QString::fromLatin1(c.name);
    return out;
}

// The list is both the test for --each and the text of its error message, so a command added here
// is also named to the user.
QStringList TCliOptions::fleetCommands()
{
    return {QStringLiteral("info"),           QStringLiteral("state"),    QStringLiteral("settings-read"),
            QStringLiteral("settings-write"), QStringLiteral("firmware"), QStringLiteral("command"),
            QStringLiteral("log")};
}

// The first element must be the program name, as QCommandLineParser expects. On success *out is
// replaced as a whole; on failure it is left alone and *error holds the first problem found, so
// the order of the checks also decides which message the user sees.
bool CliOptions::parse(const QStringList &givenArguments, TCliOptions *out, QString *error)
{
    // "--each FILTER": the filter is optional, so it is taken here, before the parser sees it
    // ("--each=FILTER" too; the word after --each is its filter unless it is an option).
    QStringList arguments = givenArguments;
    // Stays empty when --each is given without a filter. The separate each flag is then what tells
    // "every tracker" from "no --each at all".
    QString eachFilter;
    // Starts at 1 to skip the program name. For "--each north info" the word "north" is removed as
    // the filter and "info" remains as the command; for "info --each --jobs 2" nothing is removed,
    // because the next word begins with a dash. "--each info" takes "info" as the filter, so
    // without a filter --each belongs after the command or before another option.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a.startsWith(QLatin1String("--each="))) {
            // Seven is the length of "--each=", so "--each=north" gives "north". The argument is
            // then cut down to plain --each, since the option is declared without a value and the
            // parser would reject one. The text is read before the list is changed because a
            // refers into the list.
            eachFilter = a.mid(7);
            arguments[i] = QStringLiteral("--each");
        } else if (a == QLatin1String("--each") && i + 1 < arguments.size() && !arguments.at(i + 1).startsWith('-')) {
            // takeAt() also removes the word from the list; left there, it would be counted as a
            // positional argument and could be mistaken for the command.
            eachFilter = arguments.takeAt(i + 1);
        }
    }
    QCommandLineParser p;
    addOptions(p);
    // parse() reports an unknown option or a missing value by returning false, whereas process()
    // would print a message and end the program itself.
    if (!p.parse(arguments)) {
        *error = p.errorText();
        return false;
    }
    TCliOptions o;
    // Handled before a command is demanded, so that --help works alone. Help wins when both are
    // given, and the remaining options are not examined or copied. An unknown option has already
    // failed above, even beside --help.
    if (p.isSet(QStringLiteral("help")) || p.isSet(QStringLiteral("version"))) {
        o.help = p.isSet(QStringLiteral("help"));
        o.version = !o.help;
        *out = o;
        return true;
    }
    const QStringList pos = p.positionalArguments();
    if (pos.isEmpty()) {
        *error = QStringLiteral("no command given (see --help)");
        return false;
    }
    // The first word that is not an option is the command and the rest are its arguments, so
    // options may stand before or after the command.
    o.command = pos.first();
    o.args = pos.mid(1);
    if (!commands().contains(o.command)) {
        *error = QStringLiteral("unknown command \"%1\" (see --help)").arg(o.command);
        return false;
    }

    o.port = p.value(QStringLiteral("port"));
    if (p.isSet(QStringLiteral("relay"))) {
        const QString relay = p.value(QStringLiteral("relay"));
        // Everything after the last colon is the port: "host:5000" gives "host" and 5000, while
        // "host" alone keeps the default port. "host:" is refused, because the empty text after
        // the colon is not a number.
        const int colon = relay.lastIndexOf(QLatin1Char(':'));
        o.relayHost = colon < 0 ? relay : relay.left(colon);
        int port = TServerAddress::kDefaultPort;
        if (colon >= 0 && !parseInt(relay.mid(colon + 1), 1, 65535, &port)) {
            *error = QStringLiteral("--relay: invalid port in \"%1\"").arg(relay);
            return false;
        }
        o.relayPort = quint16(port);
        // Catches both an empty value and one such as ":5000", which has a port but no host.
        if (o.relayHost.isEmpty()) {
            *error = QStringLiteral("--relay: no host given");
            return false;
        }
    }
    o.device = p.value(QStringLiteral("device"));
    if (!o.port.isEmpty() && o.viaRelay()) {
        *error = QStringLiteral("--port and --relay exclude each other");
        return false;
    }
    if (p.isSet(QStringLiteral("type"))) {
        if (!parseType(p.value(QStringLiteral("type")), &o.typeCode)) {
            *error = QStringLiteral("--type: unknown device type \"%1\"").arg(p.value(QStringLiteral("type")));
            return false;
        }
        // A flag is needed because 0 is an accepted type code, so typeCode alone cannot show that
        // --type was absent.
        o.hasType = true;
    }
    // When --lang is absent, value() returns the default "en" declared with the option, so the
    // check below passes. The comparison is case-sensitive, and "EN" is refused.
    const QString lang = p.value(QStringLiteral("lang"));
    if (lang != QLatin1String("en") && lang != QLatin1String("ru")) {
        *error = QStringLiteral("--lang: ru or en expected");
        return false;
    }
    o.english = lang == QLatin1String("en");
    // --english changes nothing when the language is already English; the one contradiction is
    // with an explicit ru.
    if (p.isSet(QStringLiteral("english")) && !o.english) {
        *error = QStringLiteral("--english and --lang ru exclude each other");
        return false;
    }
    o.quiet = p.isSet(QStringLiteral("quiet"));
    o.repeat = p.isSet(QStringLiteral("repeat"));
    o.allowOtherType = p.isSet(QStringLiteral("allow-other-type"));
    o.noVerify = p.isSet(QStringLiteral("no-verify"));
    o.dryRun = p.isSet(QStringLiteral("dry-run"));
    const bool writesSettings =
        o.command == QLatin1String("settings-write") || o.command == QLatin1String("settings-restore");
    // These flags change how settings are written, so other commands refuse them. If --dry-run
    // were ignored for firmware, for instance, the user would expect a trial and get a real
    // upload.
    for (const char *name : {"allow-other-type", "no-verify", "dry-run"}) {
        if (!writesSettings && p.isSet(QLatin1String(name))) {
            *error = QStringLiteral("--%1 is for settings-write and settings-restore").arg(QLatin1String(name));
            return false;
        }
    }
    // The same field has two directions: for settings-export it names the file to write, for
    // settings-write the document to read.
    o.jsonFile = p.value(QStringLiteral("json"));
    o.baseFile = p.value(QStringLiteral("base"));
    if (p.isSet(QStringLiteral("json")) && o.command != QLatin1String("settings-export")
        && o.command != QLatin1String("settings-write")) {
        *error = QStringLiteral("--json is for settings-export and settings-write");
        return false;
    }
    if (p.isSet(QStringLiteral("base")) && o.command != QLatin1String("settings-import")) {
        *error = QStringLiteral("--base is for settings-import");
        return false;
    }
    o.allGroups = p.isSet(QStringLiteral("all"));
    o.each = p.isSet(QStringLiteral("each"));
    o.eachFilter = eachFilter;
    o.reportFile = p.value(QStringLiteral("report"));
    if (p.isSet(QStringLiteral("device-entry"))) {
        // fromHex() skips characters that are not hex digits instead of reporting them, so the
        // resulting length is what is tested here.
        o.deviceEntry = QByteArray::fromHex(p.value(QStringLiteral("device-entry")).toLatin1());
        if (o.deviceEntry.size() != TDeviceToConfigInfo::kSize) {
            *error = QStringLiteral("--device-entry: %1 bytes in hex expected").arg(TDeviceToConfigInfo::kSize);
            return false;
        }
    }
    o.list = p.isSet(QStringLiteral("list"));

    // One row per whole-number option: its name, the inclusive limits and the field of o that
    // receives the value. A new numeric option needs a row here as well as its declaration in
    // addOptions().
    struct TIntOption {
        const char *name;
        int min, max;
        int *target;
    };
    const TIntOption ints[] = {
        {"group", 0, 12, &o.group},       {"watch", 1, 86400, &o.watchSeconds}, {"symbol-version", 1, 40, &o.qrVersion},
        {"mask", 0, 7, &o.qrMask},        {"scale", 1, 100, &o.pngScale},     {"jobs", 1, 16, &o.jobs},
    };
    // An option that is not given leaves its field at the default of TCliOptions. The limits also
    // supply the message: "--mask 8" answers "--mask: a number from 0 to 7 expected".
    for (const TIntOption &i : ints) {
        const QString name = QString::fromLatin1(i.name);
        if (p.isSet(name) && !parseInt(p.value(name), i.min, i.max, i.target)) {
            *error = QStringLiteral("--%1: a number from %2 to %3 expected").arg(name).arg(i.min).arg(i.max);
            return false;
        }
    }
    if (p.isSet(QStringLiteral("level"))) {
        // The position in the string is the stored level: L is 0, M is 1, Q is 2 and H is 3, with
        // lower case accepted.
        const int level = QStringLiteral("LMQH").indexOf(p.value(QStringLiteral("level")).toUpper());
        // The size test is needed because indexOf() looks for a substring: "LM" and an empty text
        // would both be found at position 0 and pass as L.
        if (p.value(QStringLiteral("level")).size() != 1 || level < 0) {
            *error = QStringLiteral("--level: L, M, Q or H expected");
            return false;
        }
        o.qrLevel = level;
    }
    o.pngFile = p.value(QStringLiteral("png"));
    // Has to follow the reading of --png. An empty file name counts as no --png here.
    if (p.isSet(QStringLiteral("scale")) && o.pngFile.isEmpty()) {
        *error = QStringLiteral("--scale needs --png");
        return false;
    }
    // Tested with isSet() because group 0 may be chosen explicitly and is also the default, so the
    // number cannot show whether --group was given.
    if (p.isSet(QStringLiteral("group")) && o.allGroups) {
        *error = QStringLiteral("--group and --all exclude each other");
        return false;
    }

    // Arguments per command.
    const bool needsFile = o.command.startsWith(QLatin1String("settings-")) || o.command == QLatin1String("firmware")
                           || o.command == QLatin1String("log");
    // The rules below run from general to special and a later one replaces an earlier one, so
    // their order matters. settings-diff first gets 1 through its "settings-" prefix and then 2;
    // settings-schema gets 1 and then 0. Commands that no rule names, such as ports, info or
    // label, keep 0, and a new "settings-" command expects one argument unless it is given a rule.
    int expected = 0;
    if (needsFile || o.command == QLatin1String("qr"))
        expected = 1;
    if (o.command == QLatin1String("command"))
        expected = o.list ? 0 : 1;
    if (o.command == QLatin1String("settings-diff") || o.command == QLatin1String("settings-import"))
        expected = 2;
    if (o.command == QLatin1String("settings-schema"))
        expected = 0;
    // The document takes the place of FILE, so giving both is an error. An empty --json value
    // counts as no document, and FILE is then still expected.
    if (o.command == QLatin1String("settings-write") && !o.jsonFile.isEmpty()) {
        expected = 0; // the document instead of a file
        if (o.allowOtherType) {
            *error = QStringLiteral("--allow-other-type is for settings files: a document is written only to its "
                                    "own device type");
            return false;
        }
    }
    // The same message serves for too few and too many arguments. From here on the checks may rely
    // on the count being right.
    if (o.args.size() != expected) {
        *error = expected == 0 ? QStringLiteral("%1 takes no argument").arg(o.command)
                     : expected == 2 ? QStringLiteral("%1 needs two arguments (see --help)").arg(o.command)
                                     : QStringLiteral("%1 needs one argument (see --help)").arg(o.command);
        return false;
    }
    // Called this late because it compares the label options with the type, port, relay, repeat
    // and PNG fields set above. It also fills the label fields, among them hasLabelImei, which the
    // check for a tracker below needs.
    if (!labelOptionsValid(p, &o, error))
        return false;
    if (o.repeat && o.command != QLatin1String("settings-write") && o.command != QLatin1String("firmware")
        && o.command != QLatin1String("label")) {
        *error = QStringLiteral("--repeat is for settings-write, firmware and label");
        return false;
    }
    // Repeating depends on a serial port that disappears and reappears between trackers. Since
    // --port and --relay exclude each other, this also rules out repeating through the relay.
    if (o.repeat && o.port.isEmpty()) {
        *error = QStringLiteral("--repeat needs --port");
        return false;
    }
    // These two have no existing settings file from which a device type could be found:
    // settings-template names the file it will write and settings-schema takes no file at all.
    if ((o.command == QLatin1String("settings-template") || o.command == QLatin1String("settings-schema"))
        && !o.hasType) {
        *error = QStringLiteral("%1 needs --type CODE").arg(o.command);
        return false;
    }
    // devices counts as offline below because it connects to no tracker, so the general check
    // would not ask it for a relay. It needs no --device, as it lists the entries one could
    // choose.
    if (o.command == QLatin1String("devices") && !o.viaRelay()) {
        *error = QStringLiteral("devices needs --relay HOST[:PORT]");
        return false;
    }
    // A dry run answers for one tracker, with its result on standard output and in the exit
    // status, so it is not combined with modes that go through several.
    if (o.dryRun && (o.repeat || o.each)) {
        *error = QStringLiteral("--dry-run excludes --repeat and --each");
        return false;
    }
    // Runs before the general check for a tracker, so that --each without a relay gets its own
    // message and not the one that also suggests --port.
    if (!fleetOptionsValid(p, o, error))
        return false;
    // Commands that run without connecting to a tracker; devices is among them although it
    // contacts the relay server. A command missing from this list is taken to need a tracker and
    // is refused without --port or --relay.
    const QStringList offline = {QStringLiteral("ports"),         QStringLiteral("devices"),
                                 QStringLiteral("settings-show"), QStringLiteral("settings-template"),
                                 QStringLiteral("settings-diff"), QStringLiteral("settings-history"),
                                 QStringLiteral("settings-export"), QStringLiteral("settings-import"),
                                 QStringLiteral("settings-schema"),
                                 QStringLiteral("qr")};
    // Two commands depend on their options: command needs no tracker with --list, and label needs
    // none when --imei supplies the number.
    const bool online = !offline.contains(o.command) && !(o.command == QLatin1String("command") && o.list)
                        && !o.hasLabelImei;
    if (online) {
        if (o.port.isEmpty() && !o.viaRelay()) {
            *error = QStringLiteral("%1 needs --port NAME or --relay HOST[:PORT] --device TEXT").arg(o.command);
            return false;
        }
        // Behind a relay something must say which tracker is meant: --device by its text, --each
        // by its filter, or --device-entry by the entry itself. A serial port needs no such
        // choice.
        if (o.viaRelay() && o.device.isEmpty() && !o.each && o.deviceEntry.isEmpty()) {
            *error = QStringLiteral("--relay needs --device TEXT");
            return false;
        }
    }
    *out = o;
    return true;
}

// Works without a prior parse(): it sets up a parser of its own just to have Qt format the option
// list, then appends the command table and the general notes.
QString CliOptions::helpText()
{
    QCommandLineParser p;
    addOptions(p);
    p.setApplicationDescription(QStringLiteral("Configures Zarvo trackers over USB or through the relay server."));
    QString text = p.helpText();
    // Qt puts the name the program was started with into the usage line, which may be a long path.
    // The anchor limits the replacement to the beginning of the text, and \S+ covers that name up
    // to the first space.
    text.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")), QStringLiteral("Usage: zarvo-cli"));
    text += QStringLiteral("\nCommands:\n");
    for (const TCommandHelp &c : kCommands)
        text += QStringLiteral("  %1\n      %2\n").arg(QString::fromLatin1(c.synopsis), QString::fromLatin1(c.text));
    // This text is written by hand and not derived from the checks in parse(). A change to the
    // rules for --repeat, --each, the exit status or the environment variables therefore has to be
    // repeated here to keep the help true.
    text += QStringLiteral(
        "\nThe tracker: --port NAME, or --relay HOST[:PORT] with --device TEXT.\n"
        "The PIN is taken from the environment variable ZARVO_PIN or, when it is unset, from the configured\n"
        "default PIN (device/default_pin); it is never taken from the command line and never printed.\n"
        "The configuration file is the one ZARVO_CONFIG names, else ~/.config/Zarvo/configurator.ini;\n"
        "device/mac_key is needed for settings files.\n"
        "\nStandard output carries only the result; progress and status texts go to standard error.\n"
        "\nProduction: settings-write or firmware with --repeat waits for the next tracker on the port after\n"
        "each one (the port disappearing and reappearing), applies the same file and prints one line per\n"
        "tracker, \"IMEI<tab>ok\" or \"IMEI<tab>failed<tab>reason\", until interrupted (Ctrl+C, SIGTERM).\n"
        "\nFleets: info, state, settings-read, settings-write, firmware, command or log with --relay HOST\n"
        "--each [FILTER] runs for every tracker of the relay server's list whose first or second text\n"
        "contains FILTER, --jobs at a time, each in a zarvo-cli of its own; a file to write needs {device}\n"
        "in its name (the entry's first text). One line per tracker as it ends: \"TEXT<tab>ok\" or\n"
        "\"TEXT<tab>failed<tab>reason\" (\"skipped\" when interrupted before it started); --report FILE also\n"
        "writes them as JSON. The first Ctrl+C starts no further tracker and lets the running ones end\n"
        "cleanly; the second ends at once. Exit status 0 when every tracker succeeded, 1 when one failed,\n"
        "4 when no tracker matched or the relay server cannot be reached.\n"
        "\nSettings history: before every settings write, the tracker's settings as they were are kept in\n"
        "~/.local/share/Zarvo/settings-history/IMEI/, one settings file per write named by the time (UTC),\n"
        "the newest 100; settings-history lists them and settings-restore writes one back.\n"
        "\nExit status: 0 success, 1 the exchange failed, 2 usage error or bad input file,\n"
        "3 PIN rejected, 4 no tracker (not found, busy, no answer, port cannot be opened).\n"
        "\nDiagnostics of the link and the worker: QT_LOGGING_RULES=\"zarvo.*.debug=true\".\n"
        "\nTesting aid: ZARVO_TIMEOUT_SCALE=F multiplies every time-out of the link by F (0.01 makes a\n"
        "10 s wait last 100 ms); F is held between 0.001 and 10.\n");
    return text;
}
