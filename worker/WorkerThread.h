#pragma once

#include <QThread>

class usb_handler;

// The worker in a thread of its own, for the window, the command line, the tests and the
// benchmarks alike: moved to the thread here, started by start(), ended by stop().
class WorkerThread
{
public:
    // How the worker's loop runs once the thread has started.
    enum class ELoop {
        Timer,     // the loop starts with the thread and runs on its own timer (the window)
        OnRequest, // a pass runs only when the owner calls main_loop() in the thread (the command line)
    };

    // Takes the worker, which must have no parent; the thread is not started yet.
    explicit WorkerThread(usb_handler *worker, ELoop loop = ELoop::Timer);
    // stop() without a time-out.
    ~WorkerThread();
    WorkerThread(const WorkerThread &) = delete;
    WorkerThread &operator=(const WorkerThread &) = delete;

    void start();
    // Ends the work: a state read stops at its next row, a transfer is cancelled and a connect is
    // abandoned; the worker's shutdown (the link closed, with the close notice through the relay
    // server) is posted to its thread, which then ends; the worker is deleted in its thread.
    // False when the thread did not end within `timeoutMs`: then the worker and the thread are left
    // to the end of the process, never deleted while running. Called once; nothing happens after.
    bool stop(unsigned long timeoutMs = ULONG_MAX);

    usb_handler *worker() const { return m_worker; }
    QThread *thread() { return m_thread; }

private:
    usb_handler *m_worker;
    QThread *m_thread;
};
