#include "app/DevicePages.h"

#include "model/DeviceProfileStore.h"
#include "model/StateTable.h"
#include "pages/DeferredPage.h"
#include "pages/PageEvents.h"
#include "scenarios/ScenarioPages.h"
#include "settings/SettingsPages.h"
#include "settings/TranslationSettingsWidget.h"
#include "state/StatePages.h"

#include <QCoreApplication>
#include <QLayout>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{

// The state tabs every device type has, and the group each one polls.
struct TFixedStateTab {
    const char *page;
    int group;
};
const TFixedStateTab kFixedStateTabs[] = {{"System", StateGroupSystem},
                                          {"Navigation", StateGroupNavigation},
                                          {"IO", StateGroupInputsOutputs},
                                          {"Network", StateGroupNetwork}};

// The CAN state tabs by kind: title, profile flag, polled group.
struct TCanTab {
    const char *title;
    quint8 TDeviceProfile::*flag;
    int group;
};
const TCanTab kCanTabs[kCanTabKinds] = {
    {QT_TRANSLATE_NOOP("MainWindow", "CAN числовые"), &TDeviceProfile::can_numeric, StateGroupCanNumeric},
    {QT_TRANSLATE_NOOP("MainWindow", "CAN приборы"), &TDeviceProfile::can_dashboard, StateGroupCanDashboard},
    {QT_TRANSLATE_NOOP("MainWindow", "CAN охрана"), &TDeviceProfile::can_guard, StateGroupCanGuard},
    {QT_TRANSLATE_NOOP("MainWindow", "CAN спецтехника"), &TDeviceProfile::can_special, StateGroupCanSpecial},
};

const char *const kExtensionTitle = QT_TRANSLATE_NOOP("MainWindow", "Блок расширения");
const char *const kRadioTagsTitle = QT_TRANSLATE_NOOP("MainWindow", "Радиометки");
// The CAN settings tab keeps its title in every language.
const char *const kCanSettingsTitle = "CAN";

} // namespace

DevicePages::DevicePages(const DevicePageViews &views, PageEvents *events, const uint8_t *connected,
                         Confirm confirm)
    : m_views(views)
{
    m_context.events = events;
    m_context.connected = connected;
    m_context.confirm = std::move(confirm);
    for (const TFixedStateTab &tab : kFixedStateTabs)
        m_state_groups.insert(m_views.stateTabs->findChild<QWidget *>(QLatin1String(tab.page)), tab.group);
    // The transmission page sits in a scroll area of the settings tabs.
    auto *layout = new QVBoxLayout(m_views.transmissionArea);
    layout->setContentsMargins(0, 0, 0, 0);
    // A page is filled when it comes on screen: its tab is chosen, or its section.
    for (QTabWidget *tabs : {m_views.stateTabs, m_views.settingsTabs})
        m_connections.append(QObject::connect(tabs, &QTabWidget::currentChanged, [this] { buildShown(); }));
    if (m_views.sections)
        m_connections.append(
            QObject::connect(m_views.sections, &QStackedWidget::currentChanged, [this] { buildShown(); }));
}

DevicePages::~DevicePages()
{
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        QObject::disconnect(c);
}

QString DevicePages::translated(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

bool DevicePages::stateGroupOf(const QWidget *page, int *group) const
{
    const auto it = m_state_groups.constFind(page);
    if (it == m_state_groups.constEnd())
        return false;
    *group = it.value();
    return true;
}

int DevicePages::assembledWidgetCount() const
{
    int n = 0;
    if (m_widgets)
        n += 1 + m_widgets->findChildren<QWidget *>().size();
    for (const QPointer<QWidget> &page : m_placed) {
        if (page)
            n += 1 + page->findChildren<QWidget *>().size();
    }
    return n;
}

void DevicePages::discard()
{
    // Only pages listen to the window's notifications: none of the previous assembly hears another.
    QObject::disconnect(m_context.events, &PageEvents::settingsReloaded, nullptr, nullptr);
    QObject::disconnect(m_context.events, &PageEvents::stateRefreshed, nullptr, nullptr);
    QObject::disconnect(m_context.events, &PageEvents::connectionChanged, nullptr, nullptr);
    // The previous assembly goes at once, before the next one is built: the order matters. Every
    // new widget posts events (its polish request, layout requests), some two thousand for an
    // assembly, and each object destroyed with an event still queued makes Qt search the whole queue
    // for its events. Left to deleteLater(), or to the views (which hand their index widgets to
    // deleteLater() when the next model comes), the old widgets would go behind the next assembly's
    // events, each searching them all; rebuilds made in a row without the event loop between would
    // pile up. Here the queue holds at most what the previous assembly has not had delivered.
    // Nothing of the previous assembly is on the call stack: builds come from the window's language
    // and type selectors and from the type the tracker reports. A modal loop that a page runs (a
    // question, a scenario's action dialog) finds its widget gone when it returns, as it did when
    // the deferred deletion ran inside that loop.
    for (const QPointer<QWidget> &page : qAsConst(m_placed)) {
        if (!page)
            continue;
        m_state_groups.remove(page.data());
        for (QTabWidget *tabs : {m_views.stateTabs, m_views.settingsTabs}) {
            const int index = tabs->indexOf(page);
            if (index >= 0)
                tabs->removeTab(index);
        }
        delete page.data();
    }
    m_placed.clear();
    for (const QPointer<DeferredPage> &page : qAsConst(m_deferred))
        delete page.data();
    m_deferred.clear();
    // The index widgets go before the models they show: each view lets go of them (reset() hands
    // them to deleteLater()) and they are deleted from its viewport.
    for (QTreeView *view :
         {m_views.system, m_views.navigation, m_views.io, m_views.network, m_views.connection, m_views.track,
          m_views.power, m_views.security, m_views.geozones, m_views.sensors, m_views.scenarios}) {
        view->reset();
        while (QWidget *cell = view->viewport()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            delete cell;
    }
    delete m_widgets.data();
    delete m_models.data();
    m_radio_tags_page = nullptr;
    m_radio_tags_polling = nullptr;
}

void DevicePages::build(uint8_t code, uint8_t language)
{
    // The current tab may go away below: that is no choice of the user, so the polled group stays.
    m_assembling = true;
    int shownGroup = -1;
    const bool stateTabShown = stateGroupOf(m_views.stateTabs->currentWidget(), &shownGroup);
    discard();

    // 1. The profile of the type.
    apply_device_profile(code);
    const TDeviceProfile profile = current_device_profile();

    // 2. New owners.
    m_widgets = new QWidget(m_views.ownerParent);
    m_widgets->setObjectName(QStringLiteral("pageWidgetOwner"));
    m_widgets->hide();
    m_models = new QObject(m_views.ownerParent);
    m_models->setObjectName(QStringLiteral("pageModelOwner"));
    m_context.models = m_models;
    m_context.widgets = m_widgets;
    m_context.language = language;

    // 3. The four fixed state views.
    for (const TViewBuilder &view : {TViewBuilder{m_views.system, build_system_view},
                                     {m_views.navigation, build_navigation_view},
                                     {m_views.io, build_io_view},
                                     {m_views.network, build_network_view}})
        defer(m_views.stateTabs, view, profile);

    // 4, 5. The dynamic state tabs (the previous ones went with discard()).
    for (int kind = 1; kind <= kCanTabKinds; ++kind) {
        const TCanTab &tab = kCanTabs[kind - 1];
        if (profile.*(tab.flag))
            placeStateTab(build_can_tab(kind, profile, m_context), tab.title, tab.group);
    }
    if (profile.has_extension_unit)
        placeStateTab(build_extension_tab(profile, m_context), kExtensionTitle, StateGroupExtension);
    // The radio-tag tabs (a few hundred widgets each) are filled when first shown.
    if (profile.has_radio_tag_scanner) {
        m_radio_tags_page = deferredTab("RadioTagsStateArea", [this, profile] {
            return build_radio_tags_tab(profile, m_context, &m_radio_tags_polling);
        });
        placeStateTab(m_radio_tags_page, kRadioTagsTitle, StateGroupRadioTags);
    }

    // 6. The fixed settings pages; the transmission page goes into its scroll area.
    // The transmission page fills its rows on first show by itself.
    QWidget *transmission = build_transmission_page(profile, m_context);
    m_views.transmissionArea->layout()->addWidget(transmission);
    m_placed.append(transmission);
    for (const TViewBuilder &page :
         {TViewBuilder{m_views.connection, build_connection_page}, {m_views.track, build_track_page},
          {m_views.power, build_power_page}, {m_views.security, build_security_page},
          {m_views.geozones, build_geozones_page}, {m_views.sensors, build_sensors_page},
          {m_views.scenarios, build_scenarios_page}})
        defer(m_views.settingsTabs, page, profile);

    // 7, 8. The dynamic settings tabs.
    if (profile.has_can)
        placeSettingsTab(build_can_settings_tab(profile, m_context), QString::fromLatin1(kCanSettingsTitle));
    if (profile.has_radio_tag_scanner) {
        placeSettingsTab(deferredTab("RadioTagsSettingsArea",
                                     [this, profile] { return build_radio_tags_settings_tab(profile, m_context); }),
                         translated(kRadioTagsTitle));
    }

    if (stateTabShown)
        showStateGroup(shownGroup);
    m_assembling = false;
    buildShown();
}

void DevicePages::defer(QTabWidget *tabs, const TViewBuilder &view, const TDeviceProfile &profile)
{
    auto fill = [this, view, profile] { view.build(view.view, profile, m_context); };
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(view.view)) {
            m_deferred.append(DeferredPage::attach(tabs->widget(i), fill));
            return;
        }
    }
    fill(); // on no tab page: at once
}

QWidget *DevicePages::deferredTab(const char *name, std::function<QWidget *()> make)
{
    // The tab's page, named as the page it will hold, holds that page once it is made.
    auto *tab = new QWidget(m_widgets);
    tab->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    m_deferred.append(DeferredPage::attach(tab, [tab, make] { tab->layout()->addWidget(make()); }));
    return tab;
}

void DevicePages::buildShown()
{
    // Tabs come and go during an assembly: what is shown is decided at its end.
    if (m_assembling)
        return;
    for (QTabWidget *tabs : {m_views.stateTabs, m_views.settingsTabs}) {
        if (m_views.sections && !m_views.sections->currentWidget()->isAncestorOf(tabs))
            continue;
        if (DeferredPage *page = DeferredPage::of(tabs->currentWidget()))
            page->build();
    }
}

void DevicePages::buildAll()
{
    for (TranslationSettingsWidget *page : m_views.transmissionArea->findChildren<TranslationSettingsWidget *>())
        page->buildRows();
    for (const QPointer<DeferredPage> &page : QList<QPointer<DeferredPage>>(m_deferred)) {
        if (page)
            page->build();
    }
}

void DevicePages::showStateGroup(int group)
{
    for (int i = 0; i < m_views.stateTabs->count(); ++i) {
        int tabGroup = -1;
        if (stateGroupOf(m_views.stateTabs->widget(i), &tabGroup) && tabGroup == group) {
            m_views.stateTabs->setCurrentIndex(i);
            return;
        }
    }
}

void DevicePages::placeStateTab(QWidget *page, const char *title, int group)
{
    m_placed.append(page);
    m_state_groups.insert(page, group);
    m_views.stateTabs->addTab(page, translated(title));
}

void DevicePages::placeSettingsTab(QWidget *page, const QString &title)
{
    m_placed.append(page);
    m_views.settingsTabs->addTab(page, title);
}
