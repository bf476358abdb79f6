#pragma once

#include "canupdate/Can_loader.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <mutex>

// Up to kAttempts downloads of the CAN processor's update in a thread of its own: a connection
// failure starts the next attempt at once (a new connection, a new login); any other result ends
// the series. cancel() may be called from any thread.
class CanDownloadJob : public QObject
{
    Q_OBJECT

public:
    static constexpr int kAttempts = 5;

    CanDownloadJob(const TCanServer &server, const QString &login, const QString &password,
                   const TCan_boot_inf &boot, const TCanLoaderLimits &limits);
    ~CanDownloadJob() override;

    void cancel();

public slots:
    void run();

signals:
    void finished(int result, QByteArray file);

private:
    TCanServer m_server;
    QString m_login;
    QString m_password;
    TCan_boot_inf m_boot;
    TCanLoaderLimits m_limits;
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
    Can_loader *m_loader = nullptr; // under m_mutex
};
