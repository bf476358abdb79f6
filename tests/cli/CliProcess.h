/*
 * Starts the command-line program with a configuration and environment set by the test, waits for
 * it to end, and hands back its exit code and output. The constructor writes the configuration
 * file, environment() points the program to it, and run() uses both for a blocking start, wait and
 * read.
 */
#pragma once

// Runs zarvo-cli as a separate process with a configuration file of the test's own.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Writes `bytes` as the file `name` in `dir` (replacing it) and returns its path.
inline QString writeFileIn(const QString &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir + QLatin1Char('/') + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

// The defaults are what a caller gets when the program could not be started: exit code -1, not
// finished, no output.
struct TCliResult {
    int exitCode = -1;
    bool finished = false;
    QByteArray out;
    QByteArray err;

    QStringList lines() const
    {
        QStringList l = QString::fromUtf8(out).split(QLatin1Char('\n'));
        // A final newline leaves an empty last element: "a\nb\n" splits into three parts and gives
        // two lines. Empty lines in between stay.
        while (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
};

class CliProcess
{
public:
    static QString program() { return QStringLiteral(ZARVO_CLI_PATH); }

    // Writes the configuration (INI text) into `dir` and uses it for every run.
    explicit CliProcess(const QString &dir, const QByteArray &ini)
    {
        m_config = dir + QStringLiteral("/configurator.ini");
        QFile f(m_config);
        if (f.open(QIODevice::WriteOnly))
            f.write(ini);
    }

    QProcessEnvironment environment(const QStringList &extra = QStringList()) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Values from the developer's shell must not change a test's result; `extra` goes in last,
        // so it can set them again.
        env.remove(QStringLiteral("ZARVO_PIN"));
        env.remove(QStringLiteral("ZARVO_TIMEOUT_SCALE"));
        env.insert(QStringLiteral("ZARVO_CONFIG"), m_config);
        for (const QString &kv : extra) {
            const int eq = kv.indexOf(QLatin1Char('='));
            env.insert(kv.left(eq), kv.mid(eq + 1));
        }
        return env;
    }

    TCliResult run(const QStringList &args, const QStringList &env = QStringList(), int timeoutMs = 60000) const
    {
        QProcess p;
        p.setProcessEnvironment(environment(env));
        p.start(program(), args);
        TCliResult r;
        if (!p.waitForStarted(10000))
            return r;
        r.finished = p.waitForFinished(timeoutMs);
        if (!r.finished) {
            p.kill();
            // The killed process is waited for, so its exit status and output can be read below.
            p.waitForFinished();
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    QString configFile() const { return m_config; }

private:
    QString m_config;
};
