#pragma once

#include "canupdate/CanProgress.h"
#include "canupdate/Can_loader.h"
#include "worker/TCan_boot_inf.h"

#include <QByteArray>
#include <QLabel>
#include <QProgressDialog>
#include <QObject>
#include <QPushButton>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class CanDownloadJob;
class QThread;
class QTimer;
class QWidget;

// The CAN processor's firmware update as the window runs it: the account, the download in a thread
// of its own behind a modal progress dialog with Cancel, the hand-over of the file to the worker,
// and the flashing followed through the CAN information read once a second. The update is bound to
// the connection it started on and to the CAN processor's device id: a file that arrives after the
// tracker left or changed is dropped. The account (login and password together) is kept for the
// session; a refusal by the server forgets the password and asks for the account again. Each report
// of the update also stays as the last line of the "CAN" tab's label, so its end is still there
// when the status bar has moved on.
class CanUpdateFlow : public QObject
{
    Q_OBJECT

public:
    // What the flow needs of the window.
    struct THooks {
        std::function<bool()> connected;
        // A status-bar text without time-out.
        std::function<void(const QString &)> status;
        // Hands the file to the worker (the window's update_can_firmware signal).
        std::function<void(const QByteArray &)> upload;
        // Asks the worker for the CAN information once.
        std::function<void()> readCanInfo;
        // True (once) when the CAN information read follows a settings download that ended well:
        // the read then ends with "Настройки загружены". Any other read shows no such text.
        std::function<bool()> followsDownload;
        // Asks the user for the account (login_password_dialog); false when cancelled.
        std::function<bool(QString *login, QString *password)> askAccount;
    };

    CanUpdateFlow(QWidget *window, QTimer *canInfoTimer, THooks hooks);
    ~CanUpdateFlow() override;

    // update_can_fw(): starts an update; nothing when no tracker is connected or one is running.
    void start();
    // if_can_info(): the CAN information the worker read.
    void canInfo(const TCan_boot_inf &boot);
    // if_can_upd_fail(): the worker could not send the file.
    void uploadFailed();
    // A connection began or ended: an update of the previous one is dropped.
    void connectionChanged();
    // After a page assembly: the "CAN" tab's button and label of the new pages (if any).
    void bindTab(QWidget *settingsTabs);

    bool downloading() const { return m_job != nullptr; }
    QProgressDialog *progressDialog() const { return m_dialog; }
    QLabel *infoLabel() const { return m_label; }
    const CanProgress &progress() const { return m_progress; }
    // Replaces the account dialog (tests answer it themselves).
    void setAccountPrompt(std::function<bool(QString *, QString *)> ask) { m_hooks.askAccount = std::move(ask); }
    // The loader's limits (tests shorten them).
    void setLimits(const TCanLoaderLimits &limits) { m_limits = limits; }

signals:
    // The download series ended with `result` (an ECanResult).
    void downloadFinished(int result);

private:
    void finish(int result, const QByteArray &file);
    // The label's text in the current language: the last CAN information read (or the heading),
    // then the update's last report.
    QString informationText() const;
    void showInformation();
    // Reports a step or the end of the update: in the status bar now, and as the label's last line
    // until the next update or connection (the status bar is soon taken by other texts). `text`
    // composes it in the current language.
    void report(std::function<QString()> text);
    void forgetAccount();

    QWidget *m_window;
    QTimer *m_timer;
    THooks m_hooks;
    TCanLoaderLimits m_limits;
    QPointer<QLabel> m_label;
    QPointer<QPushButton> m_button;
    // What the label shows: the last CAN information read and its percentage (composed when shown,
    // so a language switch shows it in the new language at once).
    std::optional<TCan_boot_inf> m_shown;
    int m_shown_percent = 0;
    std::optional<TCan_boot_inf> m_boot;  // the last CAN information of this connection
    quint64 m_serial = 0;                 // the connection's serial number
    // The running download and what it is bound to.
    QThread *m_thread = nullptr;
    CanDownloadJob *m_job = nullptr;
    QPointer<QProgressDialog> m_dialog;
    quint64 m_bound_serial = 0;
    quint64 m_bound_device = 0;
    bool m_cancelled = false;
    // The account of this session, login and password together: in memory only, the password
    // forgotten after the server refused the account (the login is then proposed again).
    QString m_login;
    QString m_password;
    bool m_have_account = false;
    std::optional<TCan_boot_inf> m_boot_before; // the CAN information the update started from
    CanProgress m_progress;
    bool m_final_read = false; // the read that follows a finished update
    std::function<QString()> m_report;
};
