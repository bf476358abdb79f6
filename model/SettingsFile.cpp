/*
 * Moves settings between a file and the process-wide image. Saving builds the complete payload
 * before the disk is touched, so a failed build never reaches write(). Both ways of loading meet
 * in the private read(), where readRecords() checks size, header and MAC in that order and the
 * records are applied only if the result is ok. The last functions turn a status into what a
 * message box shows.
 */
#include "model/SettingsFile.h"

#include "model/AtomicFile.h"
#include "model/DeviceProfileStore.h"
#include "model/ModelLog.h"
#include "model/SettingsPayload.h"

#include <QFile>

TSettingsFileResult SettingsFile::write(const QString &fileName, const QByteArray &payload)
{
    TSettingsFileResult result;
    switch (AtomicFile::write(fileName, payload)) {
    case EFileWrite::Written:
        // The result starts as Ok, so a completed write has nothing to set.
        break;
    case EFileWrite::OpenFailed:
        qCDebug(lcModel) << "Error file opening";
        result.status = ESettingsFileStatus::OpenError;
        break;
    case EFileWrite::WriteFailed:
        qCDebug(lcModel) << "Error file writing";
        result.status = ESettingsFileStatus::WriteError;
        break;
    }
    return result;
}

TSettingsFileResult SettingsFile::save(const QString &fileName, const TMacKey &key)
{
    QString error;
    const QByteArray payload = SettingsPayload::build(key, &error);
    // An empty payload is how build() reports failure; a built one holds at least the 24 bytes of
    // MAC and header.
    if (payload.isEmpty()) {
        qCDebug(lcModel).noquote() << error;
        TSettingsFileResult result;
        result.status = ESettingsFileStatus::PayloadError;
        return result;
    }
    return write(fileName, payload);
}

TSettingsFileResult SettingsFile::read(const QString &fileName, const TMacKey &key,
                                       const std::function<bool()> &confirmMacMismatch)
{
    // Taking the address selects the private overload with the pointer; passing the reference on
    // would call this function again without end.
    return read(fileName, &key, confirmMacMismatch);
}

TSettingsFileResult SettingsFile::readUnverified(const QString &fileName)
{
    // With a null key the MAC step is skipped, so the empty callback is never called.
    return read(fileName, nullptr, {});
}

TSettingsFileResult SettingsFile::read(const QString &fileName, const TMacKey *key,
                                       const std::function<bool()> &confirmMacMismatch)
{
    QByteArray records;
    TSettingsFileResult result = readRecords(fileName, key, confirmMacMismatch, &records);
    // A mismatch that the user accepted still has status Ok, so those records are applied too.
    if (result.ok())
        result.records = SettingRecords::apply(records, current_device_profile(), ERecordSource::SettingsFile);
    return result;
}

TSettingsFileResult SettingsFile::readRecords(const QString &fileName, const TMacKey *key,
                                              const std::function<bool()> &confirmMacMismatch, QByteArray *records)
{
    TSettingsFileResult result;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcModel) << "Error file opening";
        result.status = ESettingsFileStatus::OpenError;
        return result;
    }
    // A settings file is shorter than 64 KiB; read one byte more to recognise a longer one.
    const QByteArray payload = file.read(SettingsPayload::MaxSize + 1);
    file.close();
    // A payload of 65535 bytes passes, while a longer file yields 65536 here and is refused. Files
    // under 24 bytes, and reads that return nothing, fail in hasHeader().
    if (payload.size() > SettingsPayload::MaxSize || !SettingsPayload::hasHeader(payload)) {
        qCDebug(lcModel) << "Not a settings file";
        result.status = ESettingsFileStatus::NotSettingsFile;
        return result;
    }
    // The header was checked first, so a file of another kind is refused without asking the user
    // about its MAC.
    if (key && !PayloadMac::verify(payload, *key)) {
        qCDebug(lcModel) << "Settings file MAC mismatch";
        // A missing callback counts as a refusal. It must be tested before the call, because
        // calling an empty std::function throws.
        if (!confirmMacMismatch || !confirmMacMismatch()) {
            result.status = ESettingsFileStatus::MacMismatch;
            return result;
        }
        // The status stays Ok, so this flag is the only sign to the caller that the MAC was wrong.
        result.macMismatch = true;
    }
    *records = payload.mid(SettingsPayload::RecordsOffset);
    return result;
}

QString SettingsFile::errorText(ESettingsFileStatus status)
{
    switch (status) {
    case ESettingsFileStatus::NotSettingsFile:
        return tr("Файл не является файлом настроек");
    case ESettingsFileStatus::PayloadError:
        return tr("Не удается сформировать настройки");
    // These two have no text, and needsErrorBox() leaves out the same two.
    case ESettingsFileStatus::Ok:
    case ESettingsFileStatus::MacMismatch:
        return QString();
    case ESettingsFileStatus::WriteError:
        return tr("Не удается записать файл");
    // Leaves the switch for the shared text at the end, which also serves a value outside the
    // enum.
    case ESettingsFileStatus::OpenError:
        break;
    }
    return tr("Не удается открыть файл");
}

QString SettingsFile::macWarningTitle()
{
    return tr("Предупреждение");
}

QString SettingsFile::macWarningText()
{
    return tr("Контрольная сумма файла настроек не совпадает: файл повреждён или изменён. Загрузить его?");
}

bool SettingsFile::needsErrorBox(ESettingsFileStatus status)
{
    return status != ESettingsFileStatus::Ok && status != ESettingsFileStatus::MacMismatch;
}

QString SettingsFile::fileFilter()
{
    return tr("Файлы настроек (*.zsf)");
}
