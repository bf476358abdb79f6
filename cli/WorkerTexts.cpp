/*
 * Picks one line of text for a failed job: its outcome selects a fixed text in three cases, and
 * otherwise the report's last status is used.
 */
#include "cli/WorkerTexts.h"

#include "cli/WorkerSession.h"

#include <QCoreApplication>

QString WorkerTexts::text(const char *source)
{
    // With no matching translation installed, Qt returns the source itself, so the Russian text
    // appears.
    return QCoreApplication::translate("usb_handler", source);
}

QString WorkerTexts::failure(const TWorkerReport &report, EWorkerJob job)
{
    const TWorkerOutcome *o = report.outcome(job);
    // A null outcome counts as Done, which falls to the default and so to the last status.
    switch (o ? o->outcome : EOutcome::Done) {
    case EOutcome::PinRejected:
        return text("Введен неверный пин-код");
    case EOutcome::NoAnswer:
        if (job == EWorkerJob::Connect) // the PIN went unanswered; the last status is the general one
            return text("Устройство не отвечает");
        break;
    case EOutcome::NotReceived:
        if (job == EWorkerJob::DeviceList)
            return QStringLiteral("The device list is not received");
        break;
    default:
        break;
    }
    // Empty when the request brought no status at all.
    return report.lastStatus();
}
