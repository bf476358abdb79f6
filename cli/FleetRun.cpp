/*
 * Runs one command for many trackers by starting this same program once for each and collecting
 * its exit status, output and last error line. run() checks the files, reads the relay server's
 * list, filters it into m_jobs and waits in an event loop. startNext() fills the free places; each
 * end arrives in jobFinished(), which records and prints the result and calls startNext() again,
 * until nothing runs and the loop is left. m_next divides m_jobs: the jobs before it were started
 * or skipped, those from it on are pending. An interrupt moves it to the end, so the run winds
 * down by the same path.
 */
#include "cli/FleetRun.h"

#include "cli/CliApp.h"
#include "cli/ExitCode.h"
#include "cli/InterruptWatcher.h"
#include "cli/OutputPath.h"
#include "cli/ProgressPrinter.h"
#include "cli/TrackerCommands.h"
#include "cli/WorkerSession.h"
#include "cli/WorkerTexts.h"
#include "model/AtomicFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// A zarvo-cli for one tracker, in a process group of its own: a Ctrl+C at the terminal reaches only
// this run, which passes one interrupt on to each tracker's program.
class TrackerProcess : public QProcess
{
public:
    using QProcess::QProcess;

protected:
    // Runs in the child between fork and exec, where only async-signal-safe calls such as setpgid
    // are allowed.
    void setupChildProcess() override { ::setpgid(0, 0); }
};

// Accepts null and ended processes, so callers can pass every job's pointer. The test of the
// process id matters because kill() with 0 would signal this program's own group.
void signalProcess(QProcess *process, int signal)
{
    if (process && process->state() != QProcess::NotRunning && process->processId() > 0)
        ::kill(pid_t(process->processId()), signal);
}

// The reason a tracker's program gave: its last line on standard error, without the program's name.
QString reasonOf(const QByteArray &err)
{
    // Trimming first removes the final newline, which would otherwise make the last line empty.
    // "note\nzarvo-cli: busy\n" gives "busy", the 11 characters of the prefix being cut off below.
    const QList<QByteArray> lines = err.trimmed().split('\n');
    QString reason = QString::fromUtf8(lines.isEmpty() ? QByteArray() : lines.last()).trimmed();
    if (reason.startsWith(QLatin1String("zarvo-cli: ")))
        reason = reason.mid(11);
    // Tabs separate the fields of the line report() prints, so one inside the reason would add a
    // field.
    reason.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return reason;
}

} // namespace

// The printer and the interrupt watcher are not deleted here and must outlive this object.
// Connecting now, not in run(), lets an interrupt count while the list is still being read.
FleetRun::FleetRun(const TCliOptions &options, ProgressPrinter *printer, InterruptWatcher *interrupts)
    : m_options(options)
    , m_printer(printer)
    , m_interrupts(interrupts)
{
    connect(m_interrupts, &InterruptWatcher::interrupt, this, &FleetRun::interrupt);
}

FleetRun::~FleetRun()
{
    for (const auto &job : m_jobs) {
        if (job->process) {
            signalProcess(job->process, SIGKILL);
            job->process->waitForFinished(1000);
        }
    }
}

// Letters and digits of any script are kept: "a/b:1" becomes "a_b_1".
QString FleetRun::safeFileName(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.'))
                   ? c
                   : QLatin1Char('_');
    // For ".." the counts are 2 and 2, giving "__"; for an empty text they are 0 and 0, and qMax
    // makes it "_". "a.." has 2 dots in 3 characters and stays.
    if (out.count(QLatin1Char('.')) == out.size()) // empty, ".", "..": no name of a folder
        out = QString(qMax(1, out.size()), QLatin1Char('_'));
    return out;
}

// A job counts as running while its process pointer is set, so startNext() and jobFinished() must
// keep that pointer exact.
int FleetRun::running() const
{
    int n = 0;
    for (const auto &job : m_jobs)
        n += job->process != nullptr;
    return n;
}

int FleetRun::run()
{
    // The file is read and checked once, before any tracker is touched.
    QString error;
    const int check = TrackerCommands::checkInputFile(m_options, &error);
    if (check != ExitOk) {
        m_printer->error(error);
        return check;
    }
    // Checked ahead of the work, as a bad path would otherwise show only after the trackers had
    // been dealt with.
    if (!m_options.reportFile.isEmpty() && !OutputPath::check(m_options.reportFile, &error)) {
        m_printer->error(error);
        return ExitUsage;
    }

    QList<TDeviceToConfigInfo> entries;
    {
        // The block ends the session before the first tracker's program is started.
        WorkerSession session(QString(), m_options.english, m_printer);
        const TWorkerReport list = session.deviceList(TServerAddress{m_options.relayHost, m_options.relayPort});
        if (!list.done(EWorkerJob::DeviceList)) {
            m_printer->error(WorkerTexts::failure(list, EWorkerJob::DeviceList));
            return ExitNoTracker;
        }
        entries = list.deviceList;
    }
    for (const TDeviceToConfigInfo &entry : entries) {
        // An empty filter is contained in every text, so --each without FILTER takes the whole
        // list.
        if (entry.firstText().contains(m_options.eachFilter, Qt::CaseInsensitive)
            || entry.secondText().contains(m_options.eachFilter, Qt::CaseInsensitive)) {
            // Each job is allocated by itself so that its address stays fixed while the vector
            // grows; the handlers in startNext() keep references to it.
            m_jobs.push_back(std::make_unique<TJob>());
            m_jobs.back()->entry = entry;
        }
    }
    if (m_jobs.empty()) {
        m_printer->error(QStringLiteral("no tracker of the relay server's list matches \"%1\"").arg(m_options.eachFilter));
        return ExitNoTracker;
    }
    m_printer->note(QStringLiteral("%1 tracker(s), %2 at a time").arg(m_jobs.size()).arg(m_options.jobs));

    QEventLoop loop;
    m_loop = &loop;
    if (m_interruptCount > 0)
        skipPending(); // interrupted while the list was read
    startNext();
    // With nothing running, no handler would be left to quit the loop, and exec() would never
    // return.
    if (running() > 0)
        loop.exec();
    m_loop = nullptr;

    int ok = 0;
    for (const auto &job : m_jobs)
        ok += job->result == QLatin1String("ok");
    const int total = int(m_jobs.size());
    m_printer->error(QStringLiteral("%1 tracker(s): %2 ok, %3 failed or skipped").arg(total).arg(ok).arg(total - ok));
    // A report that cannot be written decides the exit status, even when every tracker was ok.
    if (!m_options.reportFile.isEmpty() && !writeReport(&error)) {
        m_printer->error(error);
        return ExitUsage;
    }
    return ok == total ? ExitOk : ExitFailed;
}

// Passes the entry as hex, because an argument cannot carry arbitrary bytes such as zero. {device}
// in a positional argument gives each tracker a name of its own: with the first text "A/1",
// "out/{device}.bin" becomes "out/A_1.bin".
QStringList FleetRun::childArguments(const TJob &job) const
{
    const TCliOptions &o = m_options;
    QStringList args{o.command};
    for (QString a : o.args)
        args << a.replace(QLatin1String("{device}"), safeFileName(job.entry.firstText()));
    args << QStringLiteral("--relay") << QStringLiteral("%1:%2").arg(o.relayHost).arg(o.relayPort)
         << QStringLiteral("--device-entry") << QString::fromLatin1(job.entry.toByteArray().toHex())
         << QStringLiteral("--lang") << QLatin1String(o.english ? "en" : "ru") << QStringLiteral("--quiet");
    if (o.allowOtherType)
        args << QStringLiteral("--allow-other-type");
    if (o.noVerify)
        args << QStringLiteral("--no-verify");
    if (!o.jsonFile.isEmpty())
        args << QStringLiteral("--json") << o.jsonFile;
    if (o.command == QLatin1String("state"))
        args << (o.allGroups ? QStringList{QStringLiteral("--all")}
                             : QStringList{QStringLiteral("--group"), QString::number(o.group)});
    return args;
}

// With 6 trackers and 4 jobs the first call starts four and leaves m_next at 4; the first one to
// end makes room for the fifth.
void FleetRun::startNext()
{
    while (m_interruptCount == 0 && running() < m_options.jobs && m_next < m_jobs.size()) {
        // m_next moves on before the start, so a failure reported at once, which comes back here
        // through jobFinished(), cannot start the same job twice.
        TJob &job = *m_jobs[m_next++];
        auto *process = new TrackerProcess(this);
        job.process = process;
        job.clock.start();
        connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
                [this, &job](int exitCode, QProcess::ExitStatus status) {
                    jobFinished(job, exitCode, status != QProcess::NormalExit);
                });
        // A program that fails to start never emits finished, so its job has to be ended here.
        // After a crash finished follows, and the job is left to that handler.
        connect(process, &QProcess::errorOccurred, this, [this, &job](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                jobFinished(job, ExitFailed, true);
        });
        process->start(QCoreApplication::applicationFilePath(), childArguments(job));
    }
    if (running() == 0 && m_loop)
        m_loop->quit();
}

// The process pointer also marks the job as open: a second call for the same job finds null and
// returns.
void FleetRun::jobFinished(TJob &job, int exitCode, bool crashed)
{
    QProcess *process = job.process;
    if (!process)
        return;
    // Cleared before startNext() below, which would otherwise still count this job as running.
    job.process = nullptr;
    job.seconds = double(job.clock.elapsed()) / 1000.0;
    const QByteArray out = process->readAllStandardOutput();
    const QByteArray err = process->readAllStandardError();
    // Deleted later because this runs inside a signal of the process itself.
    process->deleteLater();
    if (!crashed && exitCode == ExitOk) {
        job.result = QStringLiteral("ok");
        const QJsonDocument doc = QJsonDocument::fromJson(out);
        if (!doc.isNull())
            job.output = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    } else {
        job.result = QStringLiteral("failed");
        // crashed also covers a program that never started. After a second interrupt the abnormal
        // end is put down to the SIGKILL sent by interrupt().
        job.reason = crashed ? (m_interruptCount > 1 ? QStringLiteral("interrupted")
                                                     : QStringLiteral("the tracker's program ended abnormally"))
                             : reasonOf(err);
        if (job.reason.isEmpty())
            job.reason = QStringLiteral("exit status %1").arg(exitCode);
    }
    report(job);
    startNext();
}

// Lines appear in the order the jobs end, such as "T1", "failed" and "busy" parted by tabs, while
// writeReport() keeps the order of the list.
void FleetRun::report(TJob &job)
{
    QString line = job.entry.firstText() + QLatin1Char('\t') + job.result;
    if (!job.reason.isEmpty())
        line += QLatin1Char('\t') + job.reason;
    CliApp::print(line);
}

// The first interrupt asks the running programs to end and gives up the pending jobs; any further
// one kills what still runs. The count being above 0 also keeps startNext() from starting more.
void FleetRun::interrupt()
{
    ++m_interruptCount;
    if (m_interruptCount == 1) {
        m_printer->note(QStringLiteral("Interrupted: no further tracker is started; the running ones end cleanly"));
        skipPending();
        for (const auto &job : m_jobs)
            signalProcess(job->process, SIGINT);
    } else {
        for (const auto &job : m_jobs)
            signalProcess(job->process, SIGKILL);
    }
    // If no program runs, no jobFinished() will follow to leave the loop.
    if (running() == 0 && m_loop)
        m_loop->quit();
}

// Leaves m_next at the end, so a second call does nothing and no job is reported twice.
void FleetRun::skipPending()
{
    for (; m_next < m_jobs.size(); ++m_next) {
        m_jobs[m_next]->result = QStringLiteral("skipped");
        m_jobs[m_next]->reason = QStringLiteral("interrupted before it started");
        report(*m_jobs[m_next]);
    }
}

bool FleetRun::writeReport(QString *error) const
{
    QJsonArray entries;
    for (const auto &job : m_jobs) {
        QJsonObject o;
        o.insert(QStringLiteral("device"), job->entry.firstText());
        o.insert(QStringLiteral("second_text"), job->entry.secondText());
        o.insert(QStringLiteral("result"), job->result);
        o.insert(QStringLiteral("reason"), job->reason);
        o.insert(QStringLiteral("seconds"), job->seconds);
        // The key is left out, not written as null, for a job without JSON output.
        if (!job->output.isUndefined())
            o.insert(QStringLiteral("output"), job->output);
        entries.append(o);
    }
    QString reason;
    if (AtomicFile::write(m_options.reportFile, QJsonDocument(entries).toJson(), &reason) != EFileWrite::Written) {
        *error = QStringLiteral("cannot write the report %1: %2").arg(m_options.reportFile, reason);
        return false;
    }
    return true;
}
