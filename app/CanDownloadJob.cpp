/*
 * Runs the download series in the job's own thread and emits finished() once, on success or not.
 * cancel() reaches a running download through m_loader, which points at run()'s local loader only
 * while that loader can be used.
 */
#include "app/CanDownloadJob.h"

CanDownloadJob::CanDownloadJob(const TCanServer &server, const QString &login, const QString &password,
                               const TCan_boot_inf &boot, const TCanLoaderLimits &limits)
    : m_server(server), m_login(login), m_password(password), m_boot(boot), m_limits(limits)
{
}

CanDownloadJob::~CanDownloadJob()
{
    m_password.fill(QLatin1Char('\0'));
}

void CanDownloadJob::cancel()
{
    // The flag goes first: a cancel that comes before run() has set m_loader finds no loader, but
    // still stops the loop.
    m_cancelled.store(true);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_loader)
        m_loader->cancel();
}

void CanDownloadJob::run()
{
    // The loader, its connection and its manager live in this thread.
    Can_loader loader(m_server);
    loader.setLimits(m_limits);
    const bool accepted = loader.set_account(m_login, m_password);
    m_password.fill(QLatin1Char('\0'));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_loader = &loader;
    }
    ECanResult result = ECanResult::AuthorizationFailed;
    QByteArray file;
    for (int attempt = 1; accepted && attempt <= kAttempts && !m_cancelled.load(); ++attempt) {
        file.clear();
        result = loader.download_update(m_boot, file);
        if (result != ECanResult::ConnectionFailed)
            break;
    }
    {
        // Cleared under the lock before the loader goes out of scope, so cancel() can't call a
        // destroyed object.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_loader = nullptr;
    }
    if (m_cancelled.load())
        result = ECanResult::Cancelled;
    if (result != ECanResult::Downloaded)
        file.clear();
    emit finished(int(result), file);
}
