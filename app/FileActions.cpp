/*
 * Connects the file dialogs with the code that reads and writes firmware, log and settings files,
 * and shows the outcome to the user. A dialog starts from the folder kept in an ini file, and that
 * folder is updated once a name is picked, even if the file is then refused. Settings files need
 * the MAC key from the configuration: without it saving stops, while loading and comparing go on
 * after a warning. A difference in device type is reported after the file has been read, since it
 * is found from the records.
 */
#include "app/FileActions.h"

#include "app/AppLog.h"
#include "app/UserPrompts.h"
#include "model/Configuration.h"
#include "model/LogFile.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingsFile.h"
#include "model/SettingsHistory.h"
#include "model/SettingsFit.h"
#include "model/SettingsPayload.h"
#include "worker/FirmwareFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

// Both pointers are borrowed. The prompts object must stay valid until setPrompts() replaces it.
FileActions::FileActions(QWidget *parent, UserPrompts *prompts)
    : m_parent(parent)
    , m_prompts(prompts)
{
}

void FileActions::showError(const QString &text)
{
    m_prompts->error(m_parent, text);
}

QString FileActions::chooseFirmware(bool connected)
{
    if (!connected) {
        m_prompts->warning(m_parent, tr("Загрузка невозможна"), tr("Для загрузки ПО необходимо подключить устройство"));
        return QString();
    }
    // The member takes the dialog's answer before the checks: a cancel empties it, while a refused
    // file stays in it. The return value tells whether the file may be sent.
    m_file_name =
        m_prompts->openFileName(m_parent, tr("Выберите файл прошивки"), tr("Файлы прошивок Zarvo (*.zbf)"), lastFolder());
    if (m_file_name.isEmpty())
        return QString();
    rememberFolder(m_file_name);
    // An empty file, or one too long for the 16-bit chunk numbers, is refused before anything is sent;
    // one that cannot be read is the worker's to report.
    switch (FirmwareFile::read(m_file_name)) {
    case EOutcome::FileEmpty:
        showError(tr("Файл прошивки пуст"));
        return QString();
    case EOutcome::FileTooLarge:
        showError(tr("Файл прошивки слишком велик"));
        return QString();
    default:
        break;
    }
    return m_file_name;
}

namespace
{

// Where the folder used last is kept: the user's configuration folder.
const QString kLastFolderKey = QStringLiteral("files/last_folder");

QString filesIni()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/files.ini");
}

} // namespace

QString FileActions::lastFolder()
{
    // Before a folder has been remembered the key is missing and the result is an empty string.
    return QSettings(filesIni(), QSettings::IniFormat).value(kLastFolderKey).toString();
}

void FileActions::rememberFolder(const QString &file)
{
    // The temporary QSettings writes its change out when it is destroyed at the end of this
    // statement. The absolute path keeps the folder valid whatever the working directory is in the
    // next run.
    QSettings(filesIni(), QSettings::IniFormat).setValue(kLastFolderKey, QFileInfo(file).absolutePath());
}

QString FileActions::saveName(const QString &filter, const QString &baseName, const QString &suffix)
{
    const QString folder = lastFolder();
    // Folder /logs, base name unit and suffix .log propose /logs/unit.log; without a remembered
    // folder the proposal is just unit.log.
    const QString proposed = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + baseName + suffix;
    QString name = m_prompts->saveFileName(m_parent, tr("Укажите место сохранения"), filter, proposed);
    if (name.isEmpty())
        return name;
    // The suffix is what follows the last dot: "unit" becomes "unit.log", while "unit.txt" stays
    // as typed. This runs after the cancel check, since an empty name would otherwise turn into a
    // bare suffix.
    if (QFileInfo(name).suffix().isEmpty())
        name += suffix;
    rememberFolder(name);
    return name;
}

bool FileActions::saveLog(const QString &text, const QString &baseName)
{
    const QString name = saveName(tr("Файлы LOG (*.log)"), baseName, QStringLiteral(".log"));
    if (name.isEmpty())
        return false;
    QString reason;
    switch (LogFile::save(name, text, &reason)) {
    case EFileWrite::Written:
        // Set only after a successful write, so a failed save leaves lastFile() at the previous
        // file.
        m_last_file = name;
        return true;
    case EFileWrite::OpenFailed:
        qCDebug(lcApp) << "Error file opening" << reason;
        showError(tr("Не удается открыть файл, возможно он открыт в другом приложении"));
        return false;
    case EFileWrite::WriteFailed:
        qCDebug(lcApp) << "Error file writing" << reason;
        showError(SettingsFile::errorText(ESettingsFileStatus::WriteError));
        return false;
    }
    // Each case above returns; this line covers a value outside them.
    return false;
}

bool FileActions::saveSettings(const QString &baseName)
{
    // A settings file carries its MAC: without a key there is nothing to save, so ask for no name.
    const auto key = Configuration().macKey();
    if (!key.ok()) {
        showError(key.error);
        return false;
    }
    const QString name = saveName(SettingsFile::fileFilter(), baseName, QStringLiteral(".zsf"));
    if (name.isEmpty())
        return false;
    // The settings file logs its own diagnostic line.
    const TSettingsFileResult result = SettingsFile::save(name, *key.value);
    if (!result.ok()) {
        showError(SettingsFile::errorText(result.status));
        return false;
    }
    m_last_file = name;
    return true;
}

bool FileActions::loadSettings(quint8 selectedType)
{
    m_file_name = m_prompts->openFileName(m_parent, tr("Выберите файл настроек"), SettingsFile::fileFilter(), lastFolder());
    if (m_file_name.isEmpty())
        return false;
    rememberFolder(m_file_name);
    return loadSettingsFile(m_file_name, selectedType);
}

// Leaves m_file_name alone, so currentFileName() still gives the last dialog's answer when the
// file came from elsewhere; lastFile() follows this one.
bool FileActions::loadSettingsFile(const QString &fileName, quint8 selectedType)
{
    // Without a key the file still loads, but its MAC cannot be checked: say so before it loads.
    const auto key = Configuration().macKey();
    TSettingsFileResult result;
    if (key.ok()) {
        // The callback hands the user's answer to the MAC warning back to the reader, which runs
        // it during this call.
        result = SettingsFile::read(fileName, *key.value, [this] {
            return m_prompts->question(m_parent, SettingsFile::macWarningTitle(), SettingsFile::macWarningText());
        });
    } else {
        m_prompts->warning(m_parent, SettingsFile::macWarningTitle(),
                           tr("Контрольная сумма файла настроек не может быть проверена: %1").arg(key.error));
        result = SettingsFile::readUnverified(fileName);
    }
    if (result.ok()) {
        m_last_file = fileName;
        warnOfAnotherType(fileName, selectedType);
        return true;
    }
    if (SettingsFile::needsErrorBox(result.status))
        showError(SettingsFile::errorText(result.status));
    return false;
}

QString FileActions::chooseSettingsToCompare(const QString &imei, quint8 selectedType, QByteArray *records)
{
    // The connected tracker's kept configurations are the likeliest to compare with.
    const QList<TSettingsHistoryEntry> kept =
        SettingsHistory::isValidImei(imei) ? SettingsHistory().entries(imei) : QList<TSettingsHistoryEntry>();
    // first() needs a non-empty list, hence the check before it.
    const QString keptFolder = kept.isEmpty() ? QString() : QFileInfo(kept.first().path).path();
    const QString name = m_prompts->openFileName(m_parent, tr("Сравнить с файлом"), SettingsFile::fileFilter(),
                                                 keptFolder.isEmpty() ? lastFolder() : keptFolder);
    if (name.isEmpty())
        return QString();
    // A file picked among the kept configurations does not replace the remembered folder, so later
    // dialogs still open where the user's own files are. With no kept folder the two differ and
    // the choice is remembered.
    if (QFileInfo(name).path() != keptFolder)
        rememberFolder(name);
    const auto key = Configuration().macKey();
    if (!key.ok())
        m_prompts->warning(m_parent, SettingsFile::macWarningTitle(),
                           tr("Контрольная сумма файла настроек не может быть проверена: %1").arg(key.error));
    // A missing key is passed as a null pointer; otherwise the pointer leads into the local key,
    // which outlives the call. The records are used below after a good result, so the caller must
    // supply a valid array.
    const TSettingsFileResult result =
        SettingsFile::readRecords(name, key.ok() ? &*key.value : nullptr, [this] {
            return m_prompts->question(m_parent, SettingsFile::macWarningTitle(), SettingsFile::macWarningText());
        }, records);
    if (!result.ok()) {
        if (SettingsFile::needsErrorBox(result.status))
            showError(SettingsFile::errorText(result.status));
        return QString();
    }
    if (SettingsFit::fromAnotherType(*records, selectedType)) {
        // The records may yield several type codes, which are joined with commas, or none, and
        // then the message speaks only of another type.
        QStringList types;
        for (quint8 code : SettingsFit::typesOf(*records))
            types << typeName(code);
        // All three texts go into one arg() call, so a "%2" inside the file name is not taken for
        // a place to fill.
        m_prompts->warning(m_parent, tr("Файл настроек другого типа устройства"),
                           tr("Файл %1 записан для устройства %2, выбрано устройство %3: сравниваются только "
                              "настройки, которые есть у обоих.")
                               .arg(QFileInfo(name).fileName(),
                                    types.isEmpty() ? tr("другого типа") : types.join(QStringLiteral(", ")),
                                    typeName(selectedType)));
    }
    return name;
}

void FileActions::warnOfAnotherType(const QString &fileName, quint8 selectedType)
{
    // The load does not hand back the records, so the file is read again. If it can no longer be
    // opened, only the warning is lost: the settings are already loaded.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The limit bounds what a huge file can bring into memory. In a file shorter than the records
    // offset, mid() gives an empty array.
    const QByteArray records = file.read(SettingsPayload::MaxSize + 1).mid(SettingsPayload::RecordsOffset);
    if (!SettingsFit::fromAnotherType(records, selectedType))
        return;
    const TDeviceProfile *profile = find_device_profile(selectedType);
    // A code without a profile has nothing to fit the records to, so the counts come from a
    // default TSettingsFit.
    const TSettingsFit fit = profile ? SettingsFit::of(records, *profile) : TSettingsFit{};
    QStringList types;
    for (quint8 code : SettingsFit::typesOf(records))
        types << typeName(code);
    m_prompts->warning(m_parent, tr("Файл настроек другого типа устройства"),
                       tr("Файл %1 записан для устройства %2, выбрано устройство %3.\n"
                          "Применено настроек: %4, оставлено прежних: %5, неизвестно этому типу: %6.")
                           .arg(QFileInfo(fileName).fileName(),
                                types.isEmpty() ? tr("другого типа") : types.join(QStringLiteral(", ")),
                                typeName(selectedType))
                           .arg(fit.applied)
                           .arg(fit.kept)
                           .arg(fit.unknown));
}

QString FileActions::typeName(quint8 code)
{
    for (const TDeviceTypeEntry &e : device_type_list) {
        if (e.code == code)
            return QString::fromUtf8(e.text);
    }
    // An unlisted code 200 gives the text "200": the quint8 is promoted to a number, not shown as
    // a character.
    return QString::number(code);
}
