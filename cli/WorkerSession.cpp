/*
 * Lets a caller use the worker, which lives in its own thread, as if its calls were synchronous.
 * run() posts a function to that thread and waits in a local event loop while the worker's signals
 * are gathered into one report, which it then returns. The other requests are built on run(),
 * while cancel() goes past it.
 */
#include "cli/WorkerSession.h"

#include "cli/ProgressPrinter.h"
#include "model/DeviceProfileStore.h"
#include "model/DeviceProfileTable.h"
#include "model/StateBuffer.h"
#include "worker/usb_handler.h"

#include <QEventLoop>

// Searches from the newest outcome back, so a repeated job is judged by its last result. The
// pointer leads into this report and is valid only as long as the report lives unchanged.
const TWorkerOutcome *TWorkerReport::outcome(EWorkerJob job) const
{
    for (auto it = outcomes.crbegin(); it != outcomes.crend(); ++it) {
        if (it->job == job)
            return &*it;
    }
    return nullptr;
}

bool TWorkerReport::done(EWorkerJob job) const
{
    const TWorkerOutcome *o = outcome(job);
    return o && o->ok();
}

WorkerSession::WorkerSession(const QString &pin, bool english, ProgressPrinter *printer, QObject *parent)
    : QObject(parent)
    , m_worker(new usb_handler(pin, TServerAddress()))
    , m_thread(m_worker, WorkerThread::ELoop::OnRequest)
    , m_printer(printer)
{
    // Called directly because the thread is not started until the end of this constructor.
    m_worker->set_current_language(english ? 1 : 0);

    connect(m_worker, &usb_handler::status_message, this, [this](const QString &s) {
        record([&](TWorkerReport &r) { r.statuses << s; });
        m_printer->status(s);
    });
    // These texts go into the report but, unlike status messages, are not printed.
    connect(m_worker, &usb_handler::progress_message, this,
            [this](const QString &s) { record([&](TWorkerReport &r) { r.statuses << s; }); });
    connect(m_worker, &usb_handler::bar_percentage, this, [this](int p) { m_printer->percent(p); });
    connect(m_worker, &usb_handler::device_type_received, this, [] {
        // The pages of the window follow the reported type; here the profile does, before anything
        // else is asked of this tracker.
        if (!apply_device_profile(state_buffer().deviceType()) && device_profile_store().appliedCode() == 0)
            apply_device_profile(default_device_type);
    });
    connect(m_worker, &usb_handler::log_data, this,
            [this](const QByteArray &b) { record([&](TWorkerReport &r) { r.logBlocks << b; }); });
    connect(m_worker, &usb_handler::job_finished, this,
            [this](const TWorkerOutcome &o) { record([&](TWorkerReport &r) { r.outcomes << o; }); });
    // An ordinary disconnect leaves the report alone; only a lost link marks it.
    connect(m_worker, &usb_handler::device_disconnected, this, [this](bool lost) {
        if (lost)
            record([](TWorkerReport &r) { r.lost = true; });
    });
    connect(m_worker, &usb_handler::device_list, this, [this](const QList<TDeviceToConfigInfo> &list) {
        record([&](TWorkerReport &r) { r.deviceList = list; });
    });
    m_thread.start();
}

// The worker closes the link in its thread and is deleted there as the thread ends.
WorkerSession::~WorkerSession() = default;

// Signals that arrive while no run() is waiting have no report to go to and are dropped.
void WorkerSession::record(const std::function<void(TWorkerReport &)> &fn)
{
    if (m_report)
        fn(*m_report);
}

// Calls must not nest: there is one m_report, and an inner call would replace it and then set it
// to null. fn runs in the worker's thread.
TWorkerReport WorkerSession::run(const std::function<void(usb_handler *)> &fn)
{
    TWorkerReport report;
    m_report = &report;
    QEventLoop loop;
    bool done = false;
    usb_handler *worker = m_worker;
    // The answer is posted to this object after every signal of the call, so it arrives last.
    QMetaObject::invokeMethod(
        worker,
        [worker, fn, this, &loop, &done] {
            fn(worker);
            QMetaObject::invokeMethod(
                this,
                [&loop, &done] {
                    done = true;
                    loop.quit();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    if (!done)
        loop.exec();
    m_report = nullptr;
    return report;
}

// The request and the loop that carries it out go in one posted call, so nothing else posted to
// the worker can come between them.
TWorkerReport WorkerSession::serve(const std::function<void(usb_handler *)> &request)
{
    return run([request](usb_handler *w) {
        request(w);
        w->main_loop();
    });
}

TWorkerReport WorkerSession::connectTo(const TDeviceToConnect &target)
{
    return serve([target](usb_handler *w) { w->start_connection(target); });
}

TWorkerReport WorkerSession::deviceList(const TServerAddress &server)
{
    return run([server](usb_handler *w) { w->update_server_param(server); });
}

void WorkerSession::disconnectTracker()
{
    // Without a link there is nothing to stop, so this may be called after any command, even one
    // that did not connect.
    if (isConnected())
        serve([](usb_handler *w) { w->stop_connection(); });
}

bool WorkerSession::isConnected() const
{
    return m_worker->isConnected();
}

// Called directly and not posted: while the worker is busy in its loop, a posted call would wait
// until that very work had ended.
void WorkerSession::cancel()
{
    m_worker->stop_connection(); // only sets the request flag
}
