// The manual pages of zarvo, zarvo-cli and zarvo-sim agree with what each program's --help shows:
// the same options (none missing, none left over from an older version) and, for zarvo-cli, the
// same commands.

#include "cli/CliOptions.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace
{

// The text of a manual page with the escapes that matter here undone: "\-" is "-", font changes
// vanish.
QString pageText(const QString &name)
{
    QFile f(QStringLiteral(ZARVO_MANUAL_DIR "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    return text;
}

// Every "--name" in a text.
QSet<QString> optionsIn(const QString &text)
{
    QSet<QString> out;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("(?<![\\w-])--([a-z0-9][a-z0-9-]*[a-z0-9])")).globalMatch(text);
    while (it.hasNext())
        out.insert(it.next().captured(1));
    return out;
}

// The options --help lists: the lines of its "Options:" section that begin with a dash.
QSet<QString> helpOptions(const QString &help)
{
    QString options;
    bool inOptions = false;
    for (const QString &line : help.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Options:")))
            inOptions = true;
        else if (!line.startsWith(QLatin1Char(' ')) && !line.isEmpty())
            inOptions = false;
        else if (inOptions && line.trimmed().startsWith(QLatin1Char('-')))
            options += line.trimmed().section(QLatin1String("  "), 0, 0) + QLatin1Char('\n');
    }
    return optionsIn(options);
}

// The names the page's COMMANDS section gives as items (".TP" followed by the command in bold).
QSet<QString> pageCommands(const QString &page)
{
    const int start = page.indexOf(QLatin1String("\n.SH COMMANDS"));
    const int end = page.indexOf(QLatin1String("\n.SH "), start + 1);
    QSet<QString> out;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("\\.TP\\n\\.B[IR]? \"?([a-z][a-z-]*)"))
            .globalMatch(page.mid(start, end - start));
    while (it.hasNext())
        out.insert(it.next().captured(1));
    return out;
}

QString sorted(const QSet<QString> &set)
{
    QStringList l = set.values();
    l.sort();
    return l.join(QStringLiteral(", "));
}

} // namespace

class TestManualPages : public QObject
{
    Q_OBJECT

private slots:
    void optionsAgree_data();
    void optionsAgree();
    void commandsAgree();
};

void TestManualPages::optionsAgree_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("page");
    QTest::addRow("zarvo") << QStringLiteral(ZARVO_APP_PATH) << QStringLiteral("zarvo.1");
    QTest::addRow("zarvo-cli") << QStringLiteral(ZARVO_CLI_PATH) << QStringLiteral("zarvo-cli.1");
    QTest::addRow("zarvo-sim") << QStringLiteral(ZARVO_SIM_PATH) << QStringLiteral("zarvo-sim.1");
}

void TestManualPages::optionsAgree()
{
    QFETCH(QString, program);
    QFETCH(QString, page);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(program, {QStringLiteral("--help")});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    const QSet<QString> help = helpOptions(QString::fromUtf8(p.readAllStandardOutput()));
    QVERIFY(help.contains(QStringLiteral("help")));
    const QString text = pageText(page);
    QVERIFY(!text.isEmpty());
    const QSet<QString> documented = optionsIn(text);
    QVERIFY2((help - documented).isEmpty(),
             qPrintable(QStringLiteral("not in %1: %2").arg(page, sorted(help - documented))));
    QVERIFY2((documented - help).isEmpty(),
             qPrintable(QStringLiteral("in %1 but not an option: %2").arg(page, sorted(documented - help))));
}

void TestManualPages::commandsAgree()
{
    const QStringList names = CliOptions::commands();
    const QSet<QString> commands(names.cbegin(), names.cend());
    QVERIFY(commands.contains(QStringLiteral("label")));
    const QString page = pageText(QStringLiteral("zarvo-cli.1"));
    const QSet<QString> documented = pageCommands(page);
    QVERIFY2((commands - documented).isEmpty(),
             qPrintable(QStringLiteral("not in zarvo-cli.1: ") + sorted(commands - documented)));
    QVERIFY2(
        (documented - commands).isEmpty(),
        qPrintable(QStringLiteral("in zarvo-cli.1 but not a command: ") + sorted(documented - commands)));
}

QTEST_GUILESS_MAIN(TestManualPages)
#include "TestManualPages.moc"
