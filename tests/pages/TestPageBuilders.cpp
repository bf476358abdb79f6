// Page builders work from a device profile and a page context alone: no main window, no worker.
#include "pages/PageContext.h"
#include "pages/PageEvents.h"
#include "pages/RadioTagsPolling.h"
#include "tests/common/PageAssembly.h"
#include "scenarios/ScenarioPages.h"
#include "settings/SettingsPages.h"
#include "state/StatePages.h"

#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// A profile no tracker has: every optional unit and tab.
TDeviceProfile madeUpProfile()
{
    TDeviceProfile p;
    p.servers = 2;
    p.sim_cards = 1;
    p.has_can = 1;
    p.can_numeric = p.can_dashboard = p.can_guard = p.can_special = 1;
    p.has_extension_unit = 1;
    p.has_radio_tag_scanner = 1;
    return p;
}

// A polling switch that is not there.
struct NoPolling : RadioTagsPolling {
    void SetCanBeUpdated(bool) override {}
};

using Assembly = PageAssembly;

} // namespace

class TestPageBuilders : public QObject
{
    Q_OBJECT

private slots:
    void fixedViewsGetAModelOfTheAssembly();
    void canTabsByKind_data();
    void canTabsByKind();
    void stateTabsRepaintOnRefresh();
    void settingsTabsAndTransmissionPage();
    void everythingGoesWithTheOwners();
};

// Fixed views, state and settings alike, get a new model under the model owner; the selection
// models of the model before are released.
void TestPageBuilders::fixedViewsGetAModelOfTheAssembly()
{
    Assembly a;
    QTreeView view;
    using Builder = void (*)(QTreeView *, const TDeviceProfile &, const PageContext &);
    const Builder builders[] = {build_system_view,   build_navigation_view, build_io_view,
                                build_network_view,  build_connection_page, build_track_page,
                                build_power_page,    build_security_page,   build_geozones_page,
                                build_sensors_page,  build_scenarios_page};
    int selections = -1;
    for (Builder build : builders) {
        build(&view, madeUpProfile(), a.context);
        QVERIFY(view.model());
        QCOMPARE(view.model()->parent(), &a.models);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The selection models in use stay; those of earlier models go.
        if (selections < 0)
            selections = view.findChildren<QItemSelectionModel *>().size();
        QCOMPARE(view.findChildren<QItemSelectionModel *>().size(), selections);
    }
}

void TestPageBuilders::canTabsByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("view");
    QTest::addRow("numeric") << 1 << "CanNumericTab" << "CanNumericView";
    QTest::addRow("dashboard") << 2 << "CanDashboardTab" << "CanDashboardView";
    QTest::addRow("guard") << 3 << "CanGuardTab" << "CanGuardView";
    QTest::addRow("special") << 4 << "CanSpecialTab" << "CanSpecialView";
    QTest::addRow("no kind 0") << 0 << QString() << QString();
    QTest::addRow("no kind 5") << 5 << QString() << QString();
}

void TestPageBuilders::canTabsByKind()
{
    QFETCH(int, kind);
    QFETCH(QString, page);
    QFETCH(QString, view);
    Assembly a;
    QWidget *tab = build_can_tab(kind, madeUpProfile(), a.context);
    if (page.isEmpty()) {
        QVERIFY(!tab);
        return;
    }
    QVERIFY(tab);
    QCOMPARE(tab->objectName(), page);
    QCOMPARE(tab->parent(), a.widgets.get());
    auto *tree = tab->findChild<QTreeView *>(view);
    QVERIFY(tree);
    QCOMPARE(tree->model()->parent(), &a.models);
}

// The CAN views reset and the other state tabs repaint when the window says the state was refreshed.
void TestPageBuilders::stateTabsRepaintOnRefresh()
{
    Assembly a;
    QWidget *can = build_can_tab(1, madeUpProfile(), a.context);
    QWidget *extension = build_extension_tab(madeUpProfile(), a.context);
    NoPolling stale;
    RadioTagsPolling *polling = &stale;
    QWidget *radio = build_radio_tags_tab(madeUpProfile(), a.context, &polling);
    QCOMPARE(extension->objectName(), QStringLiteral("ExtensionUnitTab"));
    QVERIFY(extension->findChild<QTreeView *>(QStringLiteral("ExtensionUnitView")));
    QCOMPARE(radio->objectName(), QStringLiteral("RadioTagsStateArea"));
    QVERIFY(qobject_cast<QScrollArea *>(radio)->widget());
    QCOMPARE(qobject_cast<QScrollArea *>(radio)->widget()->objectName(), QStringLiteral("RadioTagsStateWidget"));
    // The radio-tag widget is its own polling switch.
    QCOMPARE(dynamic_cast<QWidget *>(polling), qobject_cast<QScrollArea *>(radio)->widget());
    QVERIFY(can->findChild<QTreeView *>());
    // The CAN view, the extension view and the radio-tag widget listen to the refresh.
    QCOMPARE(a.events.listeners(SIGNAL(stateRefreshed())), 3);
}

void TestPageBuilders::settingsTabsAndTransmissionPage()
{
    Assembly a;
    QWidget *can = build_can_settings_tab(madeUpProfile(), a.context);
    QCOMPARE(can->objectName(), QStringLiteral("CanSettingsTab"));
    QWidget *radio = build_radio_tags_settings_tab(madeUpProfile(), a.context);
    QCOMPARE(radio->objectName(), QStringLiteral("RadioTagsSettingsArea"));
    QCOMPARE(qobject_cast<QScrollArea *>(radio)->widget()->objectName(), QStringLiteral("RadioTagsSettingsWidget"));
    // The two CAN editors and the radio-tag widget listen to the reload.
    QCOMPARE(a.events.listeners(SIGNAL(settingsReloaded())), 3);
    QWidget *transmission = build_transmission_page(madeUpProfile(), a.context);
    QCOMPARE(transmission->objectName(), QStringLiteral("TranslationPage"));
    QCOMPARE(transmission->parent(), a.widgets.get());
}

// Deleting the two owners takes every page, model and connection of the assembly with it.
void TestPageBuilders::everythingGoesWithTheOwners()
{
    auto a = std::make_unique<Assembly>();
    QTreeView view;
    build_track_page(&view, madeUpProfile(), a->context);
    QPointer<QAbstractItemModel> model = view.model();
    QPointer<QWidget> can = build_can_tab(2, madeUpProfile(), a->context);
    QPointer<QWidget> radio = build_radio_tags_settings_tab(madeUpProfile(), a->context);
    CountedEvents events;
    a->context.events = &events;
    build_extension_tab(madeUpProfile(), a->context);
    QCOMPARE(events.listeners(SIGNAL(stateRefreshed())), 1);
    a->widgets.reset();
    QVERIFY(!can);
    QVERIFY(!radio);
    QCOMPARE(events.listeners(SIGNAL(stateRefreshed())), 0);
    a.reset();
    QVERIFY(!model);
}

QTEST_MAIN(TestPageBuilders)
#include "TestPageBuilders.moc"
