/*
 * Checks from inside a running test process that the redirected environment holds. Paths resolved
 * by the configurator's own functions and by Qt are compared with the temporary home, the
 * configuration variables are looked up, and a shell reports what it inherited. Nothing is set up
 * here: the checks rely on HermeticEnvironment having changed the variables before main().
 */
#include "app/RelayAddressFile.h"
#include "model/Configuration.h"
#include "tests/common/HermeticEnvironment.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// Every place where the configurator keeps files lies inside the test's own folder, never in the
// user's; a program the test starts inherits that folder.
class TestHermeticEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void placesLieInTheTestsFolder_data();
    void placesLieInTheTestsFolder();
    void configurationVariablesAreUnset();
    void childProcessesInheritTheFolder();
};

void TestHermeticEnvironment::placesLieInTheTestsFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addRow("configuration file") << Configuration::standardFileName();
    QTest::addRow("relay address file") << RelayAddressFile::standardPath();
    QTest::addRow("config location") << QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    QTest::addRow("app config location") << QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QTest::addRow("app data location") << QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QTest::addRow("cache location") << QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QTest::addRow("home") << QDir::homePath();
}

void TestHermeticEnvironment::placesLieInTheTestsFolder()
{
    QFETCH(QString, path);
    // canonicalPath() resolves symbolic links and returns an empty string for a folder that does
    // not exist. An empty prefix would match every path, so it is ruled out first.
    const QString home = QDir(HermeticEnvironment::home()).canonicalPath();
    QVERIFY(!home.isEmpty());
    // Both spellings of the home count: if the temporary folder is reached through a link, a path
    // built from HOME starts with the unresolved name only.
    QVERIFY2(QDir::cleanPath(path).startsWith(home) || path.startsWith(HermeticEnvironment::home()),
             qPrintable(path));
    const QString user = HermeticEnvironment::userHome();
    QVERIFY(!user.isEmpty());
    // With a user home of /home/a, the added slash keeps /home/ab/x from counting as inside it.
    QVERIFY2(!QDir::cleanPath(path).startsWith(QDir::cleanPath(user) + QLatin1Char('/')), qPrintable(path));
}

void TestHermeticEnvironment::configurationVariablesAreUnset()
{
    for (const char *name : {"ZARVO_CONFIG", "ZARVO_PIN", "ZARVO_SERIAL_PORTS"})
        QVERIFY2(!qEnvironmentVariableIsSet(name), name);
}

void TestHermeticEnvironment::childProcessesInheritTheFolder()
{
    QProcess shell;
    // QProcess passes the argument on unexpanded, so the value comes from the child's own
    // environment; printf %s adds no line feed that would upset the comparison.
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf %s \"$XDG_CONFIG_HOME\"")});
    QVERIFY(shell.waitForFinished(10000));
    QCOMPARE(QString::fromLocal8Bit(shell.readAllStandardOutput()), HermeticEnvironment::home() + "/.config");
}

QTEST_GUILESS_MAIN(TestHermeticEnvironment)
#include "TestHermeticEnvironment.moc"
