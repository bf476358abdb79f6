/*
 * Carries one update from its checks to the end of flashing. start() settles the account and runs
 * a CanDownloadJob in a new thread; the result comes back to finish(), which on success uploads
 * the file, arms m_progress and starts the timer. From then on each read passed to canInfo() moves
 * m_progress forward, until it is finished or stalled and the timer stops. m_job marks a running
 * download and m_progress a running flash, and start() refuses while either is active.
 */
#include "app/CanUpdateFlow.h"

#include "app/CanDownloadJob.h"
#include "canupdate/CanRequests.h"
#include "canupdate/CanUpdateTexts.h"
#include "model/Configuration.h"
#include "model/DeviceProfileStore.h"
#include "model/StateBuffer.h"

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <cstring>

namespace
{

constexpr quint16 kUpdatePercentId = 2999;

float updatePercent()
{
    const QByteArray bytes = state_buffer().valueById(kUpdatePercentId);
    // An absent or odd-sized value counts as 0 percent.
    if (bytes.size() != 4)
        return 0.0f;
    // The four bytes are a little-endian float: 00 00 48 42 gives 0x42480000, which is 50.0.
    const quint32 raw = qFromLittleEndian<quint32>(bytes.constData());
    float value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

void wipe(QString &text)
{
    text.fill(QLatin1Char('\0'));
    text.clear();
}

} // namespace

CanUpdateFlow::CanUpdateFlow(QWidget *window, QTimer *canInfoTimer, THooks hooks)
    : QObject(window), m_window(window), m_timer(canInfoTimer), m_hooks(std::move(hooks))
{
}

CanUpdateFlow::~CanUpdateFlow()
{
    if (m_job)
        m_job->cancel();
    // Waits for run() to return, so the thread object isn't destroyed while its thread still runs.
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
    forgetAccount();
    wipe(m_login);
}

void CanUpdateFlow::forgetAccount()
{
    wipe(m_password);
    m_have_account = false;
}

void CanUpdateFlow::bindTab(QWidget *settingsTabs)
{
    m_label = settingsTabs->findChild<QLabel *>(QStringLiteral("can_info_label"));
    m_button = settingsTabs->findChild<QPushButton *>(QStringLiteral("UpdateCanFirmware"));
    if (m_button)
        m_button->setEnabled(!m_job);
    // A rebuild (also the one after a language switch) shows what was read last.
    showInformation();
}

QString CanUpdateFlow::informationText() const
{
    // m_boot is empty after a connection change, so the old tracker's information gives way to the
    // heading until a read with present() true arrives.
    QString text =
        m_shown && m_boot ? CanUpdateTexts::information(*m_shown, m_shown_percent) : CanUpdateTexts::heading();
    if (m_report)
        text += m_report() + QLatin1Char('\n');
    return text;
}

void CanUpdateFlow::showInformation()
{
    if (m_label)
        m_label->setText(informationText());
}

void CanUpdateFlow::report(std::function<QString()> text)
{
    m_report = std::move(text);
    m_hooks.status(m_report());
    showInformation();
}

void CanUpdateFlow::connectionChanged()
{
    // The new number makes finish() see another connection even if the same tracker returns: a
    // download bound to 3 ends at 5 after a disconnect and a reconnect.
    ++m_serial;
    m_boot.reset();
    m_progress.stop();
    m_final_read = false;
    m_timer->stop();
    // A running job still ends in finish(), which replaces the report, so only the idle case
    // clears it here.
    if (m_job) {
        m_cancelled = true;
        m_job->cancel();
    } else {
        // What was reported belongs to the previous connection.
        m_report = nullptr;
    }
}

void CanUpdateFlow::start()
{
    if (!m_hooks.connected() || m_job || m_progress.active())
        return;
    const TConfigValue<TCanUpdateAccount> config = Configuration().canUpdateServer();
    if (!config.ok()) {
        const QString error = config.error;
        report([error] { return error; });
        return;
    }
    if (!m_boot) {
        report([] { return CanUpdateTexts::result(ECanResult::ProcessorIdError); });
        return;
    }
    if (!m_have_account) {
        // The login typed last is proposed again (after a refusal too); the configured one first.
        QString login = m_login.isEmpty() ? config.value->login : m_login;
        QString password;
        if (!m_hooks.askAccount(&login, &password)) {
            wipe(password);
            return;
        }
        wipe(m_login);
        m_login = login;
        m_password = password;
        m_have_account = true;
        wipe(password);
    }
    // The limits count UTF-8 bytes, not characters: ten Cyrillic letters take 20 bytes. Forgetting
    // the account makes the next start() ask again.
    if (m_login.toUtf8().size() > Can_loader::kMaxLoginBytes || m_login.isEmpty() ||
        m_password.toUtf8().size() > Can_loader::kMaxPasswordBytes) {
        forgetAccount();
        report([] { return CanUpdateTexts::accountRefused(); });
        return;
    }

    TCanServer server;
    server.address = config.value->server;
    server.tls = config.value->tls;
    m_bound_serial = m_serial;
    m_bound_device = CanRequests::deviceId(*m_boot);
    m_boot_before = m_boot;
    m_cancelled = false;
    m_thread = new QThread(this);
    // Created without a parent, since Qt doesn't move an object that has one to another thread.
    // The thread's finished() signal deletes it.
    m_job = new CanDownloadJob(server, m_login, m_password, *m_boot, m_limits);
    m_job->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_job, &CanDownloadJob::run);
    connect(m_job, &CanDownloadJob::finished, this, &CanUpdateFlow::finish);
    connect(m_thread, &QThread::finished, m_job, &QObject::deleteLater);

    // The range 0 to 0 shows a busy bar without a percentage; with auto-close and auto-reset off,
    // finish() takes the dialog away.
    m_dialog = new QProgressDialog(CanUpdateTexts::downloading(), tr("Отмена"), 0, 0, m_window);
    m_dialog->setObjectName(QStringLiteral("CanUpdateProgress"));
    m_dialog->setWindowTitle(CanUpdateTexts::progressTitle());
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    connect(m_dialog, &QProgressDialog::canceled, this, [this] {
        m_cancelled = true;
        if (m_job)
            m_job->cancel();
    });
    report([] { return CanUpdateTexts::downloading(); });
    if (m_button)
        m_button->setEnabled(false);
    m_thread->start();
    m_dialog->show();
}

void CanUpdateFlow::finish(int result, const QByteArray &file)
{
    // run() emits its signal as its last step, so the wait below is short.
    m_job = nullptr;
    m_thread->quit();
    m_thread->wait();
    m_thread->deleteLater();
    m_thread = nullptr;
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
    }
    if (m_button)
        m_button->setEnabled(true);

    // The user may cancel when the file is already complete but its signal is still queued; the
    // cancel wins and nothing is uploaded.
    ECanResult r = ECanResult(result);
    if (m_cancelled && r == ECanResult::Downloaded)
        r = ECanResult::Cancelled;
    // A changed serial has already turned a download into Cancelled through m_cancelled. For a
    // complete file this test therefore catches a lost connection or another device id; after a
    // refusal it also stops the new prompt.
    const bool sameTracker = m_bound_serial == m_serial && m_hooks.connected() && m_boot &&
                             CanRequests::deviceId(*m_boot) == m_bound_device;
    if (r == ECanResult::Downloaded && !sameTracker) {
        report([] { return CanUpdateTexts::trackerChanged(); });
    } else {
        report([r] { return CanUpdateTexts::result(r); });
        if (r == ECanResult::Downloaded) {
            m_hooks.upload(file);
            m_progress.start(m_boot_before);
            m_timer->start();
        }
    }
    emit downloadFinished(int(r));
    if (r == ECanResult::AuthorizationFailed) {
        // The server refused this account: another one is asked for at once (the login is
        // proposed again), and nothing of the refused password is kept.
        forgetAccount();
        // Deferred to the event loop, so the account dialog opens after finish() has returned.
        if (sameTracker)
            QTimer::singleShot(0, this, &CanUpdateFlow::start);
    }
}

void CanUpdateFlow::canInfo(const TCan_boot_inf &boot)
{
    if (!current_device_profile().has_can)
        return;
    // A read without the processor is shown, but leaves the last known identity in m_boot for
    // finish() to compare.
    if (boot.present())
        m_boot = boot;
    const float percent = updatePercent();
    const CanProgress::EStep step = m_progress.take(percent, &boot);
    // The percentage is the tracker's own, as read.
    m_shown = boot;
    m_shown_percent = CanProgress::clamp(percent);
    showInformation();
    switch (step) {
    case CanProgress::EStep::Idle:
        if (m_final_read) {
            // The read after an update: its per-parameter texts have just taken the status bar,
            // so the update's end is said again, last.
            m_final_read = false;
            if (m_report)
                m_hooks.status(m_report());
        } else if (m_hooks.followsDownload && m_hooks.followsDownload()) {
            // Only a read after a settings download says that the settings were downloaded.
            m_hooks.status(CanUpdateTexts::settingsDownloaded());
        }
        break;
    case CanProgress::EStep::Finished:
        // One more read shows the new version.
        m_timer->stop();
        // The flag and the report must be set before the read is requested, because the Idle
        // branch uses both when the answer comes.
        m_final_read = true;
        report([] { return CanUpdateTexts::updated(); });
        m_hooks.readCanInfo();
        break;
    case CanProgress::EStep::Stalled:
        m_timer->stop();
        report([] { return CanUpdateTexts::stalled(); });
        break;
    case CanProgress::EStep::Waiting:
    case CanProgress::EStep::Rising:
        break;
    }
}

void CanUpdateFlow::uploadFailed()
{
    m_timer->stop();
    // Asked before stop() clears the state: a failure that arrives when no flash is followed, as
    // after a connection change, is not reported.
    if (m_progress.active())
        report([] { return CanUpdateTexts::uploadFailed(); });
    m_progress.stop();
}
