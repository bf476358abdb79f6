#pragma once

#include "cli/CliOptions.h"
#include "link/TDeviceToConfigInfo.h"

#include <QElapsedTimer>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class InterruptWatcher;
class ProgressPrinter;
class QEventLoop;
class QProcess;

// One command for many trackers behind a relay server (--each): the server's list is read once,
// the entries whose first or second text contains the filter are taken, and each of them is served
// by a zarvo-cli of its own, started for exactly that entry, so that every tracker has its own
// connection, worker, thread and settings storage. At most --jobs run at a time. Each tracker's
// end is printed as it comes: "TEXT<tab>ok" or "TEXT<tab>failed<tab>reason".
//
// Interrupts: the first starts no further tracker and asks the running ones to end cleanly (each
// finishes its exchange and disconnects with the close notice); the trackers not started are
// reported "skipped". The second ends the running ones at once.
class FleetRun : public QObject
{
    Q_OBJECT

public:
    FleetRun(const TCliOptions &options, ProgressPrinter *printer, InterruptWatcher *interrupts);
    ~FleetRun() override;

    // 0 every tracker succeeded, 1 one failed (or was skipped), 2 bad file or report, 4 no tracker
    // matched or the relay server could not be reached.
    int run();

    // The entry's first text as a part of a file name: letters, digits, '-', '_' and '.' stay,
    // anything else becomes '_'; a name of dots alone (or none) becomes underscores.
    static QString safeFileName(const QString &text);

private:
    struct TJob {
        TDeviceToConfigInfo entry;
        QString result; // "ok", "failed", "skipped"; empty while pending or running
        QString reason;
        double seconds = 0;
        QJsonValue output; // what info and state print
        QProcess *process = nullptr;
        QElapsedTimer clock;
    };

    QStringList childArguments(const TJob &job) const;
    void startNext();
    void jobFinished(TJob &job, int exitCode, bool crashed);
    void interrupt();
    void skipPending();
    void report(TJob &job);
    bool writeReport(QString *error) const;
    int running() const;

    TCliOptions m_options;
    ProgressPrinter *m_printer;
    InterruptWatcher *m_interrupts;
    std::vector<std::unique_ptr<TJob>> m_jobs;
    size_t m_next = 0;
    int m_interruptCount = 0;
    QEventLoop *m_loop = nullptr;
};
