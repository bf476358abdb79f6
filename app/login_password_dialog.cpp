/*
 * Builds a small fixed-size login form in code and copies what the user types into m_login and
 * m_password on every edit. Ok and Cancel only end the dialog as accepted or rejected; neither
 * changes the two strings.
 */
#include "app/login_password_dialog.h"

#include "app/Accelerators.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

login_password_dialog::login_password_dialog(const QString &login, QWidget *parent)
    : QDialog(parent), m_login(login)
{
    // The title and the two captions stay as they are in every language.
    setWindowTitle(QStringLiteral("Авторизация"));
    auto *layout = new QVBoxLayout(this);
    auto *loginLabel = new QLabel(QStringLiteral("Логин"), this);
    m_login_edit = new QLineEdit(login, this);
    m_login_edit->setObjectName(QStringLiteral("LoginEdit"));
    loginLabel->setBuddy(m_login_edit);
    auto *passwordLabel = new QLabel(QStringLiteral("Пароль"), this);
    m_password_edit = new QLineEdit(this);
    m_password_edit->setObjectName(QStringLiteral("PasswordEdit"));
    m_password_edit->setEchoMode(QLineEdit::Password);
    passwordLabel->setBuddy(m_password_edit);
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    // Makes Enter in either line edit press Ok.
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Отмена"), this);
    // Created without a parent; addLayout() below hands it to the main layout, which then owns it.
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addWidget(loginLabel);
    layout->addWidget(m_login_edit);
    layout->addWidget(passwordLabel);
    layout->addWidget(m_password_edit);
    layout->addLayout(buttons);
    // textEdited reports typing but not text set by code, so a prefilled login reaches m_login
    // through the constructor's initializer instead.
    connect(m_login_edit, &QLineEdit::textEdited, this, &login_password_dialog::set_login);
    connect(m_password_edit, &QLineEdit::textEdited, this, &login_password_dialog::set_pass);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With the login already known, typing starts in the password field.
    if (!login.isEmpty())
        m_password_edit->setFocus();
    Accelerators::apply(this);
    // The size is frozen last, once all widgets and their captions are in place; fixing it earlier
    // could cut them off.
    adjustSize();
    setFixedSize(size());
}

login_password_dialog::~login_password_dialog()
{
    m_password.fill(QLatin1Char('\0'));
}

void login_password_dialog::set_login(QString loginstring)
{
    m_login = loginstring;
}

void login_password_dialog::set_pass(QString passstring)
{
    m_password.fill(QLatin1Char('\0'));
    // The signal carries the field's whole text, so it replaces the stored value rather than being
    // appended.
    m_password = passstring;
}
