#pragma once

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
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 50;
    QList<quint8> codes;
    for (int i = 2; i < argc; ++i) {
        const quint8 code = quint8(QByteArray(argv[i]).toInt());
        if (find_device_profile(code))
            codes.append(code);
    }
    if (codes.isEmpty())
        codes = defaultCodes;
    fillPattern();
    for (bool shown : {false, true}) {
        for (quint8 code : qAsConst(codes))
            bench(code, runs, shown);
    }
    return 0;
}
