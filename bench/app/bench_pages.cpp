// The window's page assembly for a device type (milliseconds of GUI-thread CPU time per assembly and
// for the posted events it leaves, widgets created) and the start-up time from the program's start
// to the first shown window.
// Assemblies are timed with the state section shown (as at start-up and after connecting) and with
// the settings section shown on its first tab, the geozones (as when the language is switched
// there).
//
//   bench_app_pages [assemblies]      (default 50; runs offscreen when there is no display)
#include "app/DevicePages.h"
#include "app/MainWindow.h"
#include "bench/app/Settle.h"
#include "bench/app/ThreadClock.h"
#include "model/DeviceProfileTable.h"
#include "pages/PageContext.h"
#include "settings/SettingsPages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>

#include <cstdio>
#include <memory>

namespace {

void benchAssembly(MainWindow &window, uint8_t code, int runs, const char *section)
{
    DevicePages *pages = window.pages();
    pages->build(code, 0); // warm-up
    settle();
    const int widgets = pages->assembledWidgetCount();
    const int liveBefore = QApplication::allWidgets().size();
    ThreadClock clock;
    qint64 buildNs = 0;
    qint64 settleNs = 0;
    for (int i = 0; i < runs; ++i) {
        clock.start();
        pages->build(code, 0);
        buildNs += clock.nsecsElapsed();
        clock.start();
        settle();
        settleNs += clock.nsecsElapsed();
    }
    const int liveAfter = QApplication::allWidgets().size();
    std::printf("build_device_pages(%d), %s section: %.3f ms per assembly (then %.3f ms of posted events) over %d "
                "assemblies, %d widgets created per assembly, live widgets %d -> %d\n",
                int(code), section, double(buildNs) / runs / 1e6, double(settleNs) / runs / 1e6, runs, widgets,
                liveBefore, liveAfter);
}

// The share of the editor pages (track, power saving, security, geozones) in an assembly: the four
// builders run on the window's own views, with owners of their own.
void benchEditorPages(MainWindow &window, uint8_t code, int runs, const char *section)
{
    using Builder = void (*)(QTreeView *, const TDeviceProfile &, const PageContext &);
    const struct {
        const char *view;
        Builder build;
    } pages[] = {{"SetTrackView", build_track_page},
                 {"SetPowerView", build_power_page},
                 {"SetSecurityView", build_security_page},
                 {"SetGeozoneView", build_geozones_page}};
    const TDeviceProfile profile = *find_device_profile(code);
    ThreadClock clock;
    qint64 buildNs = 0;
    for (int i = 0; i < runs; ++i) {
        QObject models;
        QWidget widgets;
        PageContext context;
        context.models = &models;
        context.widgets = &widgets;
        context.events = window.pageEvents();
        clock.start();
        for (const auto &page : pages)
            page.build(window.findChild<QTreeView *>(QLatin1String(page.view)), profile, context);
        buildNs += clock.nsecsElapsed();
        settle();
    }
    std::printf("  of which the editor pages (track, power saving, security, geozones), %s section: %.3f ms\n",
                section, double(buildNs) / runs / 1e6);
    window.pages()->build(code, 0);
    settle();
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);

    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 50;
    const qint64 appMs = sinceStart.elapsed();

    auto window = std::make_unique<MainWindow>();
    window->show();
    const bool exposed = QTest::qWaitForWindowExposed(window.get());
    std::printf("start-up: %lld ms to the first shown window (application %lld ms)%s\n",
                static_cast<long long>(sinceStart.elapsed()), static_cast<long long>(appMs),
                exposed ? "" : " [window not exposed]");

    for (const char *section : {"state", "settings"}) {
        if (qstrcmp(section, "settings") == 0)
            window->findChild<QAbstractButton *>(QStringLiteral("SystemSettings"))->click();
        for (uint8_t code : {uint8_t(36), uint8_t(50), uint8_t(40)}) {
            benchAssembly(*window, code, runs, section);
            benchEditorPages(*window, code, runs, section);
        }
    }
    window->close();
    return 0;
}
