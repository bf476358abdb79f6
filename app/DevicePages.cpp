#include "app/DevicePages.h"

#include "app/MainWindow.h"
#include "model/DeviceProfileStore.h"
#include "worker/usb_handler.h"

#include "ui_MainWindow.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The state tabs every device type has, and the group each one polls.
struct TFixedStateTab {
    const char *page;
    int group;
};
const TFixedStateTab kFixedStateTabs[] = {{"System", 0}, {"Navigation", 1}, {"IO", 2}, {"Network", 3}};

// The CAN state tabs: title, profile flag, polled group, names of the page and its view.
struct TCanTab {
    const char *title;
    quint8 TDeviceProfile::*flag;
    int group;
    const char *page;
    const char *view;
};
const TCanTab kCanTabs[] = {
    {QT_TRANSLATE_NOOP("MainWindow", "CAN числовые"), &TDeviceProfile::can_numeric, 4, "CanNumericTab",
     "CanNumericView"},
    {QT_TRANSLATE_NOOP("MainWindow", "CAN приборы"), &TDeviceProfile::can_dashboard, 5, "CanDashboardTab",
     "CanDashboardView"},
    {QT_TRANSLATE_NOOP("MainWindow", "CAN охрана"), &TDeviceProfile::can_guard, 6, "CanGuardTab", "CanGuardView"},
    {QT_TRANSLATE_NOOP("MainWindow", "CAN спецтехника"), &TDeviceProfile::can_special, 7, "CanSpecialTab",
     "CanSpecialView"},
};
constexpr int kCanTabCount = int(sizeof kCanTabs / sizeof kCanTabs[0]);

const char *const kExtensionTitle = QT_TRANSLATE_NOOP("MainWindow", "Блок расширения");
constexpr int kExtensionGroup = 10;
const char *const kRadioTagsTitle = QT_TRANSLATE_NOOP("MainWindow", "Радиометки");
constexpr int kRadioTagsGroup = 12;
// The CAN settings tab keeps its title in every language.
const char *const kCanSettingsTitle = "CAN";

constexpr int kTabPageMargin = 9;
constexpr int kRadioTagsMinimumWidth = 640;

} // namespace

DevicePages::DevicePages(MainWindow *window, Ui::MainWindow *ui)
    : m_window(window)
    , m_ui(ui)
{
    for (const TFixedStateTab &tab : kFixedStateTabs)
        m_state_groups.insert(m_ui->sysStateTabs->findChild<QWidget *>(QLatin1String(tab.page)), tab.group);
    // The transmission page sits in the scroll area of the settings tab "tab".
    auto *layout = new QVBoxLayout(m_ui->scrollAreaWidgetContents);
    layout->setContentsMargins(0, 0, 0, 0);
}

DevicePages::~DevicePages()
{
    // The window's widget tree deletes whatever is left.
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
    for (const QPointer<QWidget> &page : qAsConst(m_placed)) {
        if (!page)
            continue;
        m_state_groups.remove(page.data());
        for (QTabWidget *tabs : {m_ui->sysStateTabs, m_ui->sysSettingsTabs}) {
            const int index = tabs->indexOf(page);
            if (index >= 0)
                tabs->removeTab(index);
        }
        delete page.data();
    }
    m_placed.clear();
    if (m_widgets)
        m_widgets->deleteLater();
    if (m_models)
        m_models->deleteLater();
    m_widgets = nullptr;
    m_models = nullptr;
    m_radio_tags_state = nullptr;
}

void DevicePages::build(uint8_t code)
{
    // The current tab may go away below: that is no choice of the user, so the polled group stays.
    m_assembling = true;
    discard();

    // 1. The profile of the type.
    apply_device_profile(code);
    const TDeviceProfile profile = current_device_profile();

    // 2. New owners.
    m_widgets = new QWidget(m_window);
    m_widgets->setObjectName(QStringLiteral("pageWidgetOwner"));
    m_widgets->hide();
    m_models = new QObject(m_window);
    m_models->setObjectName(QStringLiteral("pageModelOwner"));

    // 3. The four fixed state views.
    build_system_view();
    build_navigation_view();
    build_io_view();
    build_network_view();

    // 4, 5. The dynamic state tabs (the previous ones went with discard()).
    for (int kind = 1; kind <= kCanTabCount; ++kind) {
        if (profile.*(kCanTabs[kind - 1].flag))
            build_can_tab(kind);
    }
    if (profile.has_extension_unit)
        build_extension_tab();
    if (profile.has_radio_tag_scanner)
        build_radio_tags_tab();

    // 6. The fixed settings pages.
    build_connection_page();
    build_track_page();
    build_power_page();
    build_security_page();
    build_geozones_page();
    build_sensors_page();
    build_scenarios_page();

    // 7, 8. The dynamic settings tabs.
    if (profile.has_can)
        build_can_settings_tab();
    if (profile.has_radio_tag_scanner)
        build_radio_tags_settings_tab();

    m_assembling = false;
}

QStandardItemModel *DevicePages::fillFixedView(QTreeView *view)
{
    auto *model = new QStandardItemModel(m_models);
    setViewModel(view, model);
    return model;
}

void DevicePages::setViewModel(QTreeView *view, QAbstractItemModel *model)
{
    view->setModel(model);
    // A view makes a new selection model for every model it is given (its header one more) and
    // keeps the old ones as children: release all but those in use.
    const QItemSelectionModel *inUse[] = {view->selectionModel(), view->header()->selectionModel()};
    for (QItemSelectionModel *selection : view->findChildren<QItemSelectionModel *>()) {
        if (selection != inUse[0] && selection != inUse[1])
            selection->deleteLater();
    }
}

QWidget *DevicePages::treePage(const char *pageName, const char *viewName, QTreeView **view)
{
    auto *page = new QWidget(m_widgets);
    page->setObjectName(QLatin1String(pageName));
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(kTabPageMargin, kTabPageMargin, kTabPageMargin, kTabPageMargin);
    auto *tree = new QTreeView(m_widgets);
    tree->setObjectName(QLatin1String(viewName));
    tree->setModel(new QStandardItemModel(m_models));
    layout->addWidget(tree, 0, 0);
    *view = tree;
    return page;
}

void DevicePages::addStateTab(QWidget *page, const char *title, int group)
{
    m_placed.append(page);
    m_state_groups.insert(page, group);
    m_ui->sysStateTabs->addTab(page, translated(title));
}

void DevicePages::addSettingsTab(QWidget *page, const QString &title)
{
    m_placed.append(page);
    m_ui->sysSettingsTabs->addTab(page, title);
}

// ---------------------------------------------------------------------------------------------
// State views

void DevicePages::build_system_view()
{
    fillFixedView(m_ui->StateSysView);
}

void DevicePages::build_navigation_view()
{
    fillFixedView(m_ui->StateNavView);
}

void DevicePages::build_io_view()
{
    fillFixedView(m_ui->StateIOView);
}

void DevicePages::build_network_view()
{
    fillFixedView(m_ui->StateNetView);
}

void DevicePages::build_can_tab(int kind)
{
    if (kind < 1 || kind > kCanTabCount)
        return;
    const TCanTab &tab = kCanTabs[kind - 1];
    QTreeView *view = nullptr;
    QWidget *page = treePage(tab.page, tab.view, &view);
    if (usb_handler *worker = m_window->worker())
        QObject::connect(worker, &usb_handler::state_updated, view, &QTreeView::reset);
    view->header()->hide();
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFrameShape(QFrame::NoFrame);
    addStateTab(page, tab.title, tab.group);
}

void DevicePages::build_extension_tab()
{
    QTreeView *view = nullptr;
    QWidget *page = treePage("ExtensionUnitTab", "ExtensionUnitView", &view);
    QObject::connect(m_window, &MainWindow::state_upd, view, [view] { view->viewport()->update(); });
    addStateTab(page, kExtensionTitle, kExtensionGroup);
}

void DevicePages::build_radio_tags_tab()
{
    auto *widget = new QWidget(m_widgets);
    widget->setObjectName(QStringLiteral("RadioTagsStateWidget"));
    widget->setMinimumWidth(kRadioTagsMinimumWidth);
    m_radio_tags_state = widget;
    auto *area = new QScrollArea(m_widgets);
    area->setObjectName(QStringLiteral("RadioTagsStateArea"));
    area->setBackgroundRole(QPalette::Light);
    area->setFrameStyle(0);
    area->setWidget(widget);
    if (usb_handler *worker = m_window->worker())
        QObject::connect(worker, &usb_handler::state_updated, widget, QOverload<>::of(&QWidget::update));
    addStateTab(area, kRadioTagsTitle, kRadioTagsGroup);
}

// ---------------------------------------------------------------------------------------------
// Settings pages

void DevicePages::build_connection_page()
{
    fillFixedView(m_ui->SetConnectionView);
    // The transmission page, inside the scroll area of the tab "tab".
    auto *page = new QWidget(m_widgets);
    page->setObjectName(QStringLiteral("TranslationPage"));
    m_ui->scrollAreaWidgetContents->layout()->addWidget(page);
    m_placed.append(page);
}

void DevicePages::build_track_page()
{
    fillFixedView(m_ui->SetTrackView);
}

void DevicePages::build_power_page()
{
    fillFixedView(m_ui->SetPowerView);
}

void DevicePages::build_security_page()
{
    fillFixedView(m_ui->SetSecurityView);
}

void DevicePages::build_geozones_page()
{
    fillFixedView(m_ui->SetGeozoneView);
}

void DevicePages::build_sensors_page()
{
    fillFixedView(m_ui->SetSensorsView);
}

void DevicePages::build_scenarios_page()
{
    fillFixedView(m_ui->SetScenariesView);
}

void DevicePages::build_can_settings_tab()
{
    auto *page = new QWidget(m_widgets);
    page->setObjectName(QStringLiteral("CanSettingsTab"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(kTabPageMargin, kTabPageMargin, kTabPageMargin, kTabPageMargin);
    layout->addStretch();
    addSettingsTab(page, QString::fromLatin1(kCanSettingsTitle));
}

void DevicePages::build_radio_tags_settings_tab()
{
    auto *widget = new QWidget(m_widgets);
    widget->setObjectName(QStringLiteral("RadioTagsSettingsWidget"));
    widget->setMinimumWidth(kRadioTagsMinimumWidth);
    auto *area = new QScrollArea(m_widgets);
    area->setObjectName(QStringLiteral("RadioTagsSettingsArea"));
    area->setBackgroundRole(QPalette::Light);
    area->setFrameStyle(0);
    area->setWidget(widget);
    QObject::connect(m_window, &MainWindow::update_set_views, widget, QOverload<>::of(&QWidget::update));
    addSettingsTab(area, translated(kRadioTagsTitle));
}
