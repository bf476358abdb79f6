/*
 * Registers the worker's record types with Qt, which queued signals need to copy arguments between
 * threads.
 */
#include "worker/WorkerMetaTypes.h"

#include "link/LinkMetaTypes.h"
#include "worker/TCan_boot_inf.h"
#include "worker/TWorkerOutcome.h"

void registerWorkerMetaTypes()
{
    registerLinkMetaTypes();
    qRegisterMetaType<TCan_boot_inf>("TCan_boot_inf");
    qRegisterMetaType<TWorkerOutcome>("TWorkerOutcome");
}
