#pragma once

#include "bench/app/BenchArguments.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingsImage.h"
#include "pages/PageContext.h"
#include "pages/PageEvents.h"

#include <QApplication>
#include <QList>
#include <QObject>
#include <QWidget>

// The owners of one page assembly, as the window hands them to the builders.
struct Assembly {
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

// A settings image with no zero byte in sight: every editor has something to show.
inline void fillPattern()
{
    settings_image().modify([](SettingsImage::Bytes &bytes) {
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = quint8(i * 7 + 3);
    });
}

// Runs a page benchmark from its command line "[builds [type...]]": `bench(code, builds, shown)` for
// every type, hidden views first, then shown, over the pattern image. Offscreen when there is no
// display.
template <typename Bench>
int runPageBench(int argc, char **argv, const QList<quint8> &defaultCodes, Bench bench)
{
    offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const BenchArguments arguments(argc, argv, 50, defaultCodes);
    fillPattern();
    for (bool shown : {false, true}) {
        for (quint8 code : arguments.codes)
            bench(code, arguments.runs, shown);
    }
    return 0;
}
