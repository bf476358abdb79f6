// libFuzzer harness: the reader of settings documents (JSON a person wrote or edited). Byte 0
// chooses the device type the document is read for (one of the table's, or the one it names); the
// rest is the document.
//
// Checked: a document that is read and applied over the type's records gives records of exactly
// the type's settings; written as a document and read back they give the same bytes; applying the
// document again over its own result changes nothing.
#include "model/DeviceProfileTable.h"
#include "model/SettingRecords.h"
#include "model/SettingsDocument.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int choice = data[0] % (device_profile_count + 1);
    const quint8 type = choice < device_profile_count ? device_profile_table[choice].code : 0;
    const QByteArray json(reinterpret_cast<const char *>(data + 1), int(size - 1));

    const TSettingsDocument document = SettingsDocument::read(json, type);
    if (!document.ok())
        return 0;
    const TDeviceProfile *profile = find_device_profile(document.type);
    if (!profile)
        __builtin_trap();
    const QByteArray base = SettingsDocument::templateRecords(*profile);
    const TDocumentRecords applied = SettingsDocument::apply(document, base);
    if (!applied.ok())
        return 0;
    const TParsedRecords layout = SettingRecords::parse(base);
    const TParsedRecords result = SettingRecords::parse(applied.records);
    if (result.truncated || result.records.size() != layout.records.size())
        __builtin_trap();
    for (int i = 0; i < layout.records.size(); ++i) {
        const TSettingRecord &a = layout.records.at(i);
        const TSettingRecord &b = result.records.at(i);
        if (a.id != b.id || a.subid != b.subid || a.value.size() != b.value.size())
            __builtin_trap();
    }
    const QByteArray written = SettingsDocument::write(applied.records, document.type);
    const TDocumentRecords back = SettingsDocument::apply(SettingsDocument::read(written), QByteArray());
    if (!back.ok() || back.records != applied.records)
        __builtin_trap();
    if (SettingsDocument::apply(document, applied.records).records != applied.records)
        __builtin_trap();
    return 0;
}
