/*
 * Runs the external QR programs and turns their output into values a test can compare. Both public
 * calls go through run(), which feeds the input, waits with time limits and reports failure as
 * false with a text in *error. qrencode() then converts the drawn symbol to rows of '0' and '1',
 * while zbarimg() hands the bytes on unchanged.
 */
#include "QrReferenceTools.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// The output is stored before the exit status is checked, so it may be filled even when the result
// is false; callers use it only on true.
bool run(const QString &program, const QStringList &arguments, const QByteArray &input, QByteArray *output,
         QString *error)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        *error = program + QStringLiteral(" not found (scripts/setup.sh installs it)");
        return false;
    }
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForStarted(10000)) {
        *error = program + QStringLiteral(" did not start");
        return false;
    }
    if (!input.isEmpty())
        process.write(input);
    // Ends the program's standard input once the pending data is written. A program that reads to
    // the end of its input would otherwise wait until the time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed child to end, so that QProcess is not destroyed while it still
        // runs.
        process.waitForFinished();
        *error = program + QStringLiteral(" did not finish");
        return false;
    }
    *output = process.readAllStandardOutput();
    // The exit code has a meaning only after a normal exit, so a crash is tested for separately.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("%1 %2 failed with exit code %3: %4")
                     .arg(program, arguments.join(QLatin1Char(' ')))
                     .arg(process.exitCode())
                     .arg(QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

} // namespace

QString QrReferenceTools::missingTools()
{
    QStringList missing;
    for (const QString &tool : {QStringLiteral("qrencode"), QStringLiteral("zbarimg")}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    }
    return missing.join(QStringLiteral(", "));
}

bool QrReferenceTools::qrencode(const QByteArray &data, int version, char level, const QStringList &modeArguments,
                                QVector<QByteArray> *rows, QString *error)
{
    // A margin of 0 makes the first line the first module row, and --strict-version makes data too
    // large for the version an error instead of a larger symbol.
    QStringList arguments{QStringLiteral("-t"), QStringLiteral("ASCII"), QStringLiteral("-m"), QStringLiteral("0"),
                          QStringLiteral("-v"), QString::number(version), QStringLiteral("-l"),
                          QString(QLatin1Char(level)), QStringLiteral("--strict-version"),
                          QStringLiteral("-o"), QStringLiteral("-")};
    arguments << modeArguments;
    QByteArray output;
    if (!run(QStringLiteral("qrencode"), arguments, data, &output, error))
        return false;

    // Each module is two characters: "##" dark, "  " light.
    rows->clear();
    const QList<QByteArray> lines = output.split('\n');
    for (const QByteArray &line : lines) {
        // The line feed at the end of the output leaves an empty last piece; a row of light
        // modules consists of spaces and is kept.
        if (line.isEmpty())
            continue;
        if (line.size() % 2 != 0) {
            *error = QStringLiteral("odd line length in qrencode output");
            return false;
        }
        QByteArray row;
        // The first character of a pair decides: "##  ##" becomes "101".
        for (int i = 0; i < line.size(); i += 2)
            row.append(line.at(i) == '#' ? '1' : '0');
        rows->append(row);
    }
    // A symbol has as many rows as columns, 21 of each for version 1, so a lost or cut line shows
    // here.
    for (const QByteArray &row : qAsConst(*rows)) {
        if (row.size() != rows->size()) {
            *error = QStringLiteral("qrencode output is not square");
            return false;
        }
    }
    return true;
}

// *decoded is written only on success. An image in which zbarimg finds no symbol gives a nonzero
// exit code and so returns false.
bool QrReferenceTools::zbarimg(const QString &imagePath, QByteArray *decoded, QString *error)
{
    QByteArray output;
    // -Sbinary: the data bytes exactly as encoded, without a guess at their character set and
    // without a final line feed.
    if (!run(QStringLiteral("zbarimg"),
             {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), QStringLiteral("--nodbus"),
              imagePath},
             QByteArray(), &output, error))
        return false;
    *decoded = output;
    return true;
}
