#include "app/UserPrompts.h"

#include "app/SettingsChangesDialog.h"
#include "app/SettingsHistoryDialog.h"
#include "app/select_device_dialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

UserPrompts::~UserPrompts() = default;

void UserPrompts::critical(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::critical(parent, title, text);
}

void UserPrompts::error(QWidget *parent, const QString &text)
{
    critical(parent, errorTitle(), text);
}

QString UserPrompts::errorTitle()
{
    return QCoreApplication::translate("UserPrompts", "Ошибка");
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

void UserPrompts::warning(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

bool UserPrompts::question(QWidget *parent, const QString &title, const QString &text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

QString UserPrompts::openFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString UserPrompts::saveFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}

int UserPrompts::chooseDevice(QWidget *parent, const QStringList &devices)
{
    select_device_dialog dialog(devices, parent);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return dialog.chosenIndex();
}

QString UserPrompts::chooseKeptSettings(QWidget *parent, const QString &imei, bool english)
{
    SettingsHistoryDialog dialog(imei, SettingsHistory(), english, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenFile() : QString();
}

bool UserPrompts::confirmSettingsWrite(QWidget *parent, const QList<TSettingChange> &changes, const QString &imei,
                                       const std::function<QString(const QString &)> &pageTitle)
{
    SettingsChangesDialog dialog(changes, imei, pageTitle, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool UserPrompts::choosePrinter(QWidget *parent, QString *printerName, QString *pdfFileName)
{
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    *printerName = toFile ? QString() : printer.printerName();
    *pdfFileName = toFile ? printer.outputFileName() : QString();
    return true;
}
