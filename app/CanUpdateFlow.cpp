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
    if (bytes.size() != 4)
        return 0.0f;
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
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
    wipe(m_password);
}

void CanUpdateFlow::bindTab(QWidget *settingsTabs)
{
    m_label = settingsTabs->findChild<QLabel *>(QStringLiteral("can_info_label"));
    m_button = settingsTabs->findChild<QPushButton *>(QStringLiteral("UpdateCanFirmware"));
    if (m_button)
        m_button->setEnabled(!m_job);
    // A rebuild (also the one after a language switch) shows what was read last.
    if (m_label)
        m_label->setText(m_boot ? informationText() : CanUpdateTexts::heading());
}

QString CanUpdateFlow::informationText() const
{
    return m_shown ? CanUpdateTexts::information(*m_shown, m_shown_percent) : CanUpdateTexts::heading();
}

void CanUpdateFlow::connectionChanged()
{
    ++m_serial;
    m_boot.reset();
    m_progress.stop();
    m_timer->stop();
    if (m_job) {
        m_cancelled = true;
        m_job->cancel();
    }
}

void CanUpdateFlow::start()
{
    if (!m_hooks.connected() || m_job || m_progress.active())
        return;
    const TConfigValue<TCanUpdateAccount> config = Configuration().canUpdateServer();
    if (!config.ok()) {
        m_hooks.status(config.error);
        return;
    }
    if (!m_boot) {
        m_hooks.status(CanUpdateTexts::result(ECanResult::ProcessorIdError));
        return;
    }
    QString login = config.value->login;
    if (m_password.isEmpty()) {
        QString password;
        if (!m_hooks.askAccount(&login, &password))
            return;
        m_password = password;
        wipe(password);
    }
    if (login.toUtf8().size() > Can_loader::kMaxLoginBytes || login.isEmpty() ||
        m_password.toUtf8().size() > Can_loader::kMaxPasswordBytes) {
        wipe(m_password);
        m_hooks.status(CanUpdateTexts::accountRefused());
        return;
    }

    TCanServer server;
    server.address = config.value->server;
    server.tls = config.value->tls;
    m_bound_serial = m_serial;
    m_bound_device = CanRequests::deviceId(*m_boot);
    m_cancelled = false;
    m_thread = new QThread(this);
    m_job = new CanDownloadJob(server, login, m_password, *m_boot, m_limits);
    m_job->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_job, &CanDownloadJob::run);
    connect(m_job, &CanDownloadJob::finished, this, &CanUpdateFlow::finish);
    connect(m_thread, &QThread::finished, m_job, &QObject::deleteLater);

    m_dialog = new QProgressDialog(CanUpdateTexts::downloading(), tr("Отмена"), 0, 0, m_window);
    m_dialog->setObjectName(QStringLiteral("CanUpdateProgress"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    connect(m_dialog, &QProgressDialog::canceled, this, [this] {
        m_cancelled = true;
        if (m_job)
            m_job->cancel();
    });
    m_hooks.status(CanUpdateTexts::downloading());
    if (m_button)
        m_button->setEnabled(false);
    m_thread->start();
    m_dialog->show();
}

void CanUpdateFlow::finish(int result, const QByteArray &file)
{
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

    ECanResult r = ECanResult(result);
    if (m_cancelled && r == ECanResult::Downloaded)
        r = ECanResult::Cancelled;
    if (r == ECanResult::AuthorizationFailed)
        wipe(m_password);
    const bool sameTracker = m_bound_serial == m_serial && m_hooks.connected() && m_boot &&
                             CanRequests::deviceId(*m_boot) == m_bound_device;
    if (r == ECanResult::Downloaded && !sameTracker) {
        m_hooks.status(CanUpdateTexts::trackerChanged());
    } else {
        m_hooks.status(CanUpdateTexts::result(r));
        if (r == ECanResult::Downloaded) {
            m_hooks.upload(file);
            m_progress.start();
            m_timer->start();
        }
    }
    emit downloadFinished(int(r));
}

void CanUpdateFlow::canInfo(const TCan_boot_inf &boot)
{
    if (!current_device_profile().has_can)
        return;
    if (boot.present())
        m_boot = boot;
    const float percent = updatePercent();
    const bool following = m_progress.active();
    const CanProgress::EStep step = m_progress.take(percent);
    m_shown = boot;
    m_shown_percent = following ? m_progress.shown() : CanProgress::clamp(percent);
    if (m_label)
        m_label->setText(informationText());
    switch (step) {
    case CanProgress::EStep::Idle:
        // The read after an update keeps its final text; only a read after a download says that
        // the settings were downloaded.
        if (!m_final_read && m_hooks.followsDownload && m_hooks.followsDownload())
            m_hooks.status(CanUpdateTexts::settingsDownloaded());
        m_final_read = false;
        break;
    case CanProgress::EStep::Finished:
        // One more read shows the new version.
        m_timer->stop();
        m_final_read = true;
        m_hooks.readCanInfo();
        m_hooks.status(CanUpdateTexts::updated());
        break;
    case CanProgress::EStep::Stalled:
        m_timer->stop();
        m_hooks.status(CanUpdateTexts::stalled());
        break;
    case CanProgress::EStep::Waiting:
    case CanProgress::EStep::Rising:
        break;
    }
}

void CanUpdateFlow::uploadFailed()
{
    m_timer->stop();
    m_progress.stop();
}
