// libFuzzer harness: the walk over settings records, as a downloaded settings base and a settings
// file's records are applied to the settings image. Byte 0 chooses the device profile (one of the
// table's, or none applied yet) and which diagnostic lines are written; the rest are the records.
//
// Checked: the walk and the plain record reader agree on the records, on the count of applied and
// skipped ones and on a cut-short end; only the places of applied records change, each to the
// record's value; applying the same records again changes nothing more.
#include "model/DeviceProfileTable.h"
#include "model/SettingMap.h"
#include "model/SettingRecords.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int choice = data[0] % (device_profile_count + 1);
    const TDeviceProfile profile = choice < device_profile_count ? device_profile_table[choice].profile : TDeviceProfile();
    const ERecordSource source = data[0] & 0x80 ? ERecordSource::SettingsBase : ERecordSource::SettingsFile;
    const QByteArray records(reinterpret_cast<const char *>(data + 1), int(size - 1));

    SettingsImage::Bytes image;
    image.fill(0xA5);
    const SettingsImage::Bytes before = image;
    const TRecordsResult result = SettingRecords::applyTo(image, records, profile, source);

    // The same records read plainly, and what applying them must do.
    const TParsedRecords parsed = SettingRecords::parse(records);
    SettingsImage::Bytes expected = before;
    int applied = 0;
    int consumed = 0;
    for (const TSettingRecord &r : parsed.records) {
        consumed += 6 + r.value.size();
        const TSettingPlace place = resolve_setting(r.id, r.subid, profile);
        if (place.inSettingsImage() && place.size == r.value.size()) {
            if (place.offset + place.size > SettingsImage::Size)
                __builtin_trap();
            std::memcpy(expected.data() + place.offset, r.value.constData(), size_t(place.size));
            ++applied;
        }
    }
    // A record whose head is whole but whose value is cut short is counted as skipped.
    const int cutRecord = parsed.truncated && records.size() - consumed >= 6 ? 1 : 0;
    if (result.truncated != parsed.truncated || result.applied != applied ||
        result.skipped != parsed.records.size() - applied + cutRecord || image != expected)
        __builtin_trap();

    SettingsImage::Bytes again = image;
    const TRecordsResult second = SettingRecords::applyTo(again, records, profile, source);
    if (again != image || second.applied != result.applied || second.skipped != result.skipped)
        __builtin_trap();
    return 0;
}
