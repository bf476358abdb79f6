// The scenarios page: milliseconds of GUI-thread CPU time per assembly and device type, the entries
// of one event list, the widgets the page makes, and one settings reload over its 25 scenarios
// (which must write nothing).
//
//   bench_app_scenarios_page [builds [type...]]   (default 50 builds of types 50 41; runs offscreen
//                                                 when there is no display)
#include "bench/app/PageBench.h"
#include "bench/app/Settle.h"
#include "bench/app/ThreadClock.h"
#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingsImage.h"
#include "pages/PageContext.h"
#include "pages/PageEvents.h"
#include "scenarios/ScenarioEventList.h"
#include "scenarios/ScenarioPages.h"
#include "scenarios/scenario_widget.h"

#include <QTreeView>

#include <cstdio>
#include <memory>

namespace
{

void benchType(quint8 code, int runs, bool shown)
{
    apply_device_profile(code);
    const TDeviceProfile profile = *find_device_profile(code);
    PageEvents events;
    QTreeView view;
    view.resize(1200, 800);
    if (shown)
        view.show();
    std::unique_ptr<Assembly> assembly;
    ThreadClock clock;
    qint64 ns = 0;
    qint64 settleNs = 0;
    for (int i = 0; i < runs; ++i) {
        assembly = std::make_unique<Assembly>(&events);
        clock.start();
        build_scenarios_page(&view, profile, assembly->context);
        ns += clock.nsecsElapsed();
        clock.start();
        settle();
        settleNs += clock.nsecsElapsed();
    }
    const QList<scenario_widget *> scenarios = view.findChildren<scenario_widget *>();
    const auto *list = view.model()->parent()->findChild<ScenarioEventList *>();
    const int entries = list ? list->rowCount() : 0;
    const int widgets = view.viewport()->findChildren<QWidget *>().size();
    std::printf("  type %d: %7.3f ms per assembly (then %7.3f ms of posted events), %d scenarios, %d event "
                "entries, %d widgets (%s)\n",
                int(code), double(ns) / runs / 1e6, double(settleNs) / runs / 1e6, scenarios.size(), entries,
                widgets, shown ? "shown" : "hidden");

    const SettingsImage::Bytes before = settings_image().snapshot();
    clock.start();
    for (int i = 0; i < runs; ++i)
        emit events.settingsReloaded();
    const double reloadMs = double(clock.nsecsElapsed()) / runs / 1e6;
    std::printf("  type %d settings reload: %.3f ms, image %s\n", int(code), reloadMs,
                settings_image().snapshot() == before ? "unchanged" : "CHANGED");
}

} // namespace

int main(int argc, char **argv)
{
    return runPageBench(argc, argv, {50, 41}, benchType);
}
