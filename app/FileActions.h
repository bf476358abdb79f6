#pragma once

#include <QCoreApplication>
#include <QString>

class UserPrompts;
class QWidget;

// The window's work with files on the PC: choosing the firmware file to send, saving the log text,
// saving the settings image to a settings file and loading one into it. Every failure is told in a
// message box; a cancelled dialog does nothing. Nothing here talks to the tracker.
class FileActions
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // Dialogs and boxes are parented to `parent` and shown through `prompts`.
    FileActions(QWidget *parent, UserPrompts *prompts);

    void setPrompts(UserPrompts *prompts) { m_prompts = prompts; }

    // The firmware file to send: empty when no tracker is connected (after a warning), the dialog
    // was cancelled, or the file is empty or too long (after an error box).
    QString chooseFirmware(bool connected);
    // Save dialogs propose `baseName` with the file type's suffix in the folder used last, and add
    // the suffix to a name typed without one. True when the file was written.
    bool saveLog(const QString &text, const QString &baseName);
    bool saveSettings(const QString &baseName);
    // True when the settings image was loaded from a file. A file of another device type than the
    // one selected is loaded as far as the types share settings, with a warning that says so.
    bool loadSettings(quint8 selectedType);
    // The same for a file chosen elsewhere (a kept configuration).
    bool loadSettingsFile(const QString &fileName, quint8 selectedType);

    // A settings file to compare the window's settings with, checked as a load checks it (the MAC
    // asked about, a file that is no settings file refused); its records in *records. While the
    // tracker `imei` is connected the dialog starts in the folder of its kept configurations. Empty
    // when cancelled or refused. A file of another device type than the one selected is compared as
    // far as the types share settings, with a warning that says so.
    QString chooseSettingsToCompare(const QString &imei, quint8 selectedType, QByteArray *records);

    // The name of a device type ("ZARVO RX-40"), or its code when it has none.
    static QString typeName(quint8 code);

    // The firmware or settings file chosen last (empty when that dialog was cancelled).
    QString currentFileName() const { return m_file_name; }

    // The file saved or loaded last (with the suffix added).
    QString lastFile() const { return m_last_file; }

private:
    void showError(const QString &text);
    // The folder of the last file chosen in any dialog (kept between runs), and remembering it.
    static QString lastFolder();
    static void rememberFolder(const QString &file);
    QString saveName(const QString &filter, const QString &baseName, const QString &suffix);
    void warnOfAnotherType(const QString &fileName, quint8 selectedType);

    QWidget *m_parent;
    UserPrompts *m_prompts;
    QString m_file_name;
    QString m_last_file;
};
