#pragma once

#include "model/TDeviceProfile.h"

struct PageContext;
class QTreeView;
class QWidget;

// Builders of the settings pages. Each takes the device profile and the page context; the fixed
// pages fill their tree view in place, the others are returned for the window to place. Editors
// re-read their fields on the context's settingsReloaded().

void build_connection_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context);
// The transmission page, placed in the scroll area of the transmission tab.
QWidget *build_transmission_page(const TDeviceProfile &profile, const PageContext &context);
void build_track_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context);
void build_power_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context);
void build_security_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context);
void build_geozones_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context);
void build_sensors_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context);

// The CAN settings tab and the radio-tag settings tab.
QWidget *build_can_settings_tab(const TDeviceProfile &profile, const PageContext &context);
QWidget *build_radio_tags_settings_tab(const TDeviceProfile &profile, const PageContext &context);
