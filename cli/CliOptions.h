#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the command line asks for, checked for form (not against a tracker or a file).
struct TCliOptions {
    QString command;    // ports, devices, info, state, settings-read, ...
    QStringList args;   // the command's own positional arguments

    QString port;       // --port NAME
    QString relayHost;  // --relay HOST[:PORT]
    quint16 relayPort = 0;
    QString device;     // --device TEXT: first text of the relay server's entry

    bool hasType = false; // --type CODE (a number or a device-type name)
    quint8 typeCode = 0;

    bool english = true; // --lang ru|en
    bool quiet = false;
    bool repeat = false;

    // settings-write, settings-restore: write a file of another device type (only the settings both
    // types have), skip the read-back, or only print what would change.
    bool allowOtherType = false;
    bool noVerify = false;
    bool dryRun = false;

    // settings-export --json FILE (the document written; none: standard output), settings-import
    // --base FILE (the settings file a document of only some keys is applied over).
    QString jsonFile;
    QString baseFile;

    int group = 0;       // state --group N
    bool allGroups = false;
    int watchSeconds = 0; // state --watch SECONDS
    bool list = false;    // command --list

    int qrLevel = 1;     // 0 L, 1 M, 2 Q, 3 H
    int qrVersion = 0;   // 0 automatic
    int qrMask = -1;     // -1 automatic
    QString pngFile;
    int pngScale = 4;

    // label: offline with --imei (and --type, --iccid for the unit labels), else from the tracker.
    QString labelImei;
    QString labelIccid;
    bool hasLabelImei = false;
    QString pdfFile;     // --pdf FILE
    QString printerName; // --printer NAME
    QDate labelDate;     // --date YYYY-MM-DD; null: today

    // --each [FILTER] with --relay: every tracker of the relay server's list whose first or second
    // text contains FILTER (any case), --jobs at a time, --report FILE as JSON.
    bool each = false;
    QString eachFilter;
    int jobs = 4;
    QString reportFile;
    // The relay server's entry to connect to, byte for byte (how a fleet run hands one tracker to
    // the zarvo-cli it starts for it); empty: by --device.
    QByteArray deviceEntry;

    bool help = false;
    bool version = false; // --version: print the program's version

    bool viaRelay() const { return !relayHost.isEmpty(); }
    // Commands that --each runs for every tracker.
    static QStringList fleetCommands();
};

// The command line of zarvo-cli: parsing and the --help text.
class CliOptions
{
public:
    // Parses the arguments (the program name first). False with a message on a usage error.
    static bool parse(const QStringList &arguments, TCliOptions *out, QString *error);
    // The whole --help text.
    static QString helpText();
    // Every command name.
    static QStringList commands();
};
