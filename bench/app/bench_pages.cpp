// The window's page assembly for a device type (milliseconds per assembly, widgets created) and
// the start-up time from the program's start to the first shown window. Assemblies are timed with
// the state section shown (as at start-up and after connecting) and with the settings section
// shown on its first tab, the geozones (as when the language is switched there).
//
//   bench_app_pages [assemblies]      (default 50; runs offscreen when there is no display)
#include "app/DevicePages.h"
#include "app/MainWindow.h"
#include "bench/app/Settle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>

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
    QElapsedTimer clock;
    qint64 buildNs = 0;
    for (int i = 0; i < runs; ++i) {
        clock.start();
        pages->build(code, 0);
        buildNs += clock.nsecsElapsed();
        settle();
    }
    const int liveAfter = QApplication::allWidgets().size();
    std::printf("build_device_pages(%d), %s section: %.3f ms per assembly over %d assemblies, %d widgets "
                "created per assembly, live widgets %d -> %d\n",
                int(code), section, double(buildNs) / runs / 1e6, runs, widgets, liveBefore, liveAfter);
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

    for (uint8_t code : {uint8_t(36), uint8_t(50), uint8_t(40)})
        benchAssembly(*window, code, runs, "state");
    window->findChild<QAbstractButton *>(QStringLiteral("SystemSettings"))->click();
    for (uint8_t code : {uint8_t(36), uint8_t(50), uint8_t(40)})
        benchAssembly(*window, code, runs, "settings");
    window->close();
    return 0;
}
