#pragma once

#include "model/TDeviceProfile.h"

struct PageContext;
class QTreeView;

// Builder of the scenarios page: fills its tree view in place.
void build_scenarios_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context);
