// The settings pages built from setting-bound editors: milliseconds of GUI-thread CPU time per page
// and device type, the editors and widgets each page makes, and the time of one settings reload
// over them (which must write nothing).
//
//   bench_app_settings_pages [builds [type...]]   (default 50 builds of types 36 50 40 45; runs
//                                                 offscreen when there is no display)
#include "bench/app/BenchArguments.h"
#include "bench/app/Settle.h"
#include "bench/app/ThreadClock.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingsImage.h"
#include "pages/PageContext.h"
#include "pages/PageEvents.h"
#include "settings/SettingsPages.h"
#include "settings/check_edit_widget.h"
#include "settings/combo_widget.h"
#include "settings/line_edit_widget.h"

#include <QApplication>
#include <QTreeView>

#include <cstdio>
#include <memory>

namespace
{

using Builder = void (*)(QTreeView *, const TDeviceProfile &, const PageContext &);
struct TPage {
    const char *name;
    Builder build;
};
const TPage kPages[] = {
    {"track", build_track_page},
    {"power", build_power_page},
    {"security", build_security_page},
    {"geozones", build_geozones_page},
};

// Page events that tell how many listen to the reload.
struct CountedEvents : PageEvents {
    // `receivers()` is a protected member of QObject, so only a derived class can ask for it. It
    // counts connections, so an object connected twice adds two.
    int reloadListeners() const { return receivers(SIGNAL(settingsReloaded())); }
};

int editorsOf(const QWidget *view)
{
    // The search is recursive, so editors nested inside other widgets of the view are found too.
    return view->findChildren<check_edit_widget *>().size() +
           view->findChildren<line_edit_widget *>().size() + view->findChildren<combo_widget *>().size();
}

// The owners of one assembly of the four pages.
struct Assembly {
    // Members are destroyed in reverse order, so the widgets go before the models. `context` only
    // points at its two siblings, so an Assembly must stay at one address while pages use it.
    QObject models;
    QWidget widgets;
    PageContext context;
    explicit Assembly(PageEvents *events)
    {
        context.models = &models;
        context.widgets = &widgets;
        context.events = events;
    }
};

void fillPattern()
{
    settings_image().modify([](SettingsImage::Bytes &bytes) {
        // The cast keeps the low eight bits: index 0 gives 3, index 36 gives 255, and index 37
        // gives 262, stored as 6. As 7 is odd, 256 bytes in a row hold 256 different values.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = quint8(i * 7 + 3);
    });
}

void benchType(quint8 code, int runs, bool shown)
{
    const TDeviceProfile profile = *find_device_profile(code);
    // Declared before the views and the assembly, so it is destroyed after both.
    CountedEvents events;
    QTreeView views[std::size(kPages)];
    for (QTreeView &view : views) {
        view.resize(900, 600);
        if (shown)
            view.show();
    }
    double totalMs = 0;
    double totalSettleMs = 0;
    int totalEditors = 0;
    std::unique_ptr<Assembly> assembly;
    for (size_t p = 0; p < std::size(kPages); ++p) {
        ThreadClock clock;
        qint64 ns = 0;
        qint64 settleNs = 0;
        for (int i = 0; i < runs; ++i) {
            // The new owners are made before the old ones are released, and both happen before the
            // clock starts, so neither counts as build time. Events posted by that release are
            // still pending and fall to the `settle()` below.
            assembly = std::make_unique<Assembly>(&events);
            clock.start();
            kPages[p].build(&views[p], profile, assembly->context);
            ns += clock.nsecsElapsed();
            clock.start();
            settle();
            settleNs += clock.nsecsElapsed();
        }
        // Counted once after the runs, so the figures describe what the last build left in the
        // view.
        const int editors = editorsOf(&views[p]);
        // Searching from the viewport leaves out the view's own header and scroll bars.
        const int widgets = views[p].viewport()->findChildren<QWidget *>().size();
        // Nanoseconds summed over the runs become milliseconds per build: 100,000,000 ns over 50
        // runs is 2 ms.
        totalMs += double(ns) / runs / 1e6;
        totalSettleMs += double(settleNs) / runs / 1e6;
        totalEditors += editors;
        std::printf(
            "  type %d %-9s %7.3f ms per build (then %7.3f ms of posted events), %4d editors, %5d widgets\n",
            int(code), kPages[p].name, double(ns) / runs / 1e6, double(settleNs) / runs / 1e6, editors,
            widgets);
    }
    std::printf("  type %d four pages: %.3f ms (then %.3f ms of posted events), %d editors (%s views)\n",
                int(code), totalMs, totalSettleMs, totalEditors, shown ? "shown" : "hidden");

    // A reload over the four pages of one assembly.
    assembly = std::make_unique<Assembly>(&events);
    // All four pages share one context here, so a single emit reaches the listeners of each.
    for (size_t p = 0; p < std::size(kPages); ++p)
        kPages[p].build(&views[p], profile, assembly->context);
    settle();
    // Taken after settling, so that a write made while building is not blamed on the reload.
    const SettingsImage::Bytes before = settings_image().snapshot();
    ThreadClock clock;
    clock.start();
    for (int i = 0; i < runs; ++i)
        emit events.settingsReloaded();
    const double reloadMs = double(clock.nsecsElapsed()) / runs / 1e6;
    const bool unchanged = settings_image().snapshot() == before;
    std::printf("  type %d settings reload: %.3f ms over %d receivers, image %s\n", int(code), reloadMs,
                events.reloadListeners(), unchanged ? "unchanged" : "CHANGED");
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, whose constructor picks the platform plugin.
    offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const BenchArguments arguments(argc, argv, 50, {36, 50, 40, 45});
    const int runs = arguments.runs;
    fillPattern();
    // The whole list of types runs twice, first hidden, then shown: four types make eight calls.
    for (bool shown : {false, true}) {
        for (quint8 code : arguments.codes)
            benchType(code, runs, shown);
    }
    return 0;
}
