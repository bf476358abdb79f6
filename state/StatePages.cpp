#include "state/StatePages.h"

#include "model/StateTable.h"
#include "pages/PageContext.h"
#include "pages/PageEvents.h"
#include "state/NRFBeaconsStateWidget.h"
#include "state/StateButtons.h"
#include "state/StateCommandTable.h"
#include "state/StateGroupMemory.h"
#include "state/StateRowFiller.h"
#include "state/StateRowTables.h"
#include "state/StateTexts.h"
#include "state/StateValueFormat.h"
#include "state/StateViewCopy.h"
#include "state/StateViewRefresh.h"
#include "state/State_item.h"

#include <QGridLayout>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTreeView>

namespace {

// The CAN state tabs by kind: object names, the parameters they show (every id of the range that
// has a row in the state table, in id order) and how their values are shown.
struct TCanTab {
    const char *page;
    const char *view;
    quint16 first;
    quint16 last;
    EStateItemKind kind;
};
constexpr TCanTab kCanTabs[kCanTabKinds] = {
    {"CanNumericTab", "CanNumericView", 2101, 2136, KindNumber},
    {"CanDashboardTab", "CanDashboardView", 2151, 2174, KindOnOff},
    {"CanGuardTab", "CanGuardView", 2201, 2222, KindOnOff},
    {"CanSpecialTab", "CanSpecialView", 2251, 2303, KindOnOff},
};

// Columns: caption, value, unit, and the buttons of some rows.
constexpr int kThreeColumns = 3;
constexpr int kFourColumns = 4;
constexpr int kCanColumns = 2;
constexpr int kTabPageMargin = 9;
constexpr int kRadioTagsMinimumWidth = 640;

QStandardItemModel *newModel(QTreeView *view, int columns, const PageContext &context)
{
    QStandardItemModel *model = context.newViewModel(view);
    model->setColumnCount(columns);
    return model;
}

// Columns fitted to their contents, the first `fitted` of them for good.
void fitColumns(QTreeView *view, int fitted)
{
    QHeaderView *header = view->header();
    for (int section = 0; section < fitted && section < header->count(); ++section)
        header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
    header->resizeSections(QHeaderView::ResizeToContents);
}

// What every state view offers a person: rows to select and copy, no header (the columns are a
// caption, its value, its unit and buttons; they need no titles), and groups as the user left them.
void finishStateView(QTreeView *view)
{
    view->setHeaderHidden(true);
    StateViewCopy::install(view);
    StateGroupMemory::restore(view);
}

// The settings of a filled fixed view; it refreshes while shown, for as long as its model lives.
void finishFixedView(QTreeView *view, QStandardItemModel *model, const PageContext &context)
{
    view->setStyle(PageContext::fusionStyle());
    fitColumns(view, model->columnCount());
    view->setAnimated(true);
    finishStateView(view);
    StateViewRefresh::attach(view, model, context.events);
}

// The settings of the tree view of a dynamic tab; it refreshes while shown, for as long as it lives.
void finishTabView(QTreeView *view, int fitted, const PageContext &context)
{
    view->setFrameShape(QFrame::NoFrame);
    fitColumns(view, fitted);
    finishStateView(view);
    StateViewRefresh::attach(view, view, context.events);
}

// A tab page: a widget with a grid layout holding a tree view with an empty model.
QWidget *treePage(const PageContext &context, const char *pageName, const char *viewName, int columns,
                  QTreeView **view, QStandardItemModel **model)
{
    auto *page = new QWidget(context.widgets);
    page->setObjectName(QLatin1String(pageName));
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(kTabPageMargin, kTabPageMargin, kTabPageMargin, kTabPageMargin);
    auto *tree = new QTreeView(context.widgets);
    tree->setObjectName(QLatin1String(viewName));
    tree->setStyle(PageContext::fusionStyle());
    *model = newModel(tree, columns, context);
    layout->addWidget(tree, 0, 0);
    *view = tree;
    return page;
}

void buildFixedView(QTreeView *view, int columns, const TStateRowTable &rows, const TDeviceProfile &profile,
                    const PageContext &context)
{
    QStandardItemModel *model = newModel(view, columns, context);
    StateRowFiller(view, model, profile, context).fill(rows);
    finishFixedView(view, model, context);
}

} // namespace

void build_system_view(QTreeView *view, const TDeviceProfile &profile, const PageContext &context)
{
    QStandardItemModel *model = newModel(view, kThreeColumns, context);
    StateRowFiller filler(view, model, profile, context);
    filler.fill(systemStateRows());
    const TCommandGroupTable groups = stateCommandGroups();
    const TStateCommandTable commands = stateCommands();
    for (int g = 0; g < groups.count; ++g) {
        const TCommandGroup &group = groups.groups[g];
        if (group.condition && !(profile.*group.condition))
            continue;
        QStandardItem *heading =
            filler.appendGroup(stateText(group.caption), QStringLiteral("commands %1").arg(int(group.group)), true);
        for (int c = 0; c < commands.count; ++c) {
            const TStateCommand &command = commands.commands[c];
            if (command.group == group.group)
                filler.appendButtonRow(heading, StateButtons::command(context, stateText(command.text), command.code,
                                                                       command.confirm));
        }
    }
    finishFixedView(view, model, context);
}

void build_navigation_view(QTreeView *view, const TDeviceProfile &profile, const PageContext &context)
{
    buildFixedView(view, kFourColumns, navigationStateRows(), profile, context);
}

void build_io_view(QTreeView *view, const TDeviceProfile &profile, const PageContext &context)
{
    buildFixedView(view, kFourColumns, ioStateRows(), profile, context);
}

void build_network_view(QTreeView *view, const TDeviceProfile &profile, const PageContext &context)
{
    buildFixedView(view, kThreeColumns, networkStateRows(), profile, context);
}

QWidget *build_can_tab(int kind, const TDeviceProfile &, const PageContext &context)
{
    if (kind < 1 || kind > kCanTabKinds)
        return nullptr;
    const TCanTab &tab = kCanTabs[kind - 1];
    QTreeView *view = nullptr;
    QStandardItemModel *model = nullptr;
    QWidget *page = treePage(context, tab.page, tab.view, kCanColumns, &view, &model);
    TStateItemDesc desc;
    desc.kind = tab.kind;
    desc.valid = context.connected;
    desc.text_invalid = QString::fromLatin1(StateValueFormat::kUnknown);
    if (tab.kind == KindOnOff) {
        desc.text_on = stateText(QT_TRANSLATE_NOOP("MainWindow", "Да"));
        desc.text_off = stateText(QT_TRANSLATE_NOOP("MainWindow", "Нет"));
    }
    for (quint16 id = tab.first; id <= tab.last; ++id) {
        QString name;
        // An id of the range without a row in the state table is left out.
        if (lookup_state_param(id, context.language, &name, &desc.value, &desc.type) == 0)
            continue;
        model->appendRow({new State_item(name), new State_item(desc)});
    }
    finishTabView(view, kCanColumns, context);
    return page;
}

QWidget *build_extension_tab(const TDeviceProfile &profile, const PageContext &context)
{
    QTreeView *view = nullptr;
    QStandardItemModel *model = nullptr;
    QWidget *page = treePage(context, "ExtensionUnitTab", "ExtensionUnitView", kFourColumns, &view, &model);
    StateRowFiller(view, model, profile, context).fill(extensionStateRows());
    view->header()->setStretchLastSection(false);
    finishTabView(view, kThreeColumns, context);
    return page;
}

QWidget *build_radio_tags_tab(const TDeviceProfile &, const PageContext &context, RadioTagsPolling **polling)
{
    auto *widget = new NRFBeaconsStateWidget(context.widgets, context.connected);
    widget->setObjectName(QStringLiteral("RadioTagsStateWidget"));
    widget->setMinimumWidth(kRadioTagsMinimumWidth);
    QScrollArea *area = context.newScrollPage("RadioTagsStateArea", widget);
    QObject::connect(context.events, &PageEvents::stateRefreshed, widget, &NRFBeaconsStateWidget::dataChanged);
    QObject::connect(context.events, &PageEvents::connectionChanged, widget, [widget](bool connected) {
        if (!connected)
            widget->showInitialTexts();
    });
    if (polling)
        *polling = widget;
    return area;
}
