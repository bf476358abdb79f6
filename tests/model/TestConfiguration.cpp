/*
 * Checks how Configuration turns an ini file into a PIN, a MAC key and two server addresses, each
 * returned as a value or an error text. The file-based cases start from full_ini(), add, drop or
 * replace a line, save the text with writeIni() and build a Configuration on the returned path. A
 * single fault is usually planted at a time, so the getters for the other values must still
 * succeed. The environment variable that names the file is state of the whole process, so it is
 * cleared between cases. The static helpers for PINs and keys are tested without a file.
 */
#include "model/Configuration.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{

// The tests' own key and PIN; nothing here is a value of any real tracker.
const char *const test_pin = "2468";
// The 32 hex digits make four 32-bit words, eight digits each, which readsEveryValue() spells out
// one by one.
const char *const test_key_hex = "00112233445566778899aabbccddeeff";

} // namespace

class TestConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void readsEveryValue();
    void canUpdateTls_data();
    void canUpdateTls();
    void environmentVariableNamesTheFile();
    void missingFile();
    void missingValues_data();
    void missingValues();
    void relayHostWithoutAPortUsesTheRelayPort_data();
    void relayHostWithoutAPortUsesTheRelayPort();
    void malformedValues_data();
    void malformedValues();
    void messagesNeverShowSecrets();
    void pinValidation_data();
    void pinValidation();
    void keyParsing();
    void standardLocation();

private:
    // Returns the path of the written file, or an empty string if the file could not be opened.
    QString writeIni(const QString &name, const QString &text);
    // Owns the folder for all written files and removes it with its contents when the test object
    // is destroyed.
    QTemporaryDir m_dir;
};

// Every case writes a file of its own name: QSettings caches a file's contents by name and may not notice
// a rewrite within the same second.
QString TestConfiguration::writeIni(const QString &name, const QString &text)
{
    // Shared by all calls, so data rows that pass the same name still get different files, such as
    // "3-tls.ini" and "4-tls.ini".
    static int serial = 0;
    // The number goes in front, so the given name stays whole in the path and missingValues() can
    // look for "missing.ini" in an error.
    const QString path = m_dir.filePath(QString("%1-%2").arg(++serial).arg(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // The text is complete on disk for the caller, because f is closed and flushed when it goes
    // out of scope on return.
    f.write(text.toUtf8());
    return path;
}

// The [canupdate] section must stay last and end with a line break: canUpdateTls() appends its
// line to this text and relies on it landing in that section. The keys host and port occur in two
// sections, so a case that edits one of them has to match the start of its value too.
static QString full_ini()
{
    return QString("[device]\ndefault_pin=%1\nmac_key=%2\n"
                   "[relay]\nhost=relay.test.invalid\nport=25501\n"
                   "[canupdate]\nhost=update.test.invalid\nport=8080\nlogin=tester\n")
        .arg(test_pin, test_key_hex);
}

// If this check fails, Qt Test skips the test functions, which could not write their files.
void TestConfiguration::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Qt Test calls this after each test function and each data row, even a failed one, so a check
// that returns early in environmentVariableNamesTheFile() cannot leave the variable set for the
// next case.
void TestConfiguration::cleanup()
{
    qunsetenv(Configuration::environmentVariable);
}

void TestConfiguration::readsEveryValue()
{
    const Configuration c(writeIni("full.ini", full_ini()));
    const auto pin = c.defaultPin();
    // A failed check returns from the function, so the value below is not dereferenced when there
    // is none.
    QVERIFY2(pin.ok(), qPrintable(pin.error));
    QCOMPARE(*pin.value, QString(test_pin));
    const auto key = c.macKey();
    QVERIFY2(key.ok(), qPrintable(key.error));
    // The first digits are the most significant: "00112233" becomes 0x00112233, whatever the byte
    // order of the machine.
    QCOMPARE(key.value->k[0], 0x00112233u);
    QCOMPARE(key.value->k[1], 0x44556677u);
    QCOMPARE(key.value->k[2], 0x8899AABBu);
    QCOMPARE(key.value->k[3], 0xCCDDEEFFu);
    const auto relay = c.relayServer();
    QVERIFY(relay.ok());
    QCOMPARE(relay.value->host, QString("relay.test.invalid"));
    QCOMPARE(relay.value->port, quint16(25501));
    const auto can = c.canUpdateServer();
    QVERIFY(can.ok());
    QCOMPARE(can.value->server.host, QString("update.test.invalid"));
    QCOMPARE(can.value->server.port, quint16(8080));
    QCOMPARE(can.value->login, QString("tester"));
    // full_ini() has no tls line, so this is the default.
    QVERIFY(!can.value->tls);
}

void TestConfiguration::canUpdateTls_data()
{
    QTest::addColumn<QString>("line");
    // The other values are the expected flag itself, 0 or 1, so one column tells both success and
    // result.
    QTest::addColumn<int>("tls"); // -1: malformed
    QTest::addRow("absent") << QString() << 0;
    QTest::addRow("true") << "tls=true\n" << 1;
    QTest::addRow("false") << "tls=false\n" << 0;
    // Only a clear true or false will do; another word is an error and does not quietly turn TLS
    // off.
    QTest::addRow("yes") << "tls=yes\n" << -1;
}

void TestConfiguration::canUpdateTls()
{
    QFETCH(QString, line);
    QFETCH(int, tls);
    const Configuration c(writeIni("tls.ini", full_ini() + line));
    const auto can = c.canUpdateServer();
    QCOMPARE(can.ok(), tls >= 0);
    if (tls >= 0)
        QCOMPARE(int(can.value->tls), tls);
    else
        QVERIFY(can.error.contains(QLatin1String("canupdate/tls")));
}

void TestConfiguration::environmentVariableNamesTheFile()
{
    const QString path = writeIni("env.ini", full_ini());
    // Environment variables hold bytes, so the path is converted with the encoding Qt uses for
    // file names.
    qputenv(Configuration::environmentVariable, QFile::encodeName(path));
    const Configuration c;
    QCOMPARE(c.fileName(), path);
    QVERIFY(c.defaultPin().ok());
    qunsetenv(Configuration::environmentVariable);
    // With the variable gone, a default-constructed object falls back to the standard path.
    QCOMPARE(Configuration().fileName(), Configuration::standardFileName());
}

// The file is not created at all. Each getter must fail by itself, and the key's error must name
// both the file and the setting so that a user knows what to add where.
void TestConfiguration::missingFile()
{
    const Configuration c(m_dir.filePath("absent.ini"));
    QVERIFY(!c.defaultPin().ok());
    QVERIFY(!c.macKey().ok());
    QVERIFY(!c.relayServer().ok());
    QVERIFY(!c.canUpdateServer().ok());
    QVERIFY(c.macKey().error.contains("absent.ini"));
    QVERIFY(c.macKey().error.contains("device/mac_key"));
}

// The first column is the start of the line to remove, the second the name expected in the error.
// The relay port has no row here, because leaving it out is allowed.
void TestConfiguration::missingValues_data()
{
    QTest::addColumn<QString>("drop");
    QTest::addColumn<QString>("key");
    QTest::addRow("pin") << "default_pin="
                         << "device/default_pin";
    QTest::addRow("key") << "mac_key="
                         << "device/mac_key";
    QTest::addRow("relay host") << "host=relay"
                                << "relay/host";
    QTest::addRow("can host") << "host=update"
                              << "canupdate/host";
    QTest::addRow("can port") << "port=8080"
                              << "canupdate/port";
    QTest::addRow("can login") << "login="
                               << "canupdate/login";
}

void TestConfiguration::missingValues()
{
    QFETCH(QString, drop);
    QFETCH(QString, key);
    QStringList lines = full_ini().split('\n');
    // Matching from the start of the line with part of the value keeps the sections apart:
    // "host=relay" removes the relay host and leaves "host=update.test.invalid".
    lines.erase(
        std::remove_if(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(drop); }),
        lines.end());
    const Configuration c(writeIni("missing.ini", lines.join('\n')));
    QStringList errors;
    for (const QString &e :
         {c.defaultPin().error, c.macKey().error, c.relayServer().error, c.canUpdateServer().error})
        if (!e.isEmpty())
            errors << e;
    // Exactly one getter may fail, so a missing value must not spoil the groups it does not belong
    // to.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(key), qPrintable(errors[0]));
    QVERIFY(errors[0].contains("missing.ini"));
}

void TestConfiguration::relayHostWithoutAPortUsesTheRelayPort_data()
{
    QTest::addColumn<QString>("portLine");
    QTest::addRow("no port line") << QString();
    QTest::addRow("empty port") << "port=\n";
    QTest::addRow("blank port") << "port=  \n";
}

void TestConfiguration::relayHostWithoutAPortUsesTheRelayPort()
{
    QFETCH(QString, portLine);
    QString ini = full_ini();
    // The pattern includes the line break, so an empty portLine removes the whole line and leaves
    // no blank one.
    ini.replace("port=25501\n", portLine);
    ini.replace("host=relay.test.invalid", "host=relay.example.invalid");
    const Configuration c(writeIni("noport.ini", ini));
    const auto relay = c.relayServer();
    QVERIFY2(relay.ok(), qPrintable(relay.error));
    QCOMPARE(relay.value->host, QString("relay.example.invalid"));
    QCOMPARE(relay.value->port, TServerAddress::kDefaultPort);
}

void TestConfiguration::malformedValues_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("key");
    QTest::addRow("pin of 3 digits") << "default_pin=2468"
                                     << "default_pin=246"
                                     << "device/default_pin";
    QTest::addRow("pin of 5 digits") << "default_pin=2468"
                                     << "default_pin=24680"
                                     << "device/default_pin";
    QTest::addRow("pin with a letter") << "default_pin=2468"
                                       << "default_pin=24a8"
                                       << "device/default_pin";
    // These are four characters that Unicode classes as digits, so a check with QChar::isDigit()
    // would accept them; a PIN takes only 0 to 9.
    QTest::addRow("pin of Arabic-Indic digits")
        << "default_pin=2468" << QString::fromUtf8("default_pin=٢٤٦٨") << "device/default_pin";
    // Dropping one zero leaves 31 digits, one short of four full words.
    QTest::addRow("key of 31 digits") << "mac_key=0011"
                                      << "mac_key=011"
                                      << "device/mac_key";
    QTest::addRow("key with a non-hex digit") << "mac_key=0011"
                                              << "mac_key=0g11"
                                              << "device/mac_key";
    QTest::addRow("relay port 0") << "port=25501"
                                  << "port=0"
                                  << "relay/port";
    // 65536 is one above the largest 16-bit port and would wrap to 0 if it were narrowed before
    // the range check.
    QTest::addRow("relay port too big") << "port=25501"
                                        << "port=65536"
                                        << "relay/port";
    QTest::addRow("can port text") << "port=8080"
                                   << "port=http"
                                   << "canupdate/port";
}

void TestConfiguration::malformedValues()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, key);
    QString ini = full_ini();
    // replace() does nothing when the text is absent, and the row would then test a valid file.
    QVERIFY(ini.contains(from));
    ini.replace(from, to);
    const Configuration c(writeIni("bad.ini", ini));
    QStringList errors;
    for (const QString &e :
         {c.defaultPin().error, c.macKey().error, c.relayServer().error, c.canUpdateServer().error})
        if (!e.isEmpty())
            errors << e;
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(key), qPrintable(errors[0]));
}

void TestConfiguration::messagesNeverShowSecrets()
{
    QString ini = full_ini();
    ini.replace("default_pin=2468", "default_pin=97531");
    // The length of 32 is right and only the z near the end is wrong, so the error arises with
    // nearly the whole key already read.
    ini.replace(QString("mac_key=") + test_key_hex, "mac_key=fedcba9876543210fedcba98765432z0");
    const Configuration c(writeIni("secret.ini", ini));
    QVERIFY(!c.defaultPin().error.contains("97531"));
    // Looking for the first eight digits also catches a message that quotes just part of the key.
    QVERIFY(!c.macKey().error.contains("fedcba98"));
    // An empty message would pass the checks above without proving anything, so both errors must
    // exist.
    QVERIFY(!c.defaultPin().error.isEmpty());
    QVERIFY(!c.macKey().error.isEmpty());
}

void TestConfiguration::pinValidation_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("valid");
    QTest::addRow("0000") << "0000" << true;
    QTest::addRow("9999") << "9999" << true;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("123") << "123" << false;
    QTest::addRow("12345") << "12345" << false;
    // The length is right, so only a check of each character can refuse the space.
    QTest::addRow("12 4") << "12 4" << false;
    QTest::addRow("full-width digits") << QString::fromUtf8("１２３４") << false;
}

void TestConfiguration::pinValidation()
{
    QFETCH(QString, pin);
    QFETCH(bool, valid);
    QCOMPARE(Configuration::isValidPin(pin), valid);
}

void TestConfiguration::keyParsing()
{
    // Upper and lower case digits are mixed on purpose; both are accepted.
    const auto k = Configuration::parseMacKey("0123456789ABCDEFfedcba9876543210");
    QVERIFY(k);
    QCOMPARE(k->k[0], 0x01234567u);
    QCOMPARE(k->k[1], 0x89ABCDEFu);
    QCOMPARE(k->k[2], 0xFEDCBA98u);
    QCOMPARE(k->k[3], 0x76543210u);
    QVERIFY(!Configuration::parseMacKey(""));
    // This has 32 characters, but QString::toUInt() with base 16 accepts a leading 0x, so the
    // digits must be checked before the words are converted.
    QVERIFY(!Configuration::parseMacKey("0x23456789ABCDEFfedcba9876543210"));
    // One digit too many, 33, is refused and not cut off.
    QVERIFY(!Configuration::parseMacKey("0123456789ABCDEFfedcba98765432100"));
}

// The folder depends on the platform and the user, so only the form of the path is checked.
void TestConfiguration::standardLocation()
{
    const QString f = Configuration::standardFileName();
    QVERIFY(f.endsWith(".ini"));
    QVERIFY(QFileInfo(f).isAbsolute());
}

QTEST_GUILESS_MAIN(TestConfiguration)
#include "TestConfiguration.moc"
