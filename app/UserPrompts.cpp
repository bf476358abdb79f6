#include "app/UserPrompts.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

UserPrompts::~UserPrompts() = default;

void UserPrompts::critical(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::critical(parent, title, text);
}

void UserPrompts::information(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text);
}

bool UserPrompts::askSecret(QWidget *parent, const QString &title, const QString &label,
                            Qt::InputMethodHints hints, QString *text)
{
    bool ok = false;
    const QString entered = QInputDialog::getText(parent, title, label, QLineEdit::Password, QString(), &ok,
                                                  Qt::WindowFlags(), hints);
    if (ok && text)
        *text = entered;
    return ok;
}
