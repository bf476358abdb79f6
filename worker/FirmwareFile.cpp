/*
 * Checks a firmware file in order of existence, readability and size, reads it when asked to, and
 * turns a refusal into a message. The size limit is the one FileTransfer::send() applies, so both
 * must keep using kMaxUpload.
 */
#include "worker/FirmwareFile.h"

#include "worker/FileTransfer.h"
#include "worker/WorkerLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

EOutcome FirmwareFile::read(const QString &fileName, QByteArray *contents)
{
    const QFileInfo info(fileName);
    if (!info.exists()) {
        qCDebug(lcWorker) << "File not found";
        return EOutcome::FileMissing;
    }
    QFile file(fileName);
    // A directory exists but is not a file, so it is reported as unreadable, not missing.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        qCDebug(lcWorker) << "Error file opening";
        return EOutcome::FileUnreadable;
    }
    const qint64 size = file.size();
    if (size == 0)
        return EOutcome::FileEmpty;
    if (size > FileTransfer::kMaxUpload)
        return EOutcome::FileTooLarge;
    // Refusals up to here leave *contents untouched; only a read of the wrong length clears it.
    if (!contents)
        return EOutcome::Done;
    *contents = file.readAll();
    if (contents->size() != size) {
        contents->clear();
        return EOutcome::FileUnreadable;
    }
    return EOutcome::Done;
}

const char *FirmwareFile::refusalText(EOutcome outcome)
{
    switch (outcome) {
    case EOutcome::FileMissing:
        return QT_TRANSLATE_NOOP("usb_handler", "Файл не найден");
    case EOutcome::FileEmpty:
        return QT_TRANSLATE_NOOP("usb_handler", "Файл прошивки пуст");
    case EOutcome::FileTooLarge:
        return QT_TRANSLATE_NOOP("usb_handler", "Файл прошивки слишком велик");
    default:
        return QT_TRANSLATE_NOOP("usb_handler", "Ошибка открытия файла");
    }
}
