#pragma once

#include "canupdate/CanRequests.h"
#include "canupdate/ECanResult.h"
#include "canupdate/TCanServer.h"
#include "worker/TCan_boot_inf.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QDeadlineTimer>

#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

class QNetworkCookieJar;
class QSslSocket;

// Limits of one download; tests shorten the times.
struct TCanLoaderLimits {
    // No byte in either direction for this long ends the download (connecting included).
    int idleTimeoutMs = 5000;
    // One call of download_update ends after this long, whatever arrives.
    int attemptDeadlineMs = 60000;
    // The answer's header fields together, and the update file.
    qint64 headerCap = 16 * 1024;
    qint64 fileCap = 1024 * 1024;
    // The shortest file that can be a firmware file.
    qint64 fileMinimum = 2048;
};

// Fetches the update file for the tracker's CAN processor from the update server: the server key,
// the login with the digest, the list of updates and the file, over one connection (TCP, or TLS
// with a verified certificate) made in the calling thread. Answers are read strictly
// (HttpResponseReader); cookies are kept in a QNetworkCookieJar for one download only; redirects
// are not followed. download_update blocks its thread, running a local event loop; cancel() may be
// called from any thread and ends it within a few tens of milliseconds.
//
// The password is kept only in this object's memory and wiped when it is destroyed or forgotten.
class Can_loader : public QObject
{
public:
    static constexpr int kMaxLoginBytes = 199;
    static constexpr int kMaxPasswordBytes = 99;

    explicit Can_loader(const TCanServer &server, QObject *parent = nullptr);
    ~Can_loader() override;

    // Takes the account (UTF-8). False, and no account, when the login is empty or longer than
    // kMaxLoginBytes or the password longer than kMaxPasswordBytes.
    bool set_account(const QString &login, const QString &password);
    void forget_password();

    // Downloads the update for `bootinf`; on Downloaded the file has been appended to `file`.
    ECanResult download_update(TCan_boot_inf bootinf, QByteArray &file);
    void cancel() { m_cancel.store(true); }

    void setLimits(const TCanLoaderLimits &limits) { m_limits = limits; }
    const TCanLoaderLimits &limits() const { return m_limits; }

private:
    struct TAnswer {
        bool received = false; // a complete answer within the limits
        int status = 0;
        QByteArray body;
        bool overCap = false; // the body exceeded its cap (reading stopped there)
    };
    // True (and a diagnostic line) when the server refused the account: 401 or 403.
    static bool refused(const TAnswer &answer);
    TAnswer get(ECanRequest request, const TCanRequestValues &values, qint64 bodyCap);
    ECanResult run(const TCan_boot_inf &boot, QByteArray &file);
    bool connectSocket();
    // Runs the event loop until `done` is true; false when the download is cancelled, its deadline
    // passes or nothing moves on the connection for the idle time.
    bool waitUntil(const std::function<bool()> &done);
    bool stopped() const;
    QUrl urlOf(const QByteArray &path) const;

    TCanServer m_server;
    TCanLoaderLimits m_limits;
    QByteArray m_login;
    QByteArray m_password;
    std::atomic<bool> m_cancel{false};
    // The connection and the cookies of the current download.
    std::unique_ptr<QSslSocket> m_socket;
    std::unique_ptr<QNetworkCookieJar> m_cookies;
    QDeadlineTimer m_deadline; // the end of the current download
};
