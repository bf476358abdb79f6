// The state views in the window with the real worker against the simulated tracker: what a press
// sends and what the status bar says, buttons that follow the connection, a repaint at
// disconnection, and nothing shown of another tracker.
#include "TestConfigFile.h"
#include "TestWindow.h"
#include "WindowLink.h"

#include "../state/StateViewFixture.h"

#include "app/DevicePages.h"
#include "app/MainWindow.h"
#include "pages/PageEvents.h"
#include "tools/sim/SimStateValues.h"
#include "worker/usb_handler.h"

#include <QCommandLinkButton>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

constexpr int kTimeoutMs = 20000;
const QString kPin = QStringLiteral("1234");
const QByteArray kConfig = "[device]\ndefault_pin=1234\n";

// The requests other than state reads, as the tracker received them: "command C (request id) N
// bytes" and "write ID=value-in-hex (request id)", in order.
QStringList sentTo(SimTracker *tracker)
{
    QStringList sent;
    QList<SimTracker::Write> writes = tracker->writes();
    QList<SimTracker::Command> commands = tracker->commands();
    for (const QByteArray &f : tracker->received()) {
        if (frameType(f) != Frame::Request || f.size() < 12 || quint8(f.at(7)) == 3)
            continue;
        if (quint8(f.at(7)) == 2 && !writes.isEmpty()) {
            const SimTracker::Write w = writes.takeFirst();
            sent << QStringLiteral("write %1=%2 (%3)").arg(w.id).arg(QString::fromLatin1(w.value.toHex())).arg(w.requestId);
        } else if (!commands.isEmpty()) {
            const SimTracker::Command c = commands.takeFirst();
            sent << QStringLiteral("command %1 (%2) %3 bytes").arg(c.code).arg(c.requestId).arg(f.size());
        }
    }
    return sent;
}

// Waits until the tracker has had no read for a while.
void waitQuiet(SimTracker *tracker)
{
    int reads = -1;
    while (reads != tracker->reads().size()) {
        reads = tracker->reads().size();
        QTest::qWait(250);
    }
}

QTreeView *stateView(MainWindow *w, const QString &page)
{
    QWidget *tab = w->findChild<QWidget *>(page);
    return tab ? tab->findChild<QTreeView *>() : nullptr;
}

QList<QPushButton *> stateButtons(MainWindow *w)
{
    return child<QTabWidget>(w, "sysStateTabs")->findChildren<QPushButton *>();
}

} // namespace

class TestStateViewsLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("zarvo.*.debug=false")); }
    void pressReachesTheTracker_data();
    void pressReachesTheTracker();
    void buttonsFollowTheConnection();
    void disconnectRepaintsTheShownView();
    void anotherTrackersValuesAreNotShown();
};

void TestStateViewsLink::pressReachesTheTracker_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("refused");   // a command code the tracker refuses, 0 none
    QTest::addColumn<int>("answer");    // the answer to the question first asked: -1 none asked
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("zeroed"); // a row whose value shows 0 afterwards
    const QString photo = QStringLiteral("command 8 (1) 13 bytes");
    QTest::addRow("photo") << 0 << "System" << "Управление фотокамерой:" << "Сделать фото" << 0 << -1
                           << QStringList{photo} << "Отправлена команда \"Сделать фото\"" << "";
    QTest::addRow("photo en") << 1 << "System" << "Camera commands:" << "Make photo" << 0 << -1
                              << QStringList{photo} << "Make photo command sent" << "";
    QTest::addRow("horn refused") << 0 << "System" << "Управление по CAN-шине:" << "Клаксон" << 13 << -1
                                  << QStringList{"command 13 (1) 13 bytes"} << "Ошибка выполнения команды \"Клаксон\""
                                  << "";
    QTest::addRow("horn refused en") << 1 << "System" << "CAN commands:" << "Клаксон" << 13 << -1
                                     << QStringList{"command 13 (1) 13 bytes"}
                                     << "Ошибка выполнения команды \"Клаксон\"" << "";
    QTest::addRow("windows 29 s") << 0 << "System" << "Управление по CAN-шине:" << "Закрытие окон 29 секунд" << 0
                                  << -1 << QStringList{"command 27 (1) 13 bytes"} << "" << "";
    QTest::addRow("restart confirmed") << 0 << "System" << "Управление блоком:" << "Рестарт блока" << 0 << 1
                                       << QStringList{"command 1 (1) 13 bytes"}
                                       << "Отправлена команда на перезагрузку устройства - устройство отключено" << "";
    QTest::addRow("restart declined") << 0 << "System" << "Управление блоком:" << "Рестарт блока" << 0 << 0
                                      << QStringList() << "" << "";
    QTest::addRow("traffic 3") << 0 << "Network" << "Трафик сервер 3:" << "Сбросить" << 0 << -1
                               << QStringList{"write 2010=00000000 (0)", "write 2014=00000000 (0)"} << "" << "";
    QTest::addRow("odometer") << 0 << "Navigation" << "Одометр GPS:" << "Сбросить" << 0 << -1
                              << QStringList{"write 113=00000000 (0)"} << "" << "Одометр GPS:";
    QTest::addRow("output 2 on") << 0 << "IO" << "Цифровой выход 2:  " << "Вкл." << 0 << -1
                                 << QStringList{"write 1062=01 (0)"} << "" << "";
    QTest::addRow("extension output 15 off") << 0 << "ExtensionUnitTab" << "Цифровой выход 15:  " << "Выкл." << 0
                                             << -1 << QStringList{"write 1355=00 (0)"} << "" << "";
}

// Each press, made after two language switches, sets the interrupt request and sends exactly its
// frames; the status bar says what came of it.
void TestStateViewsLink::pressReachesTheTracker()
{
    QFETCH(int, language);
    QFETCH(QString, page);
    QFETCH(QString, row);
    QFETCH(QString, button);
    QFETCH(int, refused);
    QFETCH(int, answer);
    QFETCH(QStringList, sent);
    QFETCH(QString, status);
    QFETCH(QString, zeroed);

    TestConfigFile config(kConfig);
    SerialTracker serial(36, QStringLiteral("RX-40"), kPin);
    QVERIFY(!serial.path.isEmpty());
    SimStateValues::install(serial.tracker);
    TestWindow w = TestWindow::make();
    w->show();
    auto statuses = recordStatus(w.get());
    connectSerial(w.get(), serial.path);
    QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(w->deviceTypeCode()), 36, kTimeoutMs);

    // The button's tab is shown (and its group read once, for a value to watch); then the polling
    // stops, so that nothing but the press takes the interrupt request.
    auto *tabs = child<QTabWidget>(w.get(), "sysStateTabs");
    tabs->setCurrentWidget(w->findChild<QWidget *>(page));
    if (!zeroed.isEmpty()) {
        // The counter's value has arrived in this connection (a refresh alone may come from a read
        // that a tab change cut short).
        QTreeView *shown = stateView(w.get(), page);
        QTRY_VERIFY_WITH_TIMEOUT(findRow(shownRows(shown), zeroed)
                                     && findRow(shownRows(shown), zeroed)->value() != QStringLiteral("---"),
                                 kTimeoutMs);
    }
    w->worker()->on_stop_update_state();
    setLanguage(w.get(), 1);
    setLanguage(w.get(), 0);
    if (language == 1)
        setLanguage(w.get(), 1);
    QCOMPARE(tabs->currentWidget()->objectName(), page);
    waitQuiet(serial.tracker);
    serial.tracker->clearRecord();
    if (refused)
        serial.tracker->faults().set(SimFault::RefuseCommand, -1, 0, refused);
    if (answer >= 0)
        w.prompts->questionAnswers = {answer == 1};

    QTreeView *view = stateView(w.get(), page);
    QPushButton *b = buttonOf(view, row, button);
    QVERIFY2(b, qPrintable(row + QStringLiteral(" / ") + button));
    QVERIFY(b->isEnabled());
    w->worker()->reset_irq();
    b->click();
    QCOMPARE(w->worker()->interruptRequested(), answer != 0);
    if (answer >= 0) {
        QCOMPARE(w.prompts->count(QStringLiteral("question")), 1);
        QCOMPARE(w.prompts->boxes.last().title, QStringLiteral("Подтверждение"));
        QCOMPARE(w.prompts->boxes.last().text, QStringLiteral("Выполнить команду \"%1\"?").arg(button));
    }
    if (!sent.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(sentTo(serial.tracker), sent, kTimeoutMs);
    QTest::qWait(300);
    QCOMPARE(sentTo(serial.tracker), sent);
    if (!status.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(statuses->contains(status), kTimeoutMs);
    if (!zeroed.isEmpty())
        QTRY_COMPARE(findRow(shownRows(view), zeroed)->value(), QStringLiteral("0"));
    // Only the restart ends the connection.
    const bool restarted = sent.contains(QStringLiteral("command 1 (1) 13 bytes"));
    QTRY_COMPARE_WITH_TIMEOUT(w->isDeviceConnected(), !restarted, kTimeoutMs);
}

// Offline every button of the state views is disabled; connected, enabled; and disabled again
// once the tracker goes away.
void TestStateViewsLink::buttonsFollowTheConnection()
{
    TestConfigFile config(kConfig);
    SerialTracker serial(36, QStringLiteral("RX-40"), kPin);
    TestWindow w = TestWindow::make();
    w->pages()->buildAll(); // the buttons of the views not shown yet
    const QList<QPushButton *> offline = stateButtons(w.get());
    QVERIFY(offline.size() > 60);
    for (QPushButton *b : offline)
        QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
    connectSerial(w.get(), serial.path);
    QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(w->deviceTypeCode()), 36, kTimeoutMs);
    for (QPushButton *b : stateButtons(w.get()))
        QVERIFY2(b->isEnabled(), qPrintable(b->text()));
    child<QCommandLinkButton>(w.get(), "ConnectToDevice")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w->isDeviceConnected(), kTimeoutMs);
    for (QPushButton *b : stateButtons(w.get()))
        QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
}

// When the tracker goes away the shown view is repainted at once with its placeholders, though no
// state update follows.
void TestStateViewsLink::disconnectRepaintsTheShownView()
{
    TestConfigFile config(kConfig);
    SerialTracker serial(36, QStringLiteral("RX-40"), kPin);
    SimStateValues::install(serial.tracker);
    TestWindow w = TestWindow::make();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    connectSerial(w.get(), serial.path);
    QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kTimeoutMs);
    auto *view = child<QTreeView>(w.get(), "StateSysView");
    QTRY_COMPARE_WITH_TIMEOUT(findRow(shownRows(view), "IMEI:")->value(), QStringLiteral("860000000000017"), kTimeoutMs);
    QTest::qWait(200);
    PaintCounter paints;
    view->viewport()->installEventFilter(&paints);
    QSignalSpy refreshed(w->pageEvents(), &PageEvents::stateRefreshed);
    child<QCommandLinkButton>(w.get(), "ConnectToDevice")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w->isDeviceConnected(), kTimeoutMs);
    const int updates = refreshed.count();
    QTRY_VERIFY(paints.paints > 0);
    QTest::qWait(300);
    QCOMPARE(refreshed.count(), updates);
    QCOMPARE(findRow(shownRows(view), "IMEI:")->value(), QStringLiteral("---"));
    QCOMPARE(findRow(shownRows(view), "Сервер 1")->value(), QStringLiteral("---"));
}

// Tracker B does not answer the uptime: after tracker A's, its cell shows the placeholder, not A's
// value.
void TestStateViewsLink::anotherTrackersValuesAreNotShown()
{
    TestConfigFile config(kConfig);
    SerialTracker a(36, QStringLiteral("RX-40"), kPin, QStringLiteral("860000000000017"));
    SerialTracker b(36, QStringLiteral("RX-40"), kPin, QStringLiteral("860000000000025"));
    SimStateValues::install(a.tracker);
    SimStateValues::install(b.tracker);
    b.tracker->faults().set(SimFault::WithholdParameter, -1, 0, 9);
    TestWindow w = TestWindow::make();
    auto *view = child<QTreeView>(w.get(), "StateSysView");
    const QString uptime = QStringLiteral("Время с последней перезагрузки:");

    connectSerial(w.get(), a.path);
    QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(findRow(shownRows(view), uptime)->value().toInt() >= 3600, kTimeoutMs);
    child<QCommandLinkButton>(w.get(), "ConnectToDevice")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w->isDeviceConnected(), kTimeoutMs);

    connectSerial(w.get(), b.path);
    QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(findRow(shownRows(view), "IMEI:")->value(), QStringLiteral("860000000000025"), kTimeoutMs);
    QSignalSpy refreshed(w->pageEvents(), &PageEvents::stateRefreshed);
    QTRY_VERIFY_WITH_TIMEOUT(refreshed.count() >= 2, kTimeoutMs);
    QVERIFY(b.tracker->reads().size() > 0);
    QCOMPARE(findRow(shownRows(view), uptime)->value(), QStringLiteral("---"));
    QVERIFY(findRow(shownRows(view), "Сервер 1")->value() != QStringLiteral("---"));
}

QTEST_MAIN(TestStateViewsLink)
#include "TestStateViewsLink.moc"
