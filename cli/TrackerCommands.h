#pragma once

#include "cli/CliOptions.h"
#include "model/PayloadMac.h"
#include "worker/TWorkerOutcome.h"

#include <QJsonArray>
#include <QObject>
#include <QString>

class InterruptWatcher;
class ProgressPrinter;
class WorkerSession;
struct TWorkerReport;

// The commands that talk to a tracker, over the worker in its thread. Every method returns an
// exit status (ExitCode); failures have already been reported on standard error.
class TrackerCommands : public QObject
{
    Q_OBJECT

public:
    TrackerCommands(const TCliOptions &options, const QString &pin, ProgressPrinter *printer,
                    InterruptWatcher *interrupts, QObject *parent = nullptr);
    ~TrackerCommands() override;

    // Runs the command of the options.
    int run();

    // Pieces, also used by the production run.
    // Connects; every value of an earlier tracker is forgotten first.
    int connectTracker();
    void disconnectTracker();
    int readGroup(int group);
    QString imei() const; // state parameter 5 as last read
    // Writes a checked settings file over the tracker's settings: guard, merge, keep, write, verify
    // (or, with --dry-run, prints what would change).
    int uploadSettings(const QString &fileName);
    int uploadFirmware(const QString &fileName);
    // The label of the connected tracker from the state last read (type, IMEI, ICCID).
    int makeLabel();
    bool interrupted() const;
    // The reason of the last failure (a status text), for one-line reports.
    QString lastError() const { return m_lastError; }

    // Checks made before any tracker is touched.
    static int checkSettingsFile(const QString &fileName, const TMacKey &key, QString *error);
    static int checkFirmwareFile(const QString &fileName, QString *error);
    static int configuredMacKey(TMacKey *key, QString *error);
    // The file a settings-write or firmware command sends, checked as above, or the files a label
    // writes; ExitOk for others.
    static int checkInputFile(const TCliOptions &options, QString *error);

private:
    int info();
    int state();
    int settingsRead();
    int settingsWrite();
    int settingsRestore();
    // The configured MAC key, then the connection.
    int connectWithKey(TMacKey *key);
    // The options that reach this tracker again ("--port NAME").
    QString trackerArguments() const;
    int firmware();
    int log();
    int command();
    int label();
    int fail(int code, const QString &message);
    // Why a job ended badly: a lost tracker is said so, with what was under way.
    static QString failureText(const TWorkerReport &report, EWorkerJob job, const QString &during);
    int jobFailed(const TWorkerReport &report, EWorkerJob job, const QString &during);
    // The state buffer (values and received marks) and the settings image, emptied.
    static void forgetTrackerValues();
    // The exit status of a connect that ended so (null: it did not end).
    static int connectExitCode(const TWorkerOutcome *connected);
    int readGroups(const QList<int> &groups, QJsonArray *out);

    TCliOptions m_options;
    ProgressPrinter *m_printer;
    InterruptWatcher *m_interrupts;
    WorkerSession *m_session;
    QString m_lastError;
};
