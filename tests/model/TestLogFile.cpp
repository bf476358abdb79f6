// Saving the log text: the whole text replaces the old file, and a failed save keeps the old file.

#include "model/LogFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {
// Gives an empty array for a missing file as well as for an empty one; the callers compare with
// text that is not empty, so either one fails the test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestLogFile : public QObject
{
    Q_OBJECT

private slots:
    void secondShorterSaveLeavesOnlyIt();
    void fullDiskKeepsTheOldFile();
    void folderThatCannotBeWrittenIsAnOpenFailure();
};

// The second text is shorter, so bytes left over from the first would show at the end. Both texts
// are Cyrillic, which also fixes the encoding as UTF-8.
void TestLogFile::secondShorterSaveLeavesOnlyIt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tracker.log"));
    QCOMPARE(LogFile::save(path, QStringLiteral("Длинный первый журнал\nсо второй строкой")), EFileWrite::Written);
    QCOMPARE(LogFile::save(path, QStringLiteral("Короче")), EFileWrite::Written);
    QCOMPARE(readAll(path), QStringLiteral("Короче").toUtf8());
}

void TestLogFile::fullDiskKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.log"));
    QCOMPARE(LogFile::save(path, QStringLiteral("old text")), EFileWrite::Written);
    struct rlimit saved;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write just returns an error.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, because a process without special rights could not raise the
    // hard one again.
    struct rlimit small = saved;
    small.rlim_cur = 1024; // a disk that is full after 1 KiB
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const EFileWrite saved_ = LogFile::save(path, QString(4096, QLatin1Char('x')), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    // The checks wait until limit and handler are restored, as a failing check returns at once and
    // would leave both changed for the next test.
    QCOMPARE(saved_, EFileWrite::WriteFailed);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(path), QByteArray("old text"));
    // No temporary file may stay behind next to the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("full.log")});
}

void TestLogFile::folderThatCannotBeWrittenIsAnOpenFailure()
{
    QTemporaryDir dir;
    // A path below a regular file: no temporary file can be made there.
    const QString file = dir.filePath(QStringLiteral("plain"));
    QCOMPARE(LogFile::save(file, QStringLiteral("x")), EFileWrite::Written);
    QString error;
    // Unlike a folder without write permission, this fails for a root user too.
    QCOMPARE(LogFile::save(file + QStringLiteral("/tracker.log"), QStringLiteral("text"), &error), EFileWrite::OpenFailed);
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestLogFile)
#include "TestLogFile.moc"
