// The settings pages in the main window: assemblies for every device type in both languages,
// type and language switches and reloads that write nothing; a reload that reaches only the
// current assembly's editors; key learning without a tracker and with the simulated one.
#include "GuardedImage.h"
#include "SettingsTestKit.h"

#include "tests/app/TestConfigFile.h"
#include "tests/app/TestWindow.h"

#include "app/DevicePages.h"
#include "model/SettingsImage.h"
#include "settings/FieldText.h"
#include "tools/sim/SimTracker.h"
#include "tools/sim/Simulator.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeView>
#include <QtTest>

using namespace SettingsTestKit;

namespace
{

constexpr int kConnectTimeoutMs = 20000;

// How many listen to the settings reload of the window's pages.
struct ListenerCount : QObject {
    using QObject::receivers;
};
int reloadListeners(PageEvents *events)
{
    return (events->*(&ListenerCount::receivers))(SIGNAL(settingsReloaded()));
}

void chooseType(MainWindow *w, int code)
{
    auto *combo = child<QComboBox>(w, "DevtypeCombo");
    combo->setCurrentIndex(combo->findData(code));
}

QTreeView *securityView(MainWindow *w)
{
    return child<QTreeView>(w, "SetSecurityView");
}

// The settings views that hold editors.
QList<QTreeView *> editorViews(MainWindow *w)
{
    return {child<QTreeView>(w, "SetTrackView"), child<QTreeView>(w, "SetPowerView"), securityView(w),
            child<QTreeView>(w, "SetGeozoneView")};
}

QList<QPointer<line_edit_widget>> lineEditors(MainWindow *w)
{
    QList<QPointer<line_edit_widget>> editors;
    for (QTreeView *view : editorViews(w)) {
        for (line_edit_widget *e : view->findChildren<line_edit_widget *>())
            editors.append(e);
    }
    return editors;
}

int editorsOf(MainWindow *w)
{
    int n = 0;
    for (QTreeView *view : editorViews(w))
        n += editorCount(view);
    return n;
}

QPushButton *keyLearningButton(MainWindow *w)
{
    w->pages()->buildAll(); // the security page is filled when first shown
    return securityView(w)->findChildren<QPushButton *>().last();
}

} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLoggingCategory::setFilterRules(QStringLiteral("zarvo.*.debug=false"));
    }

    void assembliesWriteNothing_data();
    void assembliesWriteNothing();
    void switchesAndReloadsWriteNothing();
    void reloadReachesOnlyTheCurrentAssembly();
    void keyLearningWithoutTracker();
    void keyLearningWithTheSimulator();

private:
    // A default PIN, so that the window connects without asking.
    TestConfigFile m_config{"[device]\ndefault_pin=1234\n"};
};

void TestSettingsWindow::assembliesWriteNothing_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("language");
    for (const TDeviceProfileEntry &entry : device_profile_table) {
        QTest::addRow("%d ru", int(entry.code)) << int(entry.code) << 0;
        QTest::addRow("%d en", int(entry.code)) << int(entry.code) << 1;
    }
}

// The pages of every profiled type, in both languages, and a reload over them: no byte changes.
void TestSettingsWindow::assembliesWriteNothing()
{
    QFETCH(int, code);
    QFETCH(int, language);
    GuardedImage image(code);
    TestWindow w = TestWindow::make();
    setLanguage(w.get(), language);
    w->pages()->build(quint8(code), quint8(language));
    w->pages()->buildAll(); // every page, not only those on screen
    QVERIFY(editorsOf(w.get()) > 0);
    emit w->update_set_views();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// Ten type or language switches with a reload after each, through the window's own selectors.
void TestSettingsWindow::switchesAndReloadsWriteNothing()
{
    GuardedImage image(3);
    TestWindow w = TestWindow::make();
    const int steps[][2] = {{37, -1}, {-1, 1}, {40, -1}, {50, -1}, {-1, 0},
                            {45, -1}, {-1, 1}, {38, -1}, {36, -1}, {-1, 0}};
    for (const auto &step : steps) {
        if (step[0] >= 0)
            chooseType(w.get(), step[0]);
        else
            setLanguage(w.get(), step[1]);
        emit w->update_set_views();
        QCoreApplication::processEvents();
        QVERIFY2(image.unchanged(), qPrintable(image.describe()));
    }
    QCOMPARE(int(w->deviceTypeCode()), 36);
}

// A rebuild releases the previous assembly at once: its editors are gone before a reload could
// reach them, the reload reaches the new ones, and the number of listeners is that of one assembly.
void TestSettingsWindow::reloadReachesOnlyTheCurrentAssembly()
{
    GuardedImage first(1);
    TestWindow w = TestWindow::make();
    w->pages()->buildAll(); // every page, not only those on screen
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int listeners = reloadListeners(w->pageEvents());
    QVERIFY(listeners >= editorsOf(w.get()));
    const QList<QPointer<line_edit_widget>> old = lineEditors(w.get());
    QVERIFY(!old.isEmpty());

    chooseType(w.get(), 36);
    w->pages()->build(36, 0);
    w->pages()->buildAll();
    for (const auto &e : old)
        QVERIFY(!e);
    QCOMPARE(reloadListeners(w->pageEvents()), listeners);
    GuardedImage second(2);
    emit w->update_set_views();
    QVERIFY(second.unchanged());
    const QList<QPointer<line_edit_widget>> current = lineEditors(w.get());
    QCOMPARE(current.size(), old.size());
    for (const auto &e : current) {
        if (e->field().field().id == 3301)
            QCOMPARE(e->lineEdit()->text(), FieldText::toText(ELineEditMode::Float, e->field().read()));
    }
}

// "Добавить ключи" without a tracker: the critical box, and no byte changes.
void TestSettingsWindow::keyLearningWithoutTracker()
{
    TestWindow w = TestWindow::make();
    GuardedImage image;
    keyLearningButton(w.get())->click();
    QCOMPARE(w.prompts->boxes.size(), 1);
    QCOMPARE(w.prompts->boxes[0].kind, QStringLiteral("critical"));
    QCOMPARE(w.prompts->boxes[0].title, QStringLiteral("Добавление невозможно"));
    QCOMPARE(w.prompts->boxes[0].text,
             QStringLiteral("Для добавления ключей необходимо подключить устройство"));
    QVERIFY2(image.unchanged(), qPrintable(image.describe()));
}

// With the simulated tracker: the keys it learned appear in the key fields once the box is closed.
void TestSettingsWindow::keyLearningWithTheSimulator()
{
    Simulator sim;
    SimTracker *tracker = sim.addTracker(QStringLiteral("860000000000017"), 36, QStringLiteral("RX-40"),
                                         QStringLiteral("1234"));
    const QString path = sim.startSerial(tracker);
    QVERIFY(!path.isEmpty());
    const QByteArray learned[] = {QByteArray::fromHex("0102030405060708"),
                                  QByteArray::fromHex("1807f6e5d4c3b2a1")};
    for (quint16 k = 0; k < 10; ++k)
        tracker->setValue(3254, k, k < 2 ? learned[k] : QByteArray(8, '\0'));

    TestWindow w = TestWindow::make();
    w->connectionWindow()->setSerialPortName(path);
    emit w->connectionWindow()->start_connection(TDeviceToConnect::serial(path));
    QTRY_VERIFY_WITH_TIMEOUT(w->isDeviceConnected(), kConnectTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(w->deviceTypeCode()), 36, kConnectTimeoutMs);

    keyLearningButton(w.get())->click();
    QCOMPARE(w.prompts->count(QStringLiteral("information")), 1);
    QCOMPARE(w.prompts->count(QStringLiteral("critical")), 0);
    auto keyText = [&](quint16 k) {
        line_edit_widget *e = editorOf<line_edit_widget>(securityView(w.get()), 3254, k);
        return e ? e->lineEdit()->text() : QStringLiteral("<no editor>");
    };
    QTRY_COMPARE_WITH_TIMEOUT(keyText(0), QStringLiteral("0807060504030201"), kConnectTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(keyText(1), QStringLiteral("A1B2C3D4E5F60718"), kConnectTimeoutMs);
    // The slots are read one after another: the third may come a moment after the second.
    QTRY_COMPARE_WITH_TIMEOUT(keyText(2), QString(), kConnectTimeoutMs);
    const TSettingPlace slot = resolve_setting(3254, 1);
    QCOMPARE(settings_image().read(slot.offset, slot.size).toHex(), learned[1].toHex());
}

QTEST_MAIN(TestSettingsWindow)
#include "TestSettingsWindow.moc"
