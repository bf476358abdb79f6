// The CAN processor's firmware update through the window: the worker and a simulated tracker over
// a pseudo-terminal, the update server stand-in on 127.0.0.1. The download, the file the tracker
// receives, the flashing followed to its end, and the cases where nothing may reach the tracker.
#include "TestConfigFile.h"
#include "TestWindow.h"
#include "WindowLink.h"

#include "app/Accelerators.h"
#include "app/CanUpdateFlow.h"
#include "app/login_password_dialog.h"
#include "canupdate/CanUpdateTexts.h"
#include "model/Configuration.h"
#include "model/PayloadMac.h"
#include "tests/common/LogCapture.h"
#include "tools/sim/SimCanFlashing.h"
#include "tools/sim/SimCanUpdateServer.h"
#include "tools/sim/SimFaults.h"
#include "tools/sim/SimStateValues.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>



namespace
{

constexpr int kTimeoutMs = 30000;
const char kKeyHex[] = "00112233445566778899AABBCCDDEEFF";
const QString kPassword = QStringLiteral("v3ry-secret-pw");

QByteArray iniFor(quint16 port, quint16 relayPort = 0)
{
    QByteArray ini = "[device]\ndefault_pin=1234\nmac_key=" + QByteArray(kKeyHex) +
                     "\n[canupdate]\nhost=127.0.0.1\nport=" + QByteArray::number(port) + "\nlogin=demo\n";
    if (relayPort)
        ini += "[relay]\nhost=127.0.0.1\nport=" + QByteArray::number(relayPort) + "\n";
    return ini;
}

// A tracker with a CAN processor that flashes what it is sent, the stand-in, and a window connected
// to the tracker (over its pseudo-terminal, or through the relay) with the CAN information read.
struct Bench {
    SimCanUpdateServer server;
    std::unique_ptr<TestConfigFile> config;
    SerialTracker serial{36, QStringLiteral("RX-40"), QStringLiteral("1234")};
    TestWindow w = TestWindow::make();
    std::shared_ptr<QStringList> status;
    int asked = 0;
    bool viaRelay;

    explicit Bench(SimCanFlashing::EMode mode = SimCanFlashing::EMode::Normal, bool relay = false)
        : viaRelay(relay)
    {
        server.setAccount("demo", kPassword.toUtf8());
        const quint16 relayPort = viaRelay ? serial.sim.startRelay(0) : 0;
        config = std::make_unique<TestConfigFile>(iniFor(server.start(), relayPort));
        SimTracker *tracker = serial.tracker;
        serial.sim.runInThread([tracker, mode] {
            SimStateValues::install(tracker);
            tracker->setMacKey(*Configuration::parseMacKey(QLatin1String(kKeyHex)));
            SimCanFlashing::install(tracker, mode);
        });
        w.window.reset(new MainWindow);
        w->setPrompts(std::make_unique<FakePrompts>(w.prompts));
        status = recordStatus(w.get());
        flow()->setAccountPrompt([this](QString *login, QString *password) {
            ++asked;
            if (*login != QLatin1String("demo"))
                return false;
            *password = kPassword;
            return true;
        });
        TCanLoaderLimits limits;
        limits.idleTimeoutMs = 2000;
        limits.attemptDeadlineMs = 10000;
        flow()->setLimits(limits);
    }
    CanUpdateFlow *flow() const { return w->canUpdateFlow(); }
    bool connect()
    {
        if (viaRelay)
            emit w->connectionWindow()->start_connection(TDeviceToConnect::relay(serial.tracker->entry()));
        else
            connectSerial(w.get(), serial.path);
        return QTest::qWaitFor([this] { return w->isDeviceConnected() && w->deviceTypeCode() == 36; }, kTimeoutMs) &&
               QTest::qWaitFor([this] { return label() && label()->text().contains(QLatin1String("X027")); },
                               kTimeoutMs);
    }
    QLabel *label() const { return flow()->infoLabel(); }
    void press() const { child<QPushButton>(w.get(), "UpdateCanFirmware")->click(); }
    QByteArray canpro() const { return serial.tracker->uploaded("CANPRO"); }
    QByteArray expectedPayload() const
    {
        return PayloadMac::canFirmwarePayload(SimCanUpdateServer::firmware(),
                                              *Configuration::parseMacKey(QLatin1String(kKeyHex)));
    }
    int keyRequests() const { return keyRequestsOf(QByteArray()); }
    // Key requests that carry `login` (any login when empty).
    int keyRequestsOf(const QByteArray &login) const
    {
        int n = 0;
        for (const QByteArray &line : server.requestLines())
            n += line.contains("event=Log&") && (login.isEmpty() || line.contains("?login=" + login + "&")) ? 1 : 0;
        return n;
    }
    // The account prompt answers from `answers` (login, password), first first, and records the
    // login it proposed each time; none left: cancelled.
    std::shared_ptr<QStringList> answerAccounts(QList<QPair<QString, QString>> answers)
    {
        auto proposed = std::make_shared<QStringList>();
        auto left = std::make_shared<QList<QPair<QString, QString>>>(std::move(answers));
        flow()->setAccountPrompt([this, proposed, left](QString *login, QString *password) {
            ++asked;
            *proposed << *login;
            if (left->isEmpty())
                return false;
            *login = left->first().first;
            *password = left->takeFirst().second;
            return true;
        });
        return proposed;
    }
    // The results of the download series, in order.
    static QList<ECanResult> results(const QSignalSpy &spy)
    {
        QList<ECanResult> r;
        for (const QList<QVariant> &args : spy)
            r << ECanResult(args.at(0).toInt());
        return r;
    }
    // The last position in the status record of a text that satisfies `match` (-1: none).
    int lastStatus(const std::function<bool(const QString &)> &match) const
    {
        for (int i = status->size() - 1; i >= 0; --i) {
            if (match(status->at(i)))
                return i;
        }
        return -1;
    }
};

} // namespace

class TestCanUpdateFlow : public QObject
{
    Q_OBJECT

private slots:
    void notConnectedDoesNothing();
    void wholeUpdate_data();
    void wholeUpdate();
    void refusedFiveTimes();
    void failedMidFileThenSucceeds();
    void cancelSendsNothing();
    void disconnectionSendsNothing();
    void anotherProcessorGetsNothing();
    void stallFails();
    void trackersPercentShown();
    void accountKeptTogether();
    void refusedAccountAsksAgain_data();
    void refusedAccountAsksAgain();
    void oversizedFileOnce();
    void refusedUploadSaysSo();
    void rebuildShowsTheLastInformation();
    void languageSwitchShowsTheLastInformation();
    void accountDialog();
};

void TestCanUpdateFlow::notConnectedDoesNothing()
{
    SimCanUpdateServer server;
    TestConfigFile config(iniFor(server.start()));
    TestWindow w = TestWindow::make();
    const QString before = statusText(w.get());
    w->canUpdateFlow()->setAccountPrompt([](QString *, QString *) { return true; });
    w->update_can_fw();
    QTest::qWait(100);
    QVERIFY(!w->canUpdateFlow()->downloading());
    QCOMPARE(statusText(w.get()), before);
    QCOMPARE(server.connections(), 0);
}

void TestCanUpdateFlow::wholeUpdate_data()
{
    QTest::addColumn<bool>("relay");
    QTest::newRow("pseudo-terminal") << false;
    QTest::newRow("relay") << true;
}

void TestCanUpdateFlow::wholeUpdate()
{
    QFETCH(bool, relay);
    Bench b(SimCanFlashing::EMode::Normal, relay);
    QFile configFile(b.config->path());
    QVERIFY(configFile.open(QIODevice::ReadOnly));
    const QByteArray configBefore = configFile.readAll();
    LogCapture log;
    QVERIFY(b.connect());
    b.press();
    b.press(); // a second press does nothing
    QVERIFY(b.flow()->downloading());
    QVERIFY(b.flow()->progressDialog() && b.flow()->progressDialog()->isVisible());
    QVERIFY(!b.flow()->progressDialog()->windowTitle().isEmpty());
    QCOMPARE(b.flow()->progressDialog()->windowTitle(), CanUpdateTexts::progressTitle());
    QTRY_VERIFY_WITH_TIMEOUT(b.status->contains(QStringLiteral("Обновление ПО CAN-процессора загружено")), kTimeoutMs);
    QCOMPARE(b.asked, 1);
    QCOMPARE(b.keyRequests(), 1);
    // The tracker gets the MAC, the header and the file, byte for byte.
    QTRY_COMPARE_WITH_TIMEOUT(b.canpro().size(), b.expectedPayload().size(), kTimeoutMs);
    QCOMPARE(b.canpro(), b.expectedPayload());
    // The flashing is followed to 100, then one more read shows the new version.
    QTRY_VERIFY_WITH_TIMEOUT(b.status->contains(QStringLiteral("ПО CAN-процессора обновлено")), kTimeoutMs);
    QVERIFY(b.label()->text().contains(QLatin1String(": 100\n")));
    QTRY_VERIFY_WITH_TIMEOUT(b.label()->text().contains(QLatin1String("X027-1c-1e")), kTimeoutMs);
    QVERIFY(!b.flow()->progress().active());
    // The end is said last: after the texts of the read that shows the new version, and it stays
    // on the "CAN" tab while the state polling takes the status bar.
    const QString updated = CanUpdateTexts::updated();
    const int end = b.lastStatus([&updated](const QString &t) { return t == updated; });
    const int canRead =
        b.lastStatus([](const QString &t) { return t.startsWith(QStringLiteral("Чтение параметра CAN")); });
    QVERIFY(canRead >= 0);
    QVERIFY2(end > canRead, qPrintable(b.status->join(QLatin1Char('|'))));
    QVERIFY(b.label()->text().endsWith(updated + QLatin1Char('\n')));
    QTest::qWait(1500);
    QVERIFY(b.label()->text().endsWith(updated + QLatin1Char('\n')));
    QVERIFY(b.label()->text().contains(QLatin1String("X027-1c-1e")));
    QTRY_COMPARE_WITH_TIMEOUT(b.w->progressBar()->value(), 0, kTimeoutMs);
    // Nothing of the account, the key, the session or the cookie in the log; the configuration as it was.
    const QString all = log.lines().join(QLatin1Char('\n'));
    QVERIFY(!all.contains(kPassword));
    QVERIFY(!all.contains(QLatin1String("login=demo")));
    QVERIFY(!all.contains(QLatin1String("sid=")));
    configFile.close();
    QVERIFY(configFile.open(QIODevice::ReadOnly));
    QCOMPARE(configFile.readAll(), configBefore);
}

void TestCanUpdateFlow::refusedFiveTimes()
{
    Bench b;
    b.server.setFault(SimCanFault::Refuse);
    QVERIFY(b.connect());
    b.press();
    QTRY_VERIFY_WITH_TIMEOUT(!b.flow()->downloading(), kTimeoutMs);
    // The flow's report (the worker's state polls go on showing their own status after it).
    QVERIFY(b.status->contains(QStringLiteral("Ошибка подключения к серверу CAN-LOG")));
    QCOMPARE(b.server.connections(), 5);
    QTest::qWait(200);
    QVERIFY(b.canpro().isEmpty());
}

void TestCanUpdateFlow::failedMidFileThenSucceeds()
{
    Bench b;
    b.server.setFault(SimCanFault::CloseMidBody, QByteArray(), 1);
    QVERIFY(b.connect());
    b.press();
    QTRY_VERIFY_WITH_TIMEOUT(b.status->contains(QStringLiteral("Обновление ПО CAN-процессора загружено")), kTimeoutMs);
    QCOMPARE(b.keyRequests(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(b.canpro().size(), b.expectedPayload().size(), kTimeoutMs);
    QCOMPARE(b.canpro(), b.expectedPayload());
}

void TestCanUpdateFlow::cancelSendsNothing()
{
    Bench b;
    b.server.setFault(SimCanFault::Stall);
    QVERIFY(b.connect());
    b.press();
    QTRY_VERIFY_WITH_TIMEOUT(b.server.filesSent() == 0 && b.server.requests().size() == 4, kTimeoutMs);
    b.flow()->progressDialog()->findChild<QPushButton *>()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!b.flow()->downloading(), 2000);
    QVERIFY(b.status->contains(QStringLiteral("Обновление ПО CAN-процессора отменено")));
    QTest::qWait(300);
    QVERIFY(b.canpro().isEmpty());
    QVERIFY(!b.flow()->progress().active());
}

void TestCanUpdateFlow::disconnectionSendsNothing()
{
    Bench b;
    b.server.setFault(SimCanFault::Stall);
    QVERIFY(b.connect());
    b.press();
    QTRY_VERIFY_WITH_TIMEOUT(b.server.requests().size() == 4, kTimeoutMs);
    child<QPushButton>(b.w.get(), "ConnectToDevice")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!b.w->isDeviceConnected(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!b.flow()->downloading(), 2000);
    QTest::qWait(300);
    QVERIFY(b.canpro().isEmpty());
}

// The tracker now reports another CAN processor (another device id) while the file is on its way.
void TestCanUpdateFlow::anotherProcessorGetsNothing()
{
    Bench b;
    QVERIFY(b.connect());
    b.press();
    // The stand-in answers only when this thread's event loop runs again: the report comes first.
    QVERIFY(b.server.requests().isEmpty());
    TCan_boot_inf other;
    for (int i = 0; i < 23; ++i)
        other.bytes[size_t(i)] = uint8_t(0x20 + i);
    b.w->if_can_info(other);
    QTRY_VERIFY_WITH_TIMEOUT(!b.flow()->downloading(), kTimeoutMs);
    QCOMPARE(b.server.filesSent(), 1);
    QVERIFY(b.status->contains(QStringLiteral("Трекер отключен или заменен: обновление CAN-процессора не передано")));
    QTest::qWait(300);
    QVERIFY(b.canpro().isEmpty());
}

void TestCanUpdateFlow::stallFails()
{
    Bench b(SimCanFlashing::EMode::Stall);
    QVERIFY(b.connect());
    b.press();
    QTRY_COMPARE_WITH_TIMEOUT(b.canpro().size(), b.expectedPayload().size(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.label()->text().contains(QLatin1String(": 40\n")), kTimeoutMs);
    QVERIFY(b.flow()->progress().active());
}

// A processor that flashed before the first read: the label shows the tracker's 100 at once, and the
// new firmware in the boot information ends the update.
void TestCanUpdateFlow::trackersPercentShown()
{
    Bench b(SimCanFlashing::EMode::Instant);
    QVERIFY(b.connect());
    QSignalSpy finished(b.flow(), &CanUpdateFlow::downloadFinished);
    b.press();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.canpro().size(), b.expectedPayload().size(), kTimeoutMs);
    // The first read after the upload already shows 100 (the window's own figure stayed at 0).
    QTRY_VERIFY_WITH_TIMEOUT(b.label()->text().contains(QLatin1String(": 100\n")), 5000);
    QCOMPARE(b.flow()->progress().shown(), 100);
    QTRY_VERIFY_WITH_TIMEOUT(b.status->contains(CanUpdateTexts::updated()), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(b.label()->text().contains(QLatin1String("X027-1c-1e")), 5000);
    QVERIFY(b.label()->text().contains(QLatin1String(": 100\n")));
    QVERIFY(!b.status->contains(CanUpdateTexts::stalled()));
}

// A login typed in the dialog goes with its password to every later update of the session.
void TestCanUpdateFlow::accountKeptTogether()
{
    Bench b;
    b.server.setAccount("other", kPassword.toUtf8());
    b.server.setFault(SimCanFault::ListAnswer, "27;28;30\n"); // no update: the flashing is not followed
    const std::shared_ptr<QStringList> proposed = b.answerAccounts({{QStringLiteral("other"), kPassword}});
    QSignalSpy finished(b.flow(), &CanUpdateFlow::downloadFinished);
    QVERIFY(b.connect());
    b.press();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kTimeoutMs);
    b.press();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, kTimeoutMs);
    QCOMPARE(Bench::results(finished), (QList<ECanResult>{ECanResult::NoUpdates, ECanResult::NoUpdates}));
    QCOMPARE(b.asked, 1);
    QCOMPARE(*proposed, QStringList{QStringLiteral("demo")});
    QCOMPARE(b.keyRequestsOf("other"), 2);
    QCOMPARE(b.keyRequests(), 2);
}

void TestCanUpdateFlow::refusedAccountAsksAgain_data()
{
    using Account = QPair<QString, QString>;
    QTest::addColumn<QList<Account>>("answers");
    QTest::addColumn<QByteArray>("refusedAnswer"); // the stand-in answers this one 403 once
    QTest::addColumn<QString>("proposedAgain");
    const Account right{QStringLiteral("demo"), kPassword};
    QTest::addRow("unknown login, refused at the key")
        << QList<Account>{{QStringLiteral("nobody"), kPassword}, right} << QByteArray() << QStringLiteral("nobody");
    QTest::addRow("wrong password, refused at the login")
        << QList<Account>{{QStringLiteral("demo"), QStringLiteral("wrong")}, right} << QByteArray()
        << QStringLiteral("demo");
    QTest::addRow("403 to the list") << QList<Account>{right, right} << QByteArray("list") << QStringLiteral("demo");
    QTest::addRow("403 to the file") << QList<Account>{right, right} << QByteArray("file") << QStringLiteral("demo");
}

// A refusal (401 or 403 to any request) is an authorization error: no retry, the password is
// forgotten and the account is asked for again at once, the refused login proposed.
void TestCanUpdateFlow::refusedAccountAsksAgain()
{
    using Account = QPair<QString, QString>;
    QFETCH(QList<Account>, answers);
    QFETCH(QByteArray, refusedAnswer);
    QFETCH(QString, proposedAgain);
    Bench b;
    if (!refusedAnswer.isEmpty())
        b.server.setFault(SimCanFault::Forbidden, refusedAnswer, 1);
    const std::shared_ptr<QStringList> proposed = b.answerAccounts(answers);
    QSignalSpy finished(b.flow(), &CanUpdateFlow::downloadFinished);
    QVERIFY(b.connect());
    b.press();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, kTimeoutMs);
    QCOMPARE(Bench::results(finished),
             (QList<ECanResult>{ECanResult::AuthorizationFailed, ECanResult::Downloaded}));
    QCOMPARE(b.asked, 2);
    QCOMPARE(*proposed, (QStringList{QStringLiteral("demo"), proposedAgain}));
    QCOMPARE(b.keyRequests(), 2);
    QCOMPARE(b.server.connections(), 2);
    QVERIFY(b.status->contains(CanUpdateTexts::result(ECanResult::AuthorizationFailed)));
    QVERIFY(!b.status->contains(CanUpdateTexts::result(ECanResult::ConnectionFailed)));
    // Only the file of the accepted account reaches the tracker.
    QTRY_COMPARE_WITH_TIMEOUT(b.canpro().size(), b.expectedPayload().size(), kTimeoutMs);
    QCOMPARE(b.canpro(), b.expectedPayload());
}

// A file over the limit is fetched once and named as such; nothing reaches the tracker.
void TestCanUpdateFlow::oversizedFileOnce()
{
    Bench b;
    b.server.setFault(SimCanFault::FileSize, QByteArray::number(1024 * 1024 + 1));
    QSignalSpy finished(b.flow(), &CanUpdateFlow::downloadFinished);
    QVERIFY(b.connect());
    b.press();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kTimeoutMs);
    QCOMPARE(Bench::results(finished), QList<ECanResult>{ECanResult::FileTooLarge});
    QCOMPARE(b.keyRequests(), 1);
    QCOMPARE(b.server.connections(), 1);
    QVERIFY(b.status->contains(CanUpdateTexts::result(ECanResult::FileTooLarge)));
    QVERIFY(b.label()->text().endsWith(CanUpdateTexts::result(ECanResult::FileTooLarge) + QLatin1Char('\n')));
    QTest::qWait(300);
    QVERIFY(b.canpro().isEmpty());
}

// The tracker refuses the file: the flashing is not followed, and the "CAN" tab keeps saying so.
void TestCanUpdateFlow::refusedUploadSaysSo()
{
    Bench b;
    QVERIFY(b.connect());
    b.serial.tracker->faults().set(SimFault::RejectChunk, 1, 0, 2);
    QSignalSpy finished(b.flow(), &CanUpdateFlow::downloadFinished);
    b.press();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kTimeoutMs);
    QCOMPARE(Bench::results(finished), QList<ECanResult>{ECanResult::Downloaded});
    QTRY_VERIFY_WITH_TIMEOUT(!b.flow()->progress().active(), kTimeoutMs);
    QVERIFY(b.label()->text().endsWith(CanUpdateTexts::uploadFailed() + QLatin1Char('\n')));
    QVERIFY(b.canpro().isEmpty());
    QVERIFY(!b.status->contains(CanUpdateTexts::updated()));
}

void TestCanUpdateFlow::rebuildShowsTheLastInformation()
{
    Bench b;
    QVERIFY(b.connect());
    const QString shown = b.label()->text();
    setLanguage(b.w.get(), 1);
    setLanguage(b.w.get(), 0);
    QTRY_VERIFY(b.label());
    QCOMPARE(b.label()->text(), shown);
}

void TestCanUpdateFlow::languageSwitchShowsTheLastInformation()
{
    Bench b;
    QVERIFY(b.connect());
    const QString russian = b.label()->text();
    const QString version = russian.section(QLatin1String("X0"), 1).section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(!version.isEmpty(), qPrintable(russian));
    // The rebuilt tab shows the same information in the new language at once, before any other read.
    struct TShown {
        int language;
        QString text;
    };
    const TShown rows[] = {
        {1, QStringLiteral("CAN mcu information:\nMCU version: X0") + version + QLatin1Char('\n')},
        {0, russian},
        {1, QStringLiteral("CAN mcu information:\nMCU version: X0") + version + QLatin1Char('\n')},
    };
    for (const TShown &row : rows) {
        setLanguage(b.w.get(), row.language);
        QVERIFY(b.label());
        QVERIFY2(b.label()->text().startsWith(row.text), qPrintable(b.label()->text()));
        QVERIFY(!b.label()->text().contains(row.language == 1 ? QStringLiteral("Информация") : QStringLiteral("CAN mcu")));
    }
}

void TestCanUpdateFlow::accountDialog()
{
    login_password_dialog dialog(QStringLiteral("demo"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Авторизация"));
    QCOMPARE(dialog.loginEdit()->text(), QStringLiteral("demo"));
    QCOMPARE(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
    QStringList captions;
    for (QLabel *l : dialog.findChildren<QLabel *>())
        captions << Accelerators::plainText(l->text());
    QCOMPARE(captions, (QStringList{"Логин", "Пароль"}));
    QTest::keyClicks(dialog.passwordEdit(), QStringLiteral("pw"));
    QTest::keyClicks(dialog.loginEdit(), QStringLiteral("-2"));
    QCOMPARE(dialog.login(), QStringLiteral("demo-2"));
    QCOMPARE(dialog.password(), QStringLiteral("pw"));
    QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(Accelerators::plainText(buttons.at(0)->text()), QStringLiteral("Ok"));
    QCOMPARE(Accelerators::plainText(buttons.at(1)->text()), QStringLiteral("Отмена"));
    buttons.at(0)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.size(), dialog.minimumSize());
    QCOMPARE(dialog.size(), dialog.maximumSize());
}

QTEST_MAIN(TestCanUpdateFlow)
#include "TestCanUpdateFlow.moc"
