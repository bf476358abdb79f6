#include "worker/WorkerThread.h"

#include "worker/WorkerMetaTypes.h"
#include "worker/usb_handler.h"

WorkerThread::WorkerThread(usb_handler *worker, ELoop loop)
    : m_worker(worker), m_thread(new QThread)
{
    registerWorkerMetaTypes();
    m_thread->setObjectName(QStringLiteral("worker"));
    m_worker->moveToThread(m_thread);
    if (loop == ELoop::Timer)
        QObject::connect(m_thread, &QThread::started, m_worker, &usb_handler::main_loop);
    QObject::connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
}

WorkerThread::~WorkerThread()
{
    stop();
}

void WorkerThread::start()
{
    m_thread->start();
}

bool WorkerThread::stop(unsigned long timeoutMs)
{
    if (!m_thread)
        return true;
    if (!m_thread->isRunning()) {
        delete m_worker;
    } else {
        // The flags are read by the worker's thread while it works; the shutdown runs after the
        // pass in progress, and the worker is deleted as its thread ends.
        m_worker->on_irq();
        m_worker->stop_connection();
        usb_handler *w = m_worker;
        QMetaObject::invokeMethod(
            w,
            [w] {
                w->shutdown();
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
        if (!m_thread->wait(timeoutMs)) {
            m_thread = nullptr;
            m_worker = nullptr;
            return false;
        }
    }
    delete m_thread;
    m_thread = nullptr;
    m_worker = nullptr;
    return true;
}
