#pragma once

#include "worker/TWorkerOutcome.h"

#include <QString>

struct TWorkerReport;

// The worker's texts as the worker shows them: its Russian source texts passed through the
// translator installed in the program (context "usb_handler").
class WorkerTexts
{
public:
    static QString text(const char *source);
    // Why `job` failed in this report: the reason its outcome names where the outcome says more than
    // the last status (a rejected or unanswered PIN, a device list that never came), else the last
    // status.
    static QString failure(const TWorkerReport &report, EWorkerJob job);
};
