#include "worker/TrackerTransfers.h"

#include "link/LinkTimeouts.h"
#include "model/Configuration.h"
#include "model/DeviceProfileStore.h"
#include "model/SettingRecords.h"
#include "model/SettingsPayload.h"
#include "worker/EWorkerResult.h"
#include "worker/FileTransfer.h"
#include "worker/TrackerExchange.h"
#include "worker/WorkerLog.h"

#include <QCoreApplication>
#include <QFile>

TrackerTransfers::TrackerTransfers(CConfiguratorHandlerPort *port, Hooks hooks)
    : m_port(port), m_hooks(std::move(hooks))
{
}

FileTransfer TrackerTransfers::transfer()
{
    FileTransfer::Hooks hooks;
    hooks.disconnectRequested = m_hooks.disconnectRequested;
    hooks.takeInterrupt = m_hooks.takeInterrupt;
    hooks.progress = m_hooks.progress;
    hooks.chunkStatus = [this](int n, int count) {
        m_hooks.tell(QCoreApplication::translate("usb_handler", "Передача фрагмента ") + QString::number(n) +
                     QCoreApplication::translate("usb_handler", " из ") + QString::number(count));
    };
    hooks.block = m_hooks.block;
    return FileTransfer(m_port, hooks, TrackerExchange::answerTimeout(),
                        LinkTimeouts::ms(LinkTimeouts::kFileBlock));
}

int TrackerTransfers::blockLength(bool viaServer)
{
    return viaServer ? FileTransfer::kRelayBlock : FileTransfer::kSerialBlock;
}

void TrackerTransfers::tellEnd(uint8_t result, const TEndTexts &texts)
{
    const char *text = result == ResultDone        ? texts.done
                       : result == ResultCancelled ? texts.cancelled
                                                   : texts.failed;
    m_hooks.tell(QString::fromUtf8(text));
}

bool TrackerTransfers::configuredMacKey(TMacKey *key)
{
    const auto value = Configuration().macKey();
    if (!value.ok()) {
        m_hooks.tell(value.error);
        return false;
    }
    *key = *value.value;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Settings

uint8_t TrackerTransfers::uploadSettings()
{
    m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Передача настроек"));
    TMacKey key;
    if (!configuredMacKey(&key))
        return ResultFailed; // nothing was sent: the connection stays
    QString error;
    const QByteArray payload = SettingsPayload::build(key, &error);
    if (payload.isEmpty()) {
        m_hooks.tell(error);
        return ResultFailed;
    }
    const uint8_t r = transfer().send("SETTINGS", payload);
    tellEnd(r, {QT_TRANSLATE_NOOP("usb_handler", "Настройки переданы"),
                QT_TRANSLATE_NOOP("usb_handler", "Передача настроек отменена"),
                QT_TRANSLATE_NOOP("usb_handler", "Ошибка передачи настроек")});
    if (r == ResultFailed)
        m_hooks.closeLink(true);
    return r;
}

uint8_t TrackerTransfers::downloadSettings(bool viaServer)
{
    m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Загрузка настроек"));
    QByteArray base;
    const uint8_t r = transfer().download("BASE", blockLength(viaServer), kMaxSettingsBase, &base);
    if (r == ResultFailed) {
        qCDebug(lcWorker) << "Error downloading settings";
        m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Ошибка загрузк настроек"));
        m_hooks.closeLink(true);
        return r;
    }
    if (r == ResultCancelled) {
        m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Загрузка настроек отменена"));
        return r;
    }
    // The whole base is there: apply it in one step, so the window never sees half of it.
    SettingRecords::apply(base, current_device_profile(), ERecordSource::SettingsBase);
    m_hooks.progress(0);
    m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Настройки загружены"));
    m_hooks.settingsUpdated();
    return r;
}

// ---------------------------------------------------------------------------------------------
// Firmware

QByteArray TrackerTransfers::firmwareContents(const QString &fileName, QString *refusal)
{
    QFile file(fileName);
    if (!file.exists()) {
        qCDebug(lcWorker) << "File not found";
        m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Файл не найден"));
        return QByteArray();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcWorker) << "Error file opening";
        m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Ошибка открытия файла"));
        return QByteArray();
    }
    if (file.size() == 0 || file.size() > FileTransfer::kMaxUpload) {
        *refusal = file.size() == 0 ? QT_TRANSLATE_NOOP("usb_handler", "Файл прошивки пуст")
                                    : QT_TRANSLATE_NOOP("usb_handler", "Файл прошивки слишком велик");
        return QByteArray();
    }
    const QByteArray contents = file.readAll();
    file.close();
    if (contents.size() != file.size()) {
        m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Ошибка открытия файла"));
        return QByteArray();
    }
    return contents;
}

uint8_t TrackerTransfers::uploadFirmware(const QString &fileName)
{
    QString refusal;
    const QByteArray contents = firmwareContents(fileName, &refusal);
    const uint8_t r = contents.isEmpty() ? uint8_t(ResultFailed) : transfer().send("FIRMWARE", contents);
    tellEnd(r, {QT_TRANSLATE_NOOP("usb_handler", "Прошивка успешно загружена - устройство отключено"),
                QT_TRANSLATE_NOOP("usb_handler", "Передача прошивки отменена"),
                QT_TRANSLATE_NOOP("usb_handler", "Ошибка загрузки прошивки")});
    if (r == ResultDone)
        m_hooks.closeLink(false); // the tracker restarts with its new firmware
    else if (r == ResultFailed && !refusal.isEmpty())
        m_hooks.tell(refusal);
    return r;
}

uint8_t TrackerTransfers::uploadCanFirmware(const QByteArray &firmware)
{
    TMacKey key;
    uint8_t r = ResultFailed;
    if (configuredMacKey(&key)) {
        if (firmware.isEmpty() || firmware.size() + kCanPayloadHeader > FileTransfer::kMaxUpload)
            qCDebug(lcWorker) << "CAN firmware of" << firmware.size() << "bytes cannot be sent";
        else
            r = transfer().send("CANPRO", PayloadMac::canFirmwarePayload(firmware, key));
    }
    tellEnd(r, {QT_TRANSLATE_NOOP("usb_handler", "ПО CAN-процессора передано на устройство"),
                QT_TRANSLATE_NOOP("usb_handler", "Передача ПО отменена"),
                QT_TRANSLATE_NOOP("usb_handler", "Ошибка передачи ПО на устройство")});
    if (r == ResultFailed)
        m_hooks.canUpdateFailed();
    return r;
}

// ---------------------------------------------------------------------------------------------
// Log

uint8_t TrackerTransfers::downloadLog(bool viaServer)
{
    m_hooks.tell(QT_TRANSLATE_NOOP("usb_handler", "Загрузка LOG-файла"));
    // The blocks go to the window as they arrive; the file itself is not kept here.
    const uint8_t r = transfer().download("LOG", blockLength(viaServer), kMaxLog, nullptr);
    tellEnd(r, {QT_TRANSLATE_NOOP("usb_handler", "LOG файл успешно загружен"),
                QT_TRANSLATE_NOOP("usb_handler", "Загрузка LOG-файла отменена"),
                QT_TRANSLATE_NOOP("usb_handler", "Ошибка загрузки LOG-файла")});
    if (r == ResultFailed)
        m_hooks.closeLink(true);
    return r;
}
