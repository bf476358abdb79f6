#pragma once

#include "model/DeviceProfileTable.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// The arguments of the page benchmarks, "[runs [type...]]": the number of runs (at least 1) and the
// device types that have a profile; the defaults where none are given.
struct BenchArguments {
    int runs;
    QList<quint8> codes;

    BenchArguments(int argc, char **argv, int defaultRuns, const QList<quint8> &defaultCodes)
        : runs(argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : defaultRuns)
    {
        for (int i = 2; i < argc; ++i) {
            const quint8 code = quint8(QByteArray(argv[i]).toInt());
            if (find_device_profile(code))
                codes.append(code);
        }
        if (codes.isEmpty())
            codes = defaultCodes;
    }
};

// Without a display the benchmarks run offscreen; call before the application is made.
inline void offscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
