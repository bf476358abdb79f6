#pragma once

#include "model/TDeviceProfile.h"

struct PageContext;
class RadioTagsPolling;
class QTreeView;
class QWidget;

// Builders of the state pages. Each takes the device profile and the page context; the four fixed
// views are filled in place, the dynamic tabs are returned for the window to place under their
// titles. Everything built lives under the context's owners.

void build_system_view(QTreeView *view, const TDeviceProfile &profile, const PageContext &context);
void build_navigation_view(QTreeView *view, const TDeviceProfile &profile, const PageContext &context);
void build_io_view(QTreeView *view, const TDeviceProfile &profile, const PageContext &context);
void build_network_view(QTreeView *view, const TDeviceProfile &profile, const PageContext &context);

// A CAN state tab, kind 1 numeric, 2 dashboard, 3 guard, 4 special machinery; null for another kind.
QWidget *build_can_tab(int kind, const TDeviceProfile &profile, const PageContext &context);
constexpr int kCanTabKinds = 4;
// The extension unit's state tab.
QWidget *build_extension_tab(const TDeviceProfile &profile, const PageContext &context);
// The radio-tag state tab; `polling` receives its widget's polling switch (null when it has none).
QWidget *build_radio_tags_tab(const TDeviceProfile &profile, const PageContext &context, RadioTagsPolling **polling);
