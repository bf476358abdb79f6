#pragma once

#include "model/DeviceProfileStore.h"
#include "worker/WorkerMetaTypes.h"
#include "worker/usb_handler.h"

#include <QLoggingCategory>
#include <QThread>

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
    BenchWorker(const QString &pin, const TServerAddress &server) : worker(new usb_handler(pin, server))
    {
        worker->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::started, worker, &usb_handler::main_loop);
        QObject::connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    }
    ~BenchWorker()
    {
        if (!m_thread.isRunning()) {
            delete worker;
            return;
        }
        usb_handler *w = worker;
        QMetaObject::invokeMethod(
            w,
            [w] {
                w->shutdown();
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
        m_thread.wait();
    }
    BenchWorker(const BenchWorker &) = delete;
    BenchWorker &operator=(const BenchWorker &) = delete;

    void start() { m_thread.start(); }

    usb_handler *const worker;

private:
    QThread m_thread;
};
