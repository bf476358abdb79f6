/*
 * Assembles and recognises the settings payload. Each builder joins header and records, holds the
 * total to MaxSize and adds the MAC last, because it is computed over everything after it.
 */
#include "model/SettingsPayload.h"

#include "model/DeviceProfileStore.h"
#include "model/SettingRecords.h"

QByteArray SettingsPayload::header()
{
    QByteArray h("SETTINGS");
    h.append(8, '\0');
    return h;
}

bool SettingsPayload::hasHeader(const QByteArray &payload)
{
    return payload.size() >= RecordsOffset && payload.mid(HeaderOffset, HeaderSize) == header();
}

QByteArray SettingsPayload::build(const TMacKey &key, const TDeviceProfile &profile,
                                  const SettingsImage::Bytes &image, QString *error)
{
    QByteArray body = header();
    body.append(SettingRecords::build(profile, image));
    // The body does not hold the MAC yet, so its size is added before comparing.
    if (body.size() + PayloadMac::Size > MaxSize) {
        if (error)
            *error = QStringLiteral("settings payload of %1 bytes exceeds %2")
                         .arg(body.size() + PayloadMac::Size)
                         .arg(MaxSize);
        return QByteArray();
    }
    return PayloadMac::prepend(body, key);
}

QByteArray SettingsPayload::fromRecords(const TMacKey &key, const QByteArray &records)
{
    // RecordsOffset already counts MAC and header, so at most 65511 bytes of records fit.
    if (RecordsOffset + records.size() > MaxSize)
        return QByteArray();
    return PayloadMac::prepend(header() + records, key);
}

QByteArray SettingsPayload::build(const TMacKey &key, QString *error)
{
    return build(key, current_device_profile(), settings_image().snapshot(), error);
}
