#pragma once

#include "model/SettingChanges.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

class QWidget;

// What to do with edits not yet written to the tracker.
enum class EUnsavedEdits { Write, Drop, Cancel };

// The message boxes and the input dialog the main window shows. The window asks through this
// class so that a test can put a recording stand-in in its place; this implementation shows the
// ordinary modal Qt dialogs.
class UserPrompts
{
public:
    virtual ~UserPrompts();

    // A critical message box with an OK button; returns when it is closed.
    virtual void critical(QWidget *parent, const QString &title, const QString &text);
    // A critical box titled "Ошибка", the window's usual way to report a failure.
    void error(QWidget *parent, const QString &text);
    static QString errorTitle();
    // An information box with an OK button; modal, returns when it is closed.
    virtual void information(QWidget *parent, const QString &title, const QString &text);
    // A one-line input with password echo and an empty initial text. Returns false when the
    // dialog is cancelled; otherwise stores the entered text.
    virtual bool askSecret(QWidget *parent, const QString &title, const QString &label,
                           Qt::InputMethodHints hints, QString *text);
    // A warning box with an OK button.
    virtual void warning(QWidget *parent, const QString &title, const QString &text);
    // A yes/no question; true for yes.
    virtual bool question(QWidget *parent, const QString &title, const QString &text);
    // The platform's open and save dialogs, starting in `start` (a folder, or for saving a proposed
    // file name; empty: the current directory); empty when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &filter,
                                 const QString &start = QString());
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &filter,
                                 const QString &start = QString());
    // The device selection of a relay server's list (select_device_dialog, modal): the position of
    // the chosen entry in `devices`, or -1 when the dialog is cancelled.
    virtual int chooseDevice(QWidget *parent, const QStringList &devices);
    // The tracker's kept settings (SettingsHistoryDialog, modal): the file chosen, or empty when the
    // dialog is closed without a choice.
    virtual QString chooseKeptSettings(QWidget *parent, const QString &imei, bool english);
    // Edits not yet written to the tracker, before `action` (disconnecting, closing, downloading,
    // loading a file) would lose them: write them, drop them, or cancel the action.
    virtual EUnsavedEdits askUnsavedEdits(QWidget *parent, int count, const QString &action);
    // What a settings write will change (SettingsChangesDialog, modal): true to write.
    virtual bool confirmSettingsWrite(QWidget *parent, const QList<TSettingChange> &changes, const QString &imei,
                                      const std::function<QString(const QString &)> &pageTitle);
    // The platform's print dialog for the label printer: false when cancelled; otherwise either the
    // chosen printer's name or, for "print to file", the PDF file name (the other one empty).
    virtual bool choosePrinter(QWidget *parent, QString *printerName, QString *pdfFileName);
};
