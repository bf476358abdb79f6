/*
 * Creates the transmission page and connects its GetData() to settingsReloaded, so that it
 * re-reads its fields.
 */
#include "settings/SettingsPages.h"

#include "pages/PageContext.h"
#include "pages/PageEvents.h"
#include "settings/TranslationSettingsWidget.h"

QWidget *build_transmission_page(const TDeviceProfile &profile, const PageContext &context)
{
    // Language 1 passes true; any other value passes false.
    auto *page = new TranslationSettingsWidget(context.language == 1, profile, context.widgets);
    page->setObjectName(QStringLiteral("TranslationPage"));
    page->setStyle(PageContext::fusionStyle());
    QObject::connect(context.events, &PageEvents::settingsReloaded, page, &TranslationSettingsWidget::GetData);
    return page;
}
