#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// The update server's account: the login (filled in from the configuration) and the password,
// which is shown as bullets. The texts are kept as typed; "Ok" accepts, "Отмена" rejects.
class login_password_dialog : public QDialog
{
    Q_OBJECT

public:
    explicit login_password_dialog(const QString &login, QWidget *parent = nullptr);
    ~login_password_dialog() override;

    QString login() const { return m_login; }
    QString password() const { return m_password; }
    QLineEdit *loginEdit() const { return m_login_edit; }
    QLineEdit *passwordEdit() const { return m_password_edit; }

public slots:
    void set_login(QString loginstring);
    void set_pass(QString passstring);

private:
    QString m_login;
    QString m_password;
    QLineEdit *m_login_edit = nullptr;
    QLineEdit *m_password_edit = nullptr;
};
