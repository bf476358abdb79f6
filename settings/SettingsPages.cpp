#include "settings/SettingsPages.h"

#include "pages/PageContext.h"
#include "pages/PageEvents.h"

#include <QTreeView>

void build_connection_page(QTreeView *view, const TDeviceProfile &, const PageContext &context)
{
    context.newViewModel(view);
}

QWidget *build_transmission_page(const TDeviceProfile &, const PageContext &context)
{
    auto *page = new QWidget(context.widgets);
    page->setObjectName(QStringLiteral("TranslationPage"));
    return page;
}

void build_sensors_page(QTreeView *view, const TDeviceProfile &, const PageContext &context)
{
    context.newViewModel(view);
}
