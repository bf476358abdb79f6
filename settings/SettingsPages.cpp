#include "settings/SettingsPages.h"

#include "pages/PageContext.h"
#include "pages/PageEvents.h"

#include <QScrollArea>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int kTabPageMargin = 9;
constexpr int kRadioTagsMinimumWidth = 640;

} // namespace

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

QWidget *build_can_settings_tab(const TDeviceProfile &, const PageContext &context)
{
    auto *page = new QWidget(context.widgets);
    page->setObjectName(QStringLiteral("CanSettingsTab"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(kTabPageMargin, kTabPageMargin, kTabPageMargin, kTabPageMargin);
    layout->addStretch();
    return page;
}

QWidget *build_radio_tags_settings_tab(const TDeviceProfile &, const PageContext &context)
{
    auto *widget = new QWidget(context.widgets);
    widget->setObjectName(QStringLiteral("RadioTagsSettingsWidget"));
    widget->setMinimumWidth(kRadioTagsMinimumWidth);
    QScrollArea *area = context.newScrollPage("RadioTagsSettingsArea", widget);
    QObject::connect(context.events, &PageEvents::settingsReloaded, widget, QOverload<>::of(&QWidget::update));
    return area;
}
