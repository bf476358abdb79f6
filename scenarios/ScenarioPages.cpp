#include "scenarios/ScenarioPages.h"

#include "pages/PageContext.h"

void build_scenarios_page(QTreeView *view, const TDeviceProfile &, const PageContext &context)
{
    context.newViewModel(view);
}
