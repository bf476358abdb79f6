#pragma once

#include "link/TDeviceToConfigInfo.h"
#include "link/TDeviceToConnect.h"
#include "model/TServerAddress.h"
#include "worker/TWorkerOutcome.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include "worker/WorkerThread.h"

#include <functional>

class ProgressPrinter;
class usb_handler;

// What the worker reported during one request.
struct TWorkerReport {
    QStringList statuses; // what the user was told, progress lines included
    QList<TWorkerOutcome> outcomes;
    QList<TDeviceToConfigInfo> deviceList;
    QList<QByteArray> logBlocks; // in arrival order (the end of the log first)
    bool lost = false;           // the worker reported the tracker lost (no answer, cut link)

    // The last outcome of `job` in this request; null when the job did not end in it.
    const TWorkerOutcome *outcome(EWorkerJob job) const;
    // The job ended in this request, and well.
    bool done(EWorkerJob job) const;
    QString lastStatus() const { return statuses.isEmpty() ? QString() : statuses.last(); }
};

// The tracker worker (usb_handler, which owns the link) in a thread of its own, driven one request
// at a time: a request sets the worker's flags in the worker thread and runs one pass of its loop
// there, which serves it; the call returns when the pass has ended and every signal of the pass has
// been handled here. Statuses and progress go to the printer as they arrive.
class WorkerSession : public QObject
{
    Q_OBJECT

public:
    WorkerSession(const QString &pin, bool english, ProgressPrinter *printer, QObject *parent = nullptr);
    ~WorkerSession() override;

    // Sets requests and runs one loop pass. The report covers the signals of this call.
    TWorkerReport serve(const std::function<void(usb_handler *)> &request);
    // Runs `fn` in the worker thread (no loop pass) and waits.
    TWorkerReport run(const std::function<void(usb_handler *)> &fn);

    // Connects to a target: the PIN check and the device type; applies the device's profile.
    TWorkerReport connectTo(const TDeviceToConnect &target);
    // The relay server's list.
    TWorkerReport deviceList(const TServerAddress &server);
    // Ordinary disconnection with the close notice (nothing when not connected).
    void disconnectTracker();
    bool isConnected() const;

    // Cancels what runs now (the worker's disconnect request: stops a transfer before its next
    // chunk or block). Safe from this thread at any time.
    void cancel();

private:
    void record(const std::function<void(TWorkerReport &)> &fn);

    usb_handler *m_worker;
    WorkerThread m_thread;
    ProgressPrinter *m_printer;
    TWorkerReport *m_report = nullptr; // of the call in progress
};
