#pragma once

#include "model/PayloadMac.h"
#include "model/SettingsImage.h"
#include "model/TDeviceProfile.h"

#include <QByteArray>
#include <QString>

// The settings payload: the MAC (8 bytes) over the rest, the header "SETTINGS" and 8 zero bytes, then one
// record per setting that the profile offers. The same bytes are uploaded to the tracker and written as a
// settings file.
class SettingsPayload
{
public:
    static constexpr int HeaderOffset = 8;
    static constexpr int HeaderSize = 16;
    static constexpr int RecordsOffset = HeaderOffset + HeaderSize; // 24
    static constexpr int MaxSize = 65535;                           // a payload is shorter than 64 KiB

    // "SETTINGS" followed by 8 zero bytes.
    static QByteArray header();
    // True when bytes 8 to 23 are the header.
    static bool hasHeader(const QByteArray &payload);

    // Builds the payload from an image for a profile. Empty, with the reason in *error, when it would not
    // be shorter than 64 KiB.
    static QByteArray build(const TMacKey &key, const TDeviceProfile &profile,
                            const SettingsImage::Bytes &image, QString *error = nullptr);
    // The payload of records as they stand (a tracker's settings base); empty when too long.
    static QByteArray fromRecords(const TMacKey &key, const QByteArray &records);
    // Builds it from the process-wide settings image and device profile.
    static QByteArray build(const TMacKey &key, QString *error = nullptr);
};
