#pragma once

#include "cli/CliOptions.h"

#include <QString>
#include <functional>

class InterruptWatcher;
class ProgressPrinter;
class TrackerCommands;

// Production mode (--repeat): one tracker after another on the same port. Waits for the port to
// appear, connects, reads the IMEI, applies the same settings or firmware file (or makes the
// tracker's label), prints one line
// "IMEI<tab>ok" or "IMEI<tab>failed<tab>reason", then waits for the port to go away (the tracker
// unplugged) and for the next one, until interrupted.
class ProductionRun
{
public:
    ProductionRun(const TCliOptions &options, TrackerCommands *tracker, ProgressPrinter *printer,
                  InterruptWatcher *interrupts);

    // 0 when every tracker succeeded (or none came), 1 when one failed, 2 for a bad file.
    int run();

private:
    int oneTracker(QString *imei);
    bool portPresent() const;
    QString portIdentity() const;
    // Waits until `done` holds; false when interrupted.
    bool waitUntil(const std::function<bool()> &done, int pollMs);

    TCliOptions m_options;
    TrackerCommands *m_tracker;
    ProgressPrinter *m_printer;
    InterruptWatcher *m_interrupts;
};
