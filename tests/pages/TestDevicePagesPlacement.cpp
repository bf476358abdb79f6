// DevicePages places the pages of a device type into whatever tab widgets and views it is given:
// here a bare widget tree, with no main window and no worker.
#include "tests/common/BareWindow.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

namespace {

// Lists the object names of the pages, not the tab titles, so the comparison does not depend on
// the interface language.
QStringList tabNames(QTabWidget *tabs)
{
    QStringList names;
    for (int i = 0; i < tabs->count(); ++i)
        names.append(tabs->widget(i)->objectName());
    return names;
}

} // namespace

class TestDevicePagesPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placesThePagesOfAType_data();
    void placesThePagesOfAType();
};

void TestDevicePagesPlacement::placesThePagesOfAType_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("stateTabs");
    QTest::addColumn<QList<int>>("groups");
    QTest::addColumn<QStringList>("settingsTabs");
    const QStringList fixed = {"System", "Navigation", "IO", "Network"};
    // The groups run parallel to the state tabs: entry i is the group of tab i, so
    // RadioTagsStateArea at index 9 goes with group 12. The empty string stands for a first
    // settings page without an object name.
    QTest::addRow("36") << 36
                        << fixed + QStringList{"CanNumericTab", "CanDashboardTab", "CanGuardTab", "CanSpecialTab",
                                               "ExtensionUnitTab", "RadioTagsStateArea"}
                        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 10, 12}
                        << QStringList{"", "CanSettingsTab", "RadioTagsSettingsArea"};
    // Without CAN tabs the groups go straight from 3 to 10.
    QTest::addRow("37") << 37 << fixed + QStringList{"ExtensionUnitTab", "RadioTagsStateArea"}
                        << QList<int>{0, 1, 2, 3, 10, 12} << QStringList{"", "RadioTagsSettingsArea"};
}

void TestDevicePagesPlacement::placesThePagesOfAType()
{
    QFETCH(int, code);
    QFETCH(QStringList, stateTabs);
    QFETCH(QList<int>, groups);
    QFETCH(QStringList, settingsTabs);
    BareWindow w;
    DevicePages pages(w.views, &w.events, &w.connected);
    // Built twice, with another type between: nothing of the earlier assemblies stays.
    for (int other : {50, 37, code}) {
        pages.build(uint8_t(other), 0);
        // Objects passed to deleteLater() go only when their event is delivered, and no event loop
        // runs here, so it is flushed by hand after each build.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Repeats the type just built, so a rebuild without a change of type has to replace the old
    // pages too.
    pages.build(uint8_t(code), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(tabNames(w.views.stateTabs), stateTabs);
    QCOMPARE(tabNames(w.views.settingsTabs), settingsTabs);
    for (int i = 0; i < w.views.stateTabs->count(); ++i) {
        int group = -1;
        QVERIFY(pages.stateGroupOf(w.views.stateTabs->widget(i), &group));
        QCOMPARE(group, groups[i]);
    }
    // Both data rows must keep the radio tags page as the last state tab.
    QCOMPARE(pages.radioTagsPage(), w.views.stateTabs->widget(stateTabs.size() - 1));
    // Every fixed view shows a model of this assembly.
    for (QTreeView *view : {w.views.system, w.views.network, w.views.track, w.views.scenarios})
        QCOMPARE(view->model()->parent(), pages.modelOwner());
    // Four builds have run by now, so a count of one shows that the owners of the first three are
    // gone.
    QCOMPARE(w.window.findChildren<QObject *>(QStringLiteral("pageModelOwner")).size(), 1);
    QCOMPARE(w.window.findChildren<QWidget *>(QStringLiteral("pageWidgetOwner")).size(), 1);
    QCOMPARE(w.views.transmissionArea->findChildren<QWidget *>(QStringLiteral("TranslationPage")).size(), 1);
}

// Real widgets are created, which requires a QApplication.
QTEST_MAIN(TestDevicePagesPlacement)
#include "TestDevicePagesPlacement.moc"
