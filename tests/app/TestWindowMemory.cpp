// What the window remembers between runs (in the test's own configuration folder): the language,
// the geometry (always inside the available screen), the section and the tab of each section, and
// the serial port chosen last; not the device type.
#include "FakePrompts.h"
#include "TestWindow.h"

#include "app/Accelerators.h"
#include "app/MainWindow.h"
#include "app/WindowMemory.h"
#include "app/connection_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// The window is closed the way a user closes it, then deleted.
void closeWindow(TestWindow &w)
{
    QVERIFY(w->close());
    w.window.reset();
}

QList<UsbPortFilter::Port> trackerPorts(const QStringList &names)
{
    QList<UsbPortFilter::Port> ports;
    for (const QString &name : names) {
        UsbPortFilter::Port p;
        p.name = name;
        p.hasIds = true;
        p.vendor = 0x0483;
        p.product = 0x5740;
        ports.append(p);
    }
    return ports;
}

} // namespace

class TestWindowMemory : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each case starts from a first run.
        QFile::remove(WindowMemory::standardPath());
    }

    void firstRunIsTheUsualStart()
    {
        TestWindow w = TestWindow::make();
        QCOMPARE(int(w->language()), 0);
        QCOMPARE(child<QStackedWidget>(w.get(), "stackedWidget")->currentIndex(), 0);
        QCOMPARE(child<QTabWidget>(w.get(), "sysStateTabs")->currentIndex(), 0);
        QCOMPARE(child<QTabWidget>(w.get(), "sysSettingsTabs")->currentIndex(),
                 child<QTabWidget>(w.get(), "sysSettingsTabs")->indexOf(child<QWidget>(w.get(), "Geozones")));
    }

    // The language comes back, and with it every text; the device type does not.
    void restoresLanguage()
    {
        TestWindow first = TestWindow::make();
        setLanguage(first.get(), 1);
        auto *devtype = child<QComboBox>(first.get(), "DevtypeCombo");
        devtype->setCurrentIndex(devtype->findData(50));
        QCOMPARE(int(first->deviceTypeCode()), 50);
        closeWindow(first);
        QVERIFY(QFile::exists(WindowMemory::standardPath()));

        TestWindow second = TestWindow::make();
        QCoreApplication::sendPostedEvents(second.get(), QEvent::LanguageChange);
        QCOMPARE(int(second->language()), 1);
        QCOMPARE(child<QComboBox>(second.get(), "LanguageCombo")->currentData().toInt(), 1);
        QCOMPARE(Accelerators::plainText(child<QAbstractButton>(second.get(), "ConnectToDevice")->text()),
                 QStringLiteral("Connect"));
        QCOMPARE(Accelerators::plainText(child<QAbstractButton>(second.get(), "SystemSettings")->text()),
                 QStringLiteral("Settings"));
        QCOMPARE(statusText(second.get()), QStringLiteral("No connection"));
        // Pages built in it at once: the dynamic tabs read English.
        auto *stateTabs = child<QTabWidget>(second.get(), "sysStateTabs");
        QCOMPARE(Accelerators::plainText(stateTabs->tabText(4)), QStringLiteral("CAN numeric"));
        QCOMPARE(int(second->deviceTypeCode()), 36);
        QCOMPARE(child<QComboBox>(second.get(), "DevtypeCombo")->currentData().toInt(), 36);

        // Back to Russian, and so it stays.
        setLanguage(second.get(), 0);
        closeWindow(second);
        TestWindow third = TestWindow::make();
        QCOMPARE(int(third->language()), 0);
        QCOMPARE(Accelerators::plainText(child<QAbstractButton>(third.get(), "ConnectToDevice")->text()),
                 QStringLiteral("Соединиться"));
    }

    // The size and place come back, always inside the available screen. (The test screen, 800 x 600,
    // is narrower than the window can be: its width stays at the least its contents need.)
    void restoresGeometry_data()
    {
        QTest::addColumn<QRect>("left");
        QTest::addColumn<int>("height");
        QTest::addRow("on the screen") << QRect(60, 50, 640, 420) << 420;
        QTest::addRow("off the screen") << QRect(5000, 4000, 640, 430) << 430;
        QTest::addRow("left of and above the screen") << QRect(-3000, -2000, 500, 400) << 400;
        QTest::addRow("larger than the screen") << QRect(0, 0, 3000, 2000) << 600 - 40; // room for a frame
    }

    void restoresGeometry()
    {
        QFETCH(QRect, left);
        QFETCH(int, height);
        TestWindow first = TestWindow::make();
        first->show();
        QVERIFY(QTest::qWaitForWindowExposed(first.get()));
        first->setGeometry(left);
        QCoreApplication::processEvents();
        closeWindow(first);

        TestWindow second = TestWindow::make();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect at = second->geometry();
        const QString shown =
            QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
        QCOMPARE(at.height(), height);
        QVERIFY2(available.contains(at.topLeft()), qPrintable(shown));
        QVERIFY2(at.bottom() < available.bottom(), qPrintable(shown));
        QVERIFY2(at.right() <= available.right() || at.width() == second->minimumSizeHint().width(),
                 qPrintable(shown));
        second->show();
        QVERIFY(QTest::qWaitForWindowExposed(second.get()));
        QVERIFY(available.contains(second->frameGeometry().topLeft()));
    }

    // The section and the tab of each section shown when the window was closed.
    void restoresSectionAndTabs_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("stateTab");
        QTest::addColumn<QString>("settingsTab");
        QTest::addColumn<int>("page");
        QTest::addRow("settings, security tab") << "SystemSettings" << 0 << "Security" << 1;
        QTest::addRow("state, network tab") << "SystemState" << 3 << "Connection" << 0;
        QTest::addRow("state, a CAN tab") << "SystemState" << 5 << "Track" << 0;
        QTest::addRow("diagnostics") << "SystemDiag" << 2 << "Sensors" << 2;
    }

    void restoresSectionAndTabs()
    {
        QFETCH(QString, section);
        QFETCH(int, stateTab);
        QFETCH(QString, settingsTab);
        QFETCH(int, page);
        TestWindow first = TestWindow::make();
        auto settingsIndex = [&settingsTab](MainWindow *w) {
            return child<QTabWidget>(w, "sysSettingsTabs")
                ->indexOf(child<QWidget>(w, qPrintable(settingsTab)));
        };
        child<QTabWidget>(first.get(), "sysStateTabs")->setCurrentIndex(stateTab);
        child<QTabWidget>(first.get(), "sysSettingsTabs")->setCurrentIndex(settingsIndex(first.get()));
        child<QAbstractButton>(first.get(), qPrintable(section))->click();
        closeWindow(first);

        TestWindow second = TestWindow::make();
        QCOMPARE(child<QStackedWidget>(second.get(), "stackedWidget")->currentIndex(), page);
        QVERIFY(child<QAbstractButton>(second.get(), qPrintable(section))->isChecked());
        QCOMPARE(child<QTabWidget>(second.get(), "sysStateTabs")->currentIndex(), stateTab);
        QCOMPARE(child<QTabWidget>(second.get(), "sysSettingsTabs")->currentIndex(),
                 settingsIndex(second.get()));
    }

    // A remembered tab that the pages no longer have leaves the tab as it starts.
    void tabOutOfRangeIgnored()
    {
        WindowMemory memory;
        memory.setSection(0);
        memory.setTab(0, 99);
        memory.setTab(1, -5);
        TestWindow w = TestWindow::make();
        QCOMPARE(child<QTabWidget>(w.get(), "sysStateTabs")->currentIndex(), 0);
        QCOMPARE(child<QStackedWidget>(w.get(), "stackedWidget")->currentIndex(), 0);
    }

    // The serial port chosen for the last USB connection is chosen again when it is listed.
    void restoresSerialPort_data()
    {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("shown");
        QTest::addRow("listed again")
            << QStringList{"/dev/ttyACM0", "/dev/ttyACM1", "/dev/ttyACM2"} << "/dev/ttyACM1";
        QTest::addRow("gone") << QStringList{"/dev/ttyACM0", "/dev/ttyACM2"} << "/dev/ttyACM0";
    }

    void restoresSerialPort()
    {
        QFETCH(QStringList, ports);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("settings.cfg"));
        {
            connection_window first(
                nullptr,
                [] {
                    return trackerPorts({"/dev/ttyACM0", "/dev/ttyACM1", "/dev/ttyACM2"});
                },
                settings);
            QSignalSpy started(&first, &connection_window::start_connection);
            child<QComboBox>(&first, "combobox_comport")->setCurrentIndex(1);
            first.on_commandLinkButton_connect_clicked();
            QCOMPARE(started.count(), 1);
        }
        QVERIFY(QFile::exists(dir.filePath(QLatin1String(WindowMemory::kFileName))));
        connection_window second(
            nullptr, [ports] { return trackerPorts(ports); }, settings);
        QCOMPARE(child<QComboBox>(&second, "combobox_comport")->currentText(), shown);
    }

    // The file holds the window's layout and choices, nothing else.
    void nothingElseKept()
    {
        TestWindow w = TestWindow::make();
        setLanguage(w.get(), 1);
        closeWindow(w);
        const QSettings kept(WindowMemory::standardPath(), QSettings::IniFormat);
        QStringList keys = kept.allKeys();
        keys.sort();
        QCOMPARE(keys, (QStringList{"window/geometry", "window/language", "window/section", "window/state",
                                    "window/tab0", "window/tab1"}));
    }
};

QTEST_MAIN(TestWindowMemory)
#include "TestWindowMemory.moc"
