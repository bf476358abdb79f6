#include "cli/ProductionRun.h"

#include "cli/CliApp.h"
#include "cli/ExitCode.h"
#include "cli/InterruptWatcher.h"
#include "cli/ProgressPrinter.h"
#include "cli/TrackerCommands.h"
#include "model/PayloadMac.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QTimer>

namespace {
constexpr int kPollMs = 100;
constexpr int kSettleMs = 300; // a port that just appeared may not be ready to open at once
} // namespace

ProductionRun::ProductionRun(const TCliOptions &options, TrackerCommands *tracker, ProgressPrinter *printer,
                             InterruptWatcher *interrupts)
    : m_options(options), m_tracker(tracker), m_printer(printer), m_interrupts(interrupts)
{
}

bool ProductionRun::portPresent() const
{
    const QString &port = m_options.port;
    if (port.contains(QLatin1Char('/')))
        return QFileInfo::exists(port);
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        if (info.portName() == port || info.systemLocation() == port)
            return true;
    }
    return false;
}

// What the port name stands for now (the device a link points to), so that a port replaced
// between two polls is still seen as a new tracker.
QString ProductionRun::portIdentity() const
{
    if (!m_options.port.contains(QLatin1Char('/')))
        return m_options.port;
    const QFileInfo info(m_options.port);
    return info.isSymLink() ? info.symLinkTarget() : info.canonicalFilePath();
}

bool ProductionRun::waitUntil(const std::function<bool()> &done, int pollMs)
{
    while (!done()) {
        if (m_interrupts->interrupted())
            return false;
        QEventLoop loop;
        QTimer::singleShot(pollMs, &loop, &QEventLoop::quit);
        QObject::connect(m_interrupts, &InterruptWatcher::interrupt, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return !m_interrupts->interrupted();
}

int ProductionRun::oneTracker(QString *imei)
{
    int code = m_tracker->connectTracker();
    if (code != ExitOk)
        return code;
    // The connect forgot every value of the tracker before; the IMEI and the rest are this one's.
    code = m_tracker->readGroup(0);
    *imei = m_tracker->imei();
    if (code != ExitOk)
        return code;
    if (m_options.command == QLatin1String("label")) {
        // An IMEI or ICCID that this tracker lacks fails this tracker, not the line (the files the
        // label goes to were checked before the first tracker).
        const int made = m_tracker->makeLabel();
        return made == ExitUsage ? ExitFailed : made;
    }
    const QString file = m_options.jsonFile.isEmpty() ? m_options.args.first() : m_options.jsonFile;
    if (m_options.command == QLatin1String("firmware"))
        return m_tracker->uploadFirmware(file);
    return m_tracker->uploadSettings(file);
}

int ProductionRun::run()
{
    // The file is checked once, before the first tracker.
    QString error;
    const int check = TrackerCommands::checkInputFile(m_options, &error);
    if (check != ExitOk) {
        m_printer->error(error);
        return check;
    }

    int done = 0;
    int failed = 0;
    m_printer->note(QStringLiteral("Waiting for a tracker on %1").arg(m_options.port));
    while (waitUntil([this] { return portPresent(); }, kPollMs)) {
        const QString identity = portIdentity();
        QEventLoop settle;
        QTimer::singleShot(kSettleMs, &settle, &QEventLoop::quit);
        settle.exec();

        QString imei;
        const int code = oneTracker(&imei);
        m_tracker->disconnectTracker();
        if (imei.isEmpty())
            imei = QStringLiteral("-");
        ++done;
        if (code == ExitOk) {
            CliApp::print(imei + QStringLiteral("\tok"));
        } else {
            ++failed;
            QString reason = m_tracker->lastError();
            reason.replace(QLatin1Char('\t'), QLatin1Char(' '));
            CliApp::print(imei + QStringLiteral("\tfailed\t") + reason);
        }
        if (code == ExitUsage) // the file itself is refused: no point in going on
            break;
        m_printer->note(QStringLiteral("Waiting for the next tracker on %1").arg(m_options.port));
        if (!waitUntil([this, identity] { return !portPresent() || portIdentity() != identity; }, kPollMs))
            break;
    }
    m_printer->error(QStringLiteral("%1 tracker(s): %2 ok, %3 failed").arg(done).arg(done - failed).arg(failed));
    return failed == 0 ? ExitOk : ExitFailed;
}
