#include "state/StatePages.h"

#include "pages/PageContext.h"
#include "pages/PageEvents.h"
#include "pages/RadioTagsPolling.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTreeView>

namespace {

// Object names of the CAN state tabs and their views, by kind.
struct TCanTabNames {
    const char *page;
    const char *view;
};
const TCanTabNames kCanTabNames[kCanTabKinds] = {
    {"CanNumericTab", "CanNumericView"},
    {"CanDashboardTab", "CanDashboardView"},
    {"CanGuardTab", "CanGuardView"},
    {"CanSpecialTab", "CanSpecialView"},
};

constexpr int kTabPageMargin = 9;
constexpr int kRadioTagsMinimumWidth = 640;

// A tab page: a widget with a grid layout holding a tree view with an empty model.
QWidget *treePage(const PageContext &context, const char *pageName, const char *viewName, QTreeView **view)
{
    auto *page = new QWidget(context.widgets);
    page->setObjectName(QLatin1String(pageName));
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(kTabPageMargin, kTabPageMargin, kTabPageMargin, kTabPageMargin);
    auto *tree = new QTreeView(context.widgets);
    tree->setObjectName(QLatin1String(viewName));
    context.newViewModel(tree);
    layout->addWidget(tree, 0, 0);
    *view = tree;
    return page;
}

} // namespace

void build_system_view(QTreeView *view, const TDeviceProfile &, const PageContext &context)
{
    context.newViewModel(view);
}

void build_navigation_view(QTreeView *view, const TDeviceProfile &, const PageContext &context)
{
    context.newViewModel(view);
}

void build_io_view(QTreeView *view, const TDeviceProfile &, const PageContext &context)
{
    context.newViewModel(view);
}

void build_network_view(QTreeView *view, const TDeviceProfile &, const PageContext &context)
{
    context.newViewModel(view);
}

QWidget *build_can_tab(int kind, const TDeviceProfile &, const PageContext &context)
{
    if (kind < 1 || kind > kCanTabKinds)
        return nullptr;
    const TCanTabNames &names = kCanTabNames[kind - 1];
    QTreeView *view = nullptr;
    QWidget *page = treePage(context, names.page, names.view, &view);
    QObject::connect(context.events, &PageEvents::stateRefreshed, view, &QTreeView::reset);
    view->header()->hide();
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFrameShape(QFrame::NoFrame);
    return page;
}

QWidget *build_extension_tab(const TDeviceProfile &, const PageContext &context)
{
    QTreeView *view = nullptr;
    QWidget *page = treePage(context, "ExtensionUnitTab", "ExtensionUnitView", &view);
    QObject::connect(context.events, &PageEvents::stateRefreshed, view, [view] { view->viewport()->update(); });
    return page;
}

QWidget *build_radio_tags_tab(const TDeviceProfile &, const PageContext &context, RadioTagsPolling **polling)
{
    auto *widget = new QWidget(context.widgets);
    widget->setObjectName(QStringLiteral("RadioTagsStateWidget"));
    widget->setMinimumWidth(kRadioTagsMinimumWidth);
    QScrollArea *area = context.newScrollPage("RadioTagsStateArea", widget);
    QObject::connect(context.events, &PageEvents::stateRefreshed, widget, QOverload<>::of(&QWidget::update));
    if (polling)
        *polling = dynamic_cast<RadioTagsPolling *>(widget);
    return area;
}
