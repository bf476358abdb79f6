// zarvo-cli commands that need no tracker: usage errors, --help, command --list, ports, QR codes,
// settings templates and settings-show.

#include "CliProcess.h"
#include "labels/qr/QrEncoder.h"
#include "model/Configuration.h"
#include "model/Cp1251.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingFieldTable.h"
#include "model/PayloadMac.h"
#include "model/SettingMap.h"
#include "model/SettingRecords.h"
#include "model/SettingsPayload.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace {
// 32 hexadecimal digits, 16 bytes. The same text goes into the program's settings and, parsed,
// into m_key, so payloads built here and by the program carry the same MAC.
const QByteArray kKeyHex = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
const QByteArray kIni = "[device]\ndefault_pin=3690\nmac_key=" + kKeyHex + "\n";
} // namespace

// Most checks compare the program's output with what the project's own classes give for the same
// input, called directly in the test. The program runs as a separate process, so files in m_dir
// and the settings written by initTestCase() are what the two sides share.
class TestCliOffline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void usageErrors_data();
    void usageErrors();
    void help();
    void version();
    void commandList();
    void ports();
    void qrMatrix_data();
    void qrMatrix();
    void qrRefused();
    void qrPng_data();
    void qrPng();
    void settingsTemplate_data();
    void settingsTemplate();
    void settingsShowDamaged_data();
    void settingsShowDamaged();
    void missingKey();
    void oversizedFileRefusedAlike_data();
    void oversizedFileRefusedAlike();
    void settingsDiff_data();
    void settingsDiff();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString writeFile(const QString &name, const QByteArray &bytes) const;

    QTemporaryDir m_dir;
    std::unique_ptr<CliProcess> m_cli;
    // The key from kKeyHex in binary form, for building expected payloads and input files.
    TMacKey m_key;
};

void TestCliOffline::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_cli = std::make_unique<CliProcess>(m_dir.path(), kIni);
    m_key = *Configuration::parseMacKey(QString::fromLatin1(kKeyHex));
}

// Replaces a file of the same name, so data rows can reuse one. The file is closed on return,
// which puts all its bytes on disk before the caller starts the program.
QString TestCliOffline::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile f(path(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path(name);
}

// Port names such as "x" are dummies: these command lines must be refused for their form or for a
// missing file, without a tracker taking part.
void TestCliOffline::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addRow("no command") << QStringList{};
    QTest::addRow("unknown command") << QStringList{"frobnicate"};
    // --pin is the unknown option here; the port is given so that a missing target cannot be the
    // cause.
    QTest::addRow("unknown option") << QStringList{"info", "--port", "/dev/null", "--pin", "1234"};
    QTest::addRow("no target") << QStringList{"info"};
    QTest::addRow("port and relay") << QStringList{"info", "--port", "x", "--relay", "127.0.0.1", "--device", "a"};
    QTest::addRow("relay without device") << QStringList{"info", "--relay", "127.0.0.1"};
    QTest::addRow("relay port not a number") << QStringList{"devices", "--relay", "127.0.0.1:http"};
    QTest::addRow("devices without relay") << QStringList{"devices"};
    QTest::addRow("missing file") << QStringList{"settings-read", "--port", "x"};
    QTest::addRow("extra argument") << QStringList{"info", "extra", "--port", "x"};
    QTest::addRow("group out of range") << QStringList{"state", "--group", "13", "--port", "x"};
    // 11 lies below the 13 of the row above but is still refused, so the check cannot be a plain
    // upper limit.
    QTest::addRow("no group 11") << QStringList{"state", "--group", "11", "--port", "/nonexistent"};
    QTest::addRow("group and all") << QStringList{"state", "--group", "1", "--all", "--port", "x"};
    QTest::addRow("bad language") << QStringList{"info", "--lang", "de", "--port", "x"};
    QTest::addRow("--english and --lang ru") << QStringList{"info", "--english", "--lang", "ru", "--port", "x"};
    QTest::addRow("template without type") << QStringList{"settings-template", "t.zsf"};
    QTest::addRow("unknown type") << QStringList{"settings-template", "t.zsf", "--type", "NOPE"};
    QTest::addRow("type without profile") << QStringList{"settings-template", "t.zsf", "--type", "54"};
    QTest::addRow("repeat with info") << QStringList{"info", "--repeat", "--port", "x"};
    // File, relay and device are all given, which leaves the pairing of --repeat with --relay as
    // the thing to refuse.
    QTest::addRow("repeat through relay")
        << QStringList{"firmware", "f", "--repeat", "--relay", "127.0.0.1", "--device", "a"};
    QTest::addRow("bad qr level") << QStringList{"qr", "A", "--level", "X"};
    // QR versions run from 1 to 40 and masks from 0 to 7, so this row and the next are each one
    // past the end.
    QTest::addRow("qr version 41") << QStringList{"qr", "A", "--symbol-version", "41"};
    QTest::addRow("qr mask 8") << QStringList{"qr", "A", "--mask", "8"};
    QTest::addRow("scale without png") << QStringList{"qr", "A", "--scale", "3"};
    QTest::addRow("settings-show of a missing file") << QStringList{"settings-show", "/nonexistent/file.zsf"};
    QTest::addRow("unknown device command") << QStringList{"command", "launch", "--port", "/nonexistent"};
    QTest::addRow("firmware file missing") << QStringList{"firmware", "/nonexistent/fw.zbf", "--port", "/nonexistent"};
}

void TestCliOffline::usageErrors()
{
    QFETCH(QStringList, args);
    const TCliResult r = m_cli->run(args);
    // Checked first, because the exit status means nothing for a run that did not finish.
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(!r.err.isEmpty(), "a usage error is explained on standard error");
}

void TestCliOffline::help()
{
    const TCliResult r = m_cli->run({QStringLiteral("--help")});
    QCOMPARE(r.exitCode, 0);
    const QString text = QString::fromUtf8(r.out);
    // A sample of commands, options, environment variables and headings. The word itself is the
    // failure message, so the log names the one that is missing.
    for (const char *word : {"ports", "devices", "info", "state", "settings-read", "settings-write", "firmware", "log",
                             "command", "settings-show", "settings-template", "qr", "--repeat", "--quiet", "--lang",
                             "ZARVO_PIN", "ZARVO_TIMEOUT_SCALE", "Exit status"})
        QVERIFY2(text.contains(QLatin1String(word)), word);
    // Help that was asked for belongs on standard output; standard error is for mistakes.
    QVERIFY(r.err.isEmpty());
}

// --version is the program's version, the same as the window's and the packages'.
void TestCliOffline::version()
{
    const TCliResult r = m_cli->run({QStringLiteral("--version")});
    QCOMPARE(r.exitCode, 0);
    // The compiler joins the two literals, so ZARVO_VERSION must be a string literal. Comparing
    // the whole list also rules out further lines.
    QCOMPARE(r.lines(), QStringList{QStringLiteral("zarvo-cli " ZARVO_VERSION)});
    // Guards against an empty or malformed version, which the comparison above would accept as
    // long as both sides had the same one.
    QVERIFY(QStringLiteral(ZARVO_VERSION).contains(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]+"))));
    QVERIFY(r.err.isEmpty());
}

void TestCliOffline::commandList()
{
    const TCliResult r = m_cli->run({QStringLiteral("command"), QStringLiteral("--list")});
    QCOMPARE(r.exitCode, 0);
    const QStringList names = r.lines();
    // Samples from the numbered families as well as single commands, so a family that is left out
    // or numbered differently shows up.
    for (const char *name : {"restart", "clear-black-box", "factory-reset", "photo", "open-doors", "horn", "self-test",
                             "output-1-on", "output-5-off", "ext-output-15-on", "reset-odometer", "reset-traffic-4"})
        QVERIFY2(names.contains(QLatin1String(name)), name);
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    QCOMPARE(names.size(), (QSet<QString>(names.begin(), names.end()).size()));
}

void TestCliOffline::ports()
{
    // Pseudo-terminals carry no USB identifiers: whatever the machine has, the command succeeds and
    // prints only port names.
    const TCliResult r = m_cli->run({QStringLiteral("ports")});
    QCOMPARE(r.exitCode, 0);
    // A space would mean that a description was printed beside the name. With no ports the loop
    // has nothing to check and the test passes.
    for (const QString &line : r.lines())
        QVERIFY(!line.contains(QLatin1Char(' ')));
}

void TestCliOffline::qrMatrix_data()
{
    QTest::addColumn<QString>("text");
    // Index into "LMQH" and also the value cast to EQrLevel, so the two must keep the same order:
    // 1 is M, 3 is H.
    QTest::addColumn<int>("level");
    // 0 leaves the choice of version to the encoder, and -1 in the next column does the same for
    // the mask.
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("mask");
    QTest::addRow("automatic") << QStringLiteral("867530900000031") << 1 << 0 << -1;
    QTest::addRow("level H") << QStringLiteral("HELLO WORLD") << 3 << 0 << -1;
    QTest::addRow("level L, version 5, mask 3") << QStringLiteral("https://example.invalid/a?b=c") << 0 << 5 << 3;
    // Cyrillic letters give different bytes in different encodings, so this row fails if the
    // program does not encode the text as Cp1251.
    QTest::addRow("Cyrillic text, level Q") << QStringLiteral("Трекер ZARVO RX-40") << 2 << 0 << 6;
}

void TestCliOffline::qrMatrix()
{
    QFETCH(QString, text);
    QFETCH(int, level);
    QFETCH(int, version);
    QFETCH(int, mask);
    QStringList args{QStringLiteral("qr"), text, QStringLiteral("--level"), QString(QLatin1Char("LMQH"[level]))};
    // For an automatic choice the option is left out altogether, so the program's own defaults are
    // tested as well.
    if (version)
        args << QStringLiteral("--symbol-version") << QString::number(version);
    if (mask >= 0)
        args << QStringLiteral("--mask") << QString::number(mask);
    const TCliResult r = m_cli->run(args);
    QCOMPARE(r.exitCode, 0);

    auto symbol = std::make_unique<QrEncoder>();
    // The encoder takes bytes, not characters. They are kept in a variable so that the pointer
    // passed on the next line stays valid.
    const QByteArray bytes = Cp1251::encode(text);
    QVERIFY(symbol->encode(EQrLevel(level), version, false, mask, bytes.constData(), bytes.size()));
    // The printed form is three lines of facts and then one line of 0 and 1 per row of modules.
    // qrPng() relies on this when it skips three lines.
    QStringList expected{QStringLiteral("version %1").arg(symbol->version()),
                         QStringLiteral("level %1").arg(QLatin1Char("LMQH"[level])),
                         QStringLiteral("mask %1").arg(symbol->mask())};
    for (int y = 0; y < symbol->size(); ++y) {
        QString line;
        for (int x = 0; x < symbol->size(); ++x)
            line += symbol->isDark(x, y) ? QLatin1Char('1') : QLatin1Char('0');
        expected << line;
    }
    QCOMPARE(r.lines(), expected);
    // Program and test use the same encoder and would agree even if it ignored the request, so the
    // version and mask asked for are checked separately.
    if (version)
        QCOMPARE(symbol->version(), version);
    if (mask >= 0)
        QCOMPARE(symbol->mask(), mask);
}

void TestCliOffline::qrRefused()
{
    // 100 digits do not fit version 1 at level H, and the version asked for is kept.
    const TCliResult r = m_cli->run({QStringLiteral("qr"), QString(100, QLatin1Char('7')), QStringLiteral("--level"),
                                     QStringLiteral("H"), QStringLiteral("--symbol-version"), QStringLiteral("1")});
    // The refusal must come before any printing, so that a script never receives part of a symbol.
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
}

void TestCliOffline::qrPng_data()
{
    QTest::addColumn<int>("scale");
    QTest::addRow("1 pixel per module") << 1;
    QTest::addRow("5 pixels per module") << 5;
}

// Compares the picture with the matrix printed by the same run, pixel by pixel, so no second
// encoding is needed.
void TestCliOffline::qrPng()
{
    QFETCH(int, scale);
    const QString png = path(QStringLiteral("code%1.png").arg(scale));
    const TCliResult r = m_cli->run({QStringLiteral("qr"), QStringLiteral("ZARVO 867530900000031"), QStringLiteral("--png"),
                                     png, QStringLiteral("--scale"), QString::number(scale)});
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = r.lines();
    // Skips the version, level and mask lines; what remains is one string per row.
    const QStringList matrix = lines.mid(3);
    const int n = matrix.size();
    QImage image(png);
    QVERIFY(!image.isNull());
    // One light module of border on each side: a symbol of 25 modules at scale 5 is (25 + 2) * 5 =
    // 135 pixels wide.
    QCOMPARE(image.width(), (n + 2) * scale);
    QCOMPARE(image.height(), (n + 2) * scale);
    for (int y = 0; y < n + 2; ++y) {
        for (int x = 0; x < n + 2; ++x) {
            const bool border = x == 0 || y == 0 || x == n + 1 || y == n + 1;
            // The border shifts the symbol by one module, hence the - 1. Testing border first
            // keeps the indexes from reaching -1 or n.
            const bool dark = !border && matrix[y - 1][x - 1] == QLatin1Char('1');
            for (int py = 0; py < scale; ++py) {
                // Looks at all scale * scale pixels of a module, so blurred or shifted edges are
                // noticed and not just a wrong centre.
                for (int px = 0; px < scale; ++px)
                    QCOMPARE(qGray(image.pixel(x * scale + px, y * scale + py)) < 128, dark);
            }
        }
    }
}

void TestCliOffline::settingsTemplate_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("code");
    for (const TDeviceTypeEntry &e : device_type_list) {
        // Types without a profile are left out, because settingsTemplate() dereferences the
        // profile it looks up.
        if (find_device_profile(e.code))
            QTest::addRow("%s by code", e.text) << QString::number(e.code) << int(e.code);
    }
    // The full name must lead to the same template as code 36.
    QTest::addRow("by name") << QStringLiteral("ZARVO RX-40") << 36;
}

// Checks the template twice: byte for byte against a payload built here, then through
// settings-show, whose list of records is followed along the raw bytes.
void TestCliOffline::settingsTemplate()
{
    QFETCH(QString, type);
    QFETCH(int, code);
    const QString file = path(QStringLiteral("template-%1.zsf").arg(code));
    TCliResult r = m_cli->run({QStringLiteral("settings-template"), file, QStringLiteral("--type"), type});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.isEmpty());

    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray payload = f.readAll();
    // Bytes{} is an image of zeros, so a template is the profile's full set of records with zero
    // values.
    const QByteArray expected =
        SettingsPayload::build(m_key, *find_device_profile(quint8(code)), SettingsImage::Bytes{});
    QCOMPARE(payload, expected);

    r = m_cli->run({QStringLiteral("settings-show"), file});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(o.value(QStringLiteral("header_valid")).toBool(), true);
    QCOMPARE(o.value(QStringLiteral("mac_valid")).toBool(), true);
    QCOMPARE(o.value(QStringLiteral("truncated")).toBool(), false);
    const QJsonArray records = o.value(QStringLiteral("records")).toArray();
    // The records, in order, are those of the payload.
    const QByteArray body = payload.mid(SettingsPayload::RecordsOffset);
    // Position in the raw records. It moves by the sizes the program reports, so one wrong size
    // upsets the comparisons after it.
    int at = 0;
    for (const QJsonValue &v : records) {
        const QJsonObject rec = v.toObject();
        const int size = rec.value(QStringLiteral("size")).toInt();
        // Identifiers are stored low byte first: setting 3102 is 0x0C1E and lies in the file as 1E
        // 0C.
        QCOMPARE(rec.value(QStringLiteral("id")).toInt(), int(quint8(body[at]) | quint8(body[at + 1]) << 8));
        QCOMPARE(rec.value(QStringLiteral("subid")).toInt(), int(quint8(body[at + 2]) | quint8(body[at + 3]) << 8));
        // Two hexadecimal digits per byte, all zero because the image is.
        QCOMPARE(rec.value(QStringLiteral("hex")).toString(), QString(size * 2, QLatin1Char('0')));
        // A record is a head of 6 bytes, with id, subid and size of 2 bytes each, followed by its
        // data.
        at += 6 + size;
    }
    // Ending exactly at the end of the body shows that no record was left out of the list.
    QCOMPARE(at, body.size());
    // With an empty list the loop above would check nothing.
    QVERIFY(!records.isEmpty());
}

void TestCliOffline::settingsShowDamaged_data()
{
    QTest::addColumn<int>("damage"); // 0 MAC byte, 1 header byte, 2 cut short, 3 plain text
    QTest::addColumn<bool>("header");
    QTest::addColumn<QVariant>("mac");
    QTest::addColumn<bool>("truncated");
    QTest::addColumn<int>("exitCode");
    // A wrong MAC is reported but does not fail the command; a wrong header, in the next row,
    // does. The MAC covers the header, so that row expects both to be invalid.
    QTest::addRow("MAC changed") << 0 << true << QVariant(false) << false << 0;
    QTest::addRow("header changed") << 1 << false << QVariant(false) << false << 2;
    // The MAC pads the last block with zero bytes, so cutting a zero byte off the end keeps it.
    QTest::addRow("last record cut") << 2 << true << QVariant(true) << true << 0;
    QTest::addRow("not a settings file") << 3 << false << QVariant(false) << false << 2;
}

void TestCliOffline::settingsShowDamaged()
{
    QFETCH(int, damage);
    QFETCH(bool, header);
    QFETCH(QVariant, mac);
    QFETCH(bool, truncated);
    QFETCH(int, exitCode);
    QByteArray payload = SettingsPayload::build(m_key, *find_device_profile(36), SettingsImage::Bytes{});
    switch (damage) {
    // Flipping one bit gives a different byte whatever the MAC happens to be.
    case 0: payload[0] = char(payload[0] ^ 0x40); break;
    case 1: payload[SettingsPayload::HeaderOffset] = 'X'; break;
    case 2: payload.chop(1); break;
    // Long enough that the header check, and not a lack of bytes, has to turn the file away.
    default: payload = QByteArray("Just a text file that is long enough to hold a header.\n"); break;
    }
    const TCliResult r = m_cli->run({QStringLiteral("settings-show"), writeFile(QStringLiteral("damaged.zsf"), payload)});
    QCOMPARE(r.exitCode, exitCode);
    // The JSON is expected even with status 2, so the verdicts can be read for a refused file.
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(o.value(QStringLiteral("header_valid")).toBool(), header);
    // Compared as a variant, because toBool() would turn a null verdict into false and hide the
    // difference.
    QCOMPARE(o.value(QStringLiteral("mac_valid")).toVariant(), mac);
    QCOMPARE(o.value(QStringLiteral("truncated")).toBool(), truncated);
}

void TestCliOffline::oversizedFileRefusedAlike_data()
{
    QTest::addColumn<int>("size");
    // The smallest size that must be refused, which pins down the limit itself.
    QTest::addRow("one byte over") << SettingsPayload::MaxSize + 1;
    // Past what 16 bits can hold: 70000 - 65536 = 4464, so a size cut to 16 bits would look
    // acceptable.
    QTest::addRow("70000 bytes") << 70000;
}

// A valid payload padded past 64 KiB: settings-show lists none of its padding as records and
// refuses it exactly as settings-write does (before any port is opened).
void TestCliOffline::oversizedFileRefusedAlike()
{
    QFETCH(int, size);
    SettingsImage::Bytes image{};
    // Non-zero values keep the data of the real records distinct from the zero padding added
    // below.
    image.fill(0x31);
    QByteArray payload = SettingsPayload::build(m_key, *find_device_profile(36), image);
    // Appended after the build, to bring the file to exactly the size of the row.
    payload.append(QByteArray(size - payload.size(), '\0'));
    const QString file = writeFile(QStringLiteral("oversized.zsf"), payload);
    const TCliResult show = m_cli->run({QStringLiteral("settings-show"), file});
    const TCliResult write = m_cli->run({QStringLiteral("settings-write"), file, QStringLiteral("--port"),
                                         path(QStringLiteral("no-such-port"))});
    QCOMPARE(show.exitCode, 2);
    QCOMPARE(write.exitCode, 2);
    QVERIFY(show.out.isEmpty());
    QVERIFY(!show.err.isEmpty());
    // settings-show puts the program's name before the message and settings-write does not. Apart
    // from that the texts must be identical.
    QCOMPARE(QString::fromUtf8(show.err).remove(QStringLiteral("zarvo-cli: ")), QString::fromUtf8(write.err));
}

void TestCliOffline::missingKey()
{
    // A folder of its own, so the settings without a key do not replace those that m_cli uses.
    QTemporaryDir dir;
    CliProcess noKey(dir.path(), "[device]\ndefault_pin=3690\n");
    const QString file = dir.filePath(QStringLiteral("t.zsf"));
    TCliResult r = noKey.run({QStringLiteral("settings-template"), file, QStringLiteral("--type"), QStringLiteral("36")});
    QCOMPARE(r.exitCode, 2);
    // The message must name the setting that is missing, so the user knows what to add.
    QVERIFY(QString::fromUtf8(r.err).contains(QStringLiteral("mac_key")));
    QVERIFY(!QFile::exists(file));

    // settings-show still shows the records, without a verdict on the MAC.
    r = noKey.run({QStringLiteral("settings-show"),
                   writeFile(QStringLiteral("k.zsf"),
                             SettingsPayload::build(m_key, *find_device_profile(36), SettingsImage::Bytes{}))});
    QCOMPARE(r.exitCode, 0);
    // isNull() is true for a JSON null but not for an absent name, so the field has to be there,
    // without a yes or no.
    QVERIFY(QJsonDocument::fromJson(r.out).object().value(QStringLiteral("mac_valid")).isNull());
}

// Two settings files compared setting by setting.
void TestCliOffline::settingsDiff_data()
{
    QTest::addColumn<int>("change"); // 0 none, 1 one byte of setting 3102, 2 a record only in B
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("json");
    // Status 0 for equal files and 1 for different ones, in the manner of diff; 2 is kept for
    // files that cannot be compared.
    QTest::addRow("identical") << 0 << 0 << QByteArray("[]");
    // The field that shows the byte, with its caption (CAPTION); values its check box cannot show as
    // they are, as hex.
    QTest::addRow("one byte") << 1 << 1
                              << QByteArray(R"([{"a":"07","b":"2a","fields":[{"a":"07","b":"2a","caption":"CAPTION",)"
                                            R"("key":"track.filter_stops"}],"id":3102,"subid":0}])");
    // File A has no such record, hence null for its value. The setting is unknown to the field
    // table, so it has no caption and its key is made from id and subid.
    QTest::addRow("only in b") << 2 << 1
                               << QByteArray(R"([{"a":null,"b":"6162","fields":[{"a":null,"b":"6162","caption":null,)"
                                             R"("key":"setting.9999.4"}],"id":9999,"subid":4}])");
}

void TestCliOffline::settingsDiff()
{
    QFETCH(int, change);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, json);
    const TDeviceProfile profile = *find_device_profile(36);
    SettingsImage::Bytes image{};
    // Neighbouring bytes get different values, wrapping after 255, so reading from the wrong
    // offset shows up as a wrong value.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = quint8(i);
    QString error;
    const QByteArray a = SettingsPayload::build(m_key, profile, image, &error);
    QVERIFY2(!a.isEmpty(), qPrintable(error));
    QByteArray b = a;
    if (change == 1) {
        const TSettingPlace place = resolve_setting(3102, 0, profile);
        // One byte is changed below, so the setting must be exactly one byte long for the expected
        // JSON to hold.
        QCOMPARE(place.size, 1);
        image[size_t(place.offset)] = 0x2a;
        // Built anew, so that B differs from A in one setting and still has a valid MAC.
        b = SettingsPayload::build(m_key, profile, image, &error);
    } else if (change == 2) {
        b += QByteArray::fromHex("0f27" "0400" "0200") + "ab"; // id 9999, subid 4, 2 bytes; the MAC no longer holds
    }
    const TCliResult r = m_cli->run({"settings-diff", writeFile("a.zsf", a), writeFile("b.zsf", b)});
    QCOMPARE(r.exitCode, exitCode);
    // The caption is taken from the field table at run time, so rewording it there does not break
    // this test.
    json.replace("CAPTION", find_setting_field(QStringLiteral("track.filter_stops"), profile).caption(true).toUtf8());
    // Compared as text, so the order of names and the compact form are part of what is checked.
    QCOMPARE(r.out.trimmed(), json);
    const QString err = QString::fromUtf8(r.err);
    QVERIFY2(err.contains(QStringLiteral("a.zsf: header valid, MAC valid")), qPrintable(err));
    // An invalid MAC is only reported: the file with the added record is still compared, with
    // status 1.
    QVERIFY2(err.contains(change == 2 ? QStringLiteral("b.zsf: header valid, MAC INVALID")
                                      : QStringLiteral("b.zsf: header valid, MAC valid")),
             qPrintable(err));

    // A file that is not a settings file is refused.
    const TCliResult foreign = m_cli->run({"settings-diff", writeFile("a.zsf", a), writeFile("photo.zsf", "JFIF")});
    // Not status 1, which would tell a script that two settings files had been compared and found
    // different.
    QCOMPARE(foreign.exitCode, 2);
    QVERIFY(foreign.out.isEmpty());
}

// Needs no display: QImage works without a GUI application object.
QTEST_GUILESS_MAIN(TestCliOffline)
#include "TestCliOffline.moc"
