// The radio-tag settings tab: the NRFBeaconsSettingsWidget in a scroll area.
#include "settings/SettingsPages.h"

#include "pages/PageContext.h"
#include "pages/PageEvents.h"
#include "settings/NRFBeaconsSettingsWidget.h"

#include <QScrollArea>

namespace
{

constexpr int kRadioTagsMinimumWidth = 640;

} // namespace

QWidget *build_radio_tags_settings_tab(const TDeviceProfile &profile, const PageContext &context)
{
    auto *widget = new NRFBeaconsSettingsWidget(profile, context.widgets);
    widget->setObjectName(QStringLiteral("RadioTagsSettingsWidget"));
    // A QScrollArea does not shrink its widget below the minimum size, so the editors keep this
    // width in a narrower window.
    widget->setMinimumWidth(kRadioTagsMinimumWidth);
    QScrollArea *area = context.newScrollPage("RadioTagsSettingsArea", widget);
    // One connection serves the whole tab: GetData() passes the reload on to every editor through
    // update_set_views.
    QObject::connect(context.events, &PageEvents::settingsReloaded, widget, &NRFBeaconsSettingsWidget::GetData);
    return area;
}
