// The state views under new values: milliseconds from a queued state update to the end of the
// painting it causes, for each state tab shown in turn (every value changes, all 320 labels of the
// radio-tag tab among them), on RX-40 (36) and on RX-60 (37, no CAN tabs); and milliseconds per
// assembly of the state views alone.
//
//   bench_app_state_update [updates]      (default 200; runs offscreen when there is no display)
#include "app/Accelerators.h"
#include "app/DevicePages.h"
#include "app/MainWindow.h"
#include "model/DeviceProfileTable.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"
#include "pages/PageContext.h"
#include "pages/PageEvents.h"
#include "pages/RadioTagsPolling.h"
#include "state/StatePages.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Counts the paint events of a widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// New values for every row, each shown differently from the round before (bytes of 0 and of 1 in
// turn, so flags turn on and off); the radio-tag words have every bit flipped.
void changeValues(int round)
{
    for (int r = 0; r < state_param_count; ++r) {
        const TStateParam &p = state_params[r];
        if (p.slot < 0)
            continue;
        const bool radioWord = p.id >= 1652 && p.id <= 1661;
        QByteArray bytes(p.size, char(round % 2 ? (radioWord ? 0xFF : 0x01) : 0x00));
        if (p.type == ValueText)
            bytes = QByteArray::number(round).leftJustified(p.size - 1, 'x', true) + '\0';
        state_buffer().store(r, bytes);
    }
}

// The widget whose painting ends an update of the tab shown (the radio-tag widget fills its own
// background, so the scroll area's viewport behind it is not painted).
QWidget *paintedOf(QWidget *page)
{
    if (auto *area = qobject_cast<QScrollArea *>(page))
        return area->widget();
    if (auto *view = qobject_cast<QTreeView *>(page))
        return view->viewport();
    QTreeView *view = page->findChild<QTreeView *>();
    return view ? view->viewport() : page;
}

struct Figures {
    QString tab;
    double meanMs;
    double medianMs;
    double maxMs;
};

// Each state tab shown in turn: `updates` updates, each a queued call of the window's slot for the
// worker's state_updated, timed to the end of the painting.
std::vector<Figures> benchUpdates(MainWindow &window, int updates)
{
    std::vector<Figures> out;
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("sysStateTabs"));
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QWidget *painted = paintedOf(tabs->widget(i));
        PaintCounter counter;
        painted->installEventFilter(&counter);
        QElapsedTimer clock;
        std::vector<qint64> times;
        for (int round = -10; round < updates; ++round) { // ten rounds of warm-up
            changeValues(round);
            QCoreApplication::processEvents();
            const int before = counter.paints;
            clock.start();
            QMetaObject::invokeMethod(&window, "if_State_updated", Qt::QueuedConnection);
            while (counter.paints == before && clock.elapsed() < 1000)
                QCoreApplication::sendPostedEvents();
            const qint64 ns = clock.nsecsElapsed();
            if (round >= 0)
                times.push_back(ns);
        }
        painted->removeEventFilter(&counter);
        std::sort(times.begin(), times.end());
        qint64 total = 0;
        for (qint64 t : times)
            total += t;
        out.push_back({Accelerators::plainText(tabs->tabText(i)), double(total) / updates / 1e6, double(times[times.size() / 2]) / 1e6,
                       double(times.back()) / 1e6});
    }
    return out;
}

void printUpdates(const char *type, const std::vector<Figures> &figures)
{
    for (const Figures &f : figures)
        std::printf("%s  %s update to painted: %6.3f ms mean, %6.3f ms median, %6.3f ms max\n", type,
                    f.tab.leftJustified(24).toUtf8().constData(), f.meanMs, f.medianMs, f.maxMs);
}

// The state builders alone, for a profile, under owners of their own.
void benchStateAssembly(const TDeviceProfile &profile, int runs)
{
    QTreeView views[4];
    PageEvents events;
    uint8_t connected = 1;
    QElapsedTimer clock;
    qint64 total = 0;
    for (int i = -3; i < runs; ++i) {
        QObject models;
        auto widgets = std::make_unique<QWidget>();
        PageContext context;
        context.models = &models;
        context.widgets = widgets.get();
        context.events = &events;
        context.connected = &connected;
        clock.start();
        build_system_view(&views[0], profile, context);
        build_navigation_view(&views[1], profile, context);
        build_io_view(&views[2], profile, context);
        build_network_view(&views[3], profile, context);
        for (int kind = 1; kind <= kCanTabKinds; ++kind)
            build_can_tab(kind, profile, context);
        build_extension_tab(profile, context);
        RadioTagsPolling *polling = nullptr;
        build_radio_tags_tab(profile, context, &polling);
        if (i >= 0)
            total += clock.nsecsElapsed();
        for (QTreeView &v : views)
            v.setModel(nullptr);
    }
    std::printf("state views of type 36: %.3f ms per assembly over %d assemblies\n", double(total) / runs / 1e6, runs);
}

void benchWholeAssembly(MainWindow &window, int runs)
{
    QElapsedTimer clock;
    qint64 total = 0;
    for (int i = -3; i < runs; ++i) {
        clock.start();
        window.pages()->build(36, 0);
        if (i >= 0)
            total += clock.nsecsElapsed();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("build_device_pages(36) as a whole: %.3f ms per assembly\n", double(total) / runs / 1e6);
}

void chooseType(MainWindow &window, int code)
{
    auto *combo = window.findChild<QComboBox *>(QStringLiteral("DevtypeCombo"));
    combo->setCurrentIndex(combo->findData(code));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const int updates = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 200;

    auto window = std::make_unique<MainWindow>();
    window->resize(1102, 645);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        std::printf("[window not exposed]\n");
    window->if_Device_connected();

    // A first pass warms the caches of fonts and glyphs for both types.
    for (int code : {36, 37}) {
        chooseType(*window, code);
        benchUpdates(*window, 10);
    }
    // Two passes each, in turn, so that a drift of the machine shows as a difference between passes.
    for (int pass = 0; pass < 2; ++pass) {
        chooseType(*window, 36);
        printUpdates("RX-40", benchUpdates(*window, updates));
        chooseType(*window, 37);
        printUpdates("RX-60", benchUpdates(*window, updates));
    }

    benchStateAssembly(*find_device_profile(36), 50);
    benchWholeAssembly(*window, 50);
    window->close();
    return 0;
}
