#pragma once

#include "model/DeviceProfileStore.h"
#include "worker/WorkerMetaTypes.h"
#include "worker/WorkerThread.h"
#include "worker/usb_handler.h"

#include <QLoggingCategory>

// What every worker benchmark does first: no debug output, the worker's types, a device type.
inline void prepareWorkerBench(uint8_t deviceType)
{
    QLoggingCategory::setFilterRules(QStringLiteral("zarvo.*.debug=false"));
    registerWorkerMetaTypes();
    apply_device_profile(deviceType);
}

// The real worker in a thread of its own, as the window runs it. Connect to `worker` before
// start(); at the end it is shut down and deleted in its own thread.
class BenchWorker
{
public:
    BenchWorker(const QString &pin, const TServerAddress &server)
        : worker(new usb_handler(pin, server)), m_thread(worker)
    {
    }

    void start() { m_thread.start(); }

    usb_handler *const worker;

private:
    WorkerThread m_thread;
};
