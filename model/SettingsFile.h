#pragma once

#include "model/PayloadMac.h"
#include "model/SettingRecords.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

enum class ESettingsFileStatus : quint8 {
    Ok,
    OpenError,       // the file could not be opened (or, saving, the temporary file could not be made)
    WriteError,      // a write or the final commit failed; the old file is intact
    NotSettingsFile, // bytes 8 to 23 are not "SETTINGS" and 8 zero bytes; nothing was changed
    MacMismatch,     // the MAC does not match and the user declined to load it; nothing was changed
    PayloadError,    // the payload could not be built
};

struct TSettingsFileResult {
    ESettingsFileStatus status = ESettingsFileStatus::Ok;
    TRecordsResult records;   // for a file that was read
    bool macMismatch = false; // the file was loaded although its MAC did not match

    bool ok() const { return status == ESettingsFileStatus::Ok; }
};

// Settings files (*.zsf): exactly the settings payload.
class SettingsFile
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)

public:
    // Writes a payload through a temporary file that replaces the old file only when every byte is
    // written; on any failure the old file stays as it was.
    static TSettingsFileResult write(const QString &fileName, const QByteArray &payload);
    // Builds the payload from the process-wide image and profile and writes it.
    static TSettingsFileResult save(const QString &fileName, const TMacKey &key);

    // Reads a settings file (opened read-only) and applies its records to the process-wide settings image
    // for the current profile. A file without the settings header is refused; a file whose MAC does not
    // match is applied only when confirmMacMismatch returns true. Refused files change nothing.
    static TSettingsFileResult read(const QString &fileName, const TMacKey &key,
                                    const std::function<bool()> &confirmMacMismatch);
    // The same without a MAC key: the MAC is not checked.
    static TSettingsFileResult readUnverified(const QString &fileName);
    // Checks a settings file as read() does (`key` null: no MAC check) and hands its records over
    // without applying them.
    static TSettingsFileResult readRecords(const QString &fileName, const TMacKey *key,
                                           const std::function<bool()> &confirmMacMismatch, QByteArray *records);

    // Texts for message boxes and the command line (translated when a translator is installed).
    static QString errorText(ESettingsFileStatus status); // critical box text for a failed status
    static QString macWarningTitle();
    static QString macWarningText(); // asks whether to load a damaged file
    // True when a status is worth a critical box (a declined MAC warning is not).
    static bool needsErrorBox(ESettingsFileStatus status);

    // The file name filter of the settings file dialogs.
    static QString fileFilter(); // "Файлы настроек (*.zsf)"

private:
    // `key` null: no MAC check.
    static TSettingsFileResult read(const QString &fileName, const TMacKey *key,
                                    const std::function<bool()> &confirmMacMismatch);
};
