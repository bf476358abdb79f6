/*
 * Puts messages and questions to the user through modal Qt dialogs and turns the outcome into
 * plain values. The calls block in the dialog's own event loop, so the caller goes on only after
 * the user has answered. Where there is an answer, cancelling comes back as false, -1, an empty
 * string or EUnsavedEdits::Cancel.
 */
#include "app/UserPrompts.h"

#include "app/SettingsChangesDialog.h"
#include "app/SettingsHistoryDialog.h"
#include "app/select_device_dialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>

UserPrompts::~UserPrompts() = default;

void UserPrompts::critical(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::critical(parent, title, text);
}

void UserPrompts::error(QWidget *parent, const QString &text)
{
    // Goes through the virtual critical(), so a subclass that overrides that one method receives
    // these reports too.
    critical(parent, errorTitle(), text);
}

QString UserPrompts::errorTitle()
{
    // Looked up on every call, so the title follows the translator installed at that moment.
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
    // An accepted empty entry still returns true; on cancel *text keeps its old value, and a null
    // `text` is allowed.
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
    // No is the default button and also what Escape yields, so only an explicit Yes gives true.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

QString UserPrompts::openFileName(QWidget *parent, const QString &caption, const QString &filter, const QString &start)
{
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString UserPrompts::saveFileName(QWidget *parent, const QString &caption, const QString &filter, const QString &start)
{
    return QFileDialog::getSaveFileName(parent, caption, start, filter);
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

EUnsavedEdits UserPrompts::askUnsavedEdits(QWidget *parent, int count, const QString &action)
{
    // The count is filled in first and the action last, so a percent sign in the action's text is
    // not taken for a placeholder.
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("MainWindow", "Изменённые настройки"),
                    QCoreApplication::translate("MainWindow", "Изменено настроек: %1. Они не записаны в устройство "
                                                              "и будут потеряны: %2.")
                        .arg(count)
                        .arg(action),
                    QMessageBox::NoButton, parent);
    QPushButton *write = box.addButton(QCoreApplication::translate("MainWindow", "Записать"), QMessageBox::AcceptRole);
    QPushButton *drop =
        box.addButton(QCoreApplication::translate("MainWindow", "Не записывать"), QMessageBox::DestructiveRole);
    box.addButton(QCoreApplication::translate("MainWindow", "Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(write);
    box.exec();
    // The value exec() returns is opaque for custom buttons, so the clicked button is compared
    // instead. Escape counts as the RejectRole button, and whatever is neither write nor drop ends
    // as Cancel.
    if (box.clickedButton() == write)
        return EUnsavedEdits::Write;
    return box.clickedButton() == drop ? EUnsavedEdits::Drop : EUnsavedEdits::Cancel;
}

bool UserPrompts::confirmSettingsWrite(QWidget *parent, const QList<TSettingChange> &changes, const QString &imei,
                                       const std::function<QString(const QString &)> &pageTitle)
{
    SettingsChangesDialog dialog(changes, imei, pageTitle, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool UserPrompts::choosePrinter(QWidget *parent, QString *printerName, QString *pdfFileName)
{
    // The dialog puts the user's choice into this printer, so it must outlive the dialog and is
    // read only after exec().
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // PDF output to "label.pdf" gives an empty printer name and that file name; a real printer
    // gives its name and an empty file name. Both pointers must be non-null, and cancelling leaves
    // their targets untouched.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    *printerName = toFile ? QString() : printer.printerName();
    *pdfFileName = toFile ? printer.outputFileName() : QString();
    return true;
}
