#include "settings/SettingsPages.h"

#include "pages/PageContext.h"
#include "pages/PageEvents.h"
#include "settings/TranslationSettingsWidget.h"

#include <QScrollArea>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int kTabPageMargin = 9;
constexpr int kRadioTagsMinimumWidth = 640;

} // namespace

QWidget *build_transmission_page(const TDeviceProfile &profile, const PageContext &context)
{
    auto *page = new TranslationSettingsWidget(context.language == 1, profile, context.widgets);
    page->setObjectName(QStringLiteral("TranslationPage"));
    page->setStyle(PageContext::fusionStyle());
    QObject::connect(context.events, &PageEvents::settingsReloaded, page, &TranslationSettingsWidget::GetData);
    return page;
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
