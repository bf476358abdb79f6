#pragma once

#include "model/SettingsImage.h"
#include "model/TDeviceProfile.h"

#include <QByteArray>
#include <QList>

// Which diagnostic lines a skipped record produces.
enum class ERecordSource : quint8 {
    SettingsFile, // "Error setting size, ID = <id> SIZE = <size>"
    SettingsBase, // "Setting id=%d, subid=%d not found" / "Error setting %d recv size: ..."
};

// One record as it stands in a file or a downloaded base.
struct TSettingRecord {
    quint16 id = 0;
    quint16 subid = 0;
    QByteArray value; // its size is the record's size
};

struct TParsedRecords {
    QList<TSettingRecord> records;
    bool truncated = false; // the last record was cut short (and is not in the list)
};

struct TRecordsResult {
    int applied = 0;        // records copied into the image
    int skipped = 0;        // records of unknown settings or of another size
    bool truncated = false; // the last record was cut short
};

// Settings records: u16 identifier, u16 subid, u16 size S, then S value bytes, little-endian, one after
// another with no count and no terminator.
class SettingRecords
{
public:
    // The records one after another, as they stand.
    static TParsedRecords parse(const QByteArray &records);

    // The records of every setting that the profile offers, in enumeration order, with the bytes of
    // the given image.
    static QByteArray build(const TDeviceProfile &profile, const SettingsImage::Bytes &image);

    // Applies records to an image: a record is copied when it resolves, for the profile, to a place in
    // the settings image of the same size; others are skipped with a diagnostic line. Records never
    // write into the state buffer.
    static TRecordsResult applyTo(SettingsImage::Bytes &image, const QByteArray &records,
                                  const TDeviceProfile &profile, ERecordSource source);
    // The same on the process-wide settings image, in one locked step.
    static TRecordsResult apply(const QByteArray &records, const TDeviceProfile &profile,
                                ERecordSource source);
};
