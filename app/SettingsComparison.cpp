/*
 * Compares the window's settings image with the records of a file and merges chosen values from
 * the file into the image. differences builds records from a fresh snapshot on each call, so its
 * result follows earlier takes. take finds the setting's place in the image and its bytes in the
 * file, then copies them through a mask from maskOf, because one setting can hold several fields
 * and each difference stands for its own part.
 */
#include "app/SettingsComparison.h"

#include "model/SettingFieldTable.h"
#include "model/SettingMap.h"
#include "model/SettingRecords.h"
#include "model/SettingsImage.h"

#include <algorithm>

namespace
{

// Per byte of a setting's value, the bits that one difference stands for.
QByteArray maskOf(const TSettingChange &change, const TDeviceProfile &profile, int size)
{
    QByteArray mask(size, '\0');
    const TNamedField field = find_setting_field(change.key, profile);
    if (field.isValid()) {
        const int first = field.row->byte;
        // A bit field owns a single bit: byte 2, bit 3 of a four-byte setting gives the mask 00 00
        // 08 00.
        if (field.row->type == EFieldType::Bit) {
            if (first < size)
                mask[first] = char(1u << field.row->bit);
            return mask;
        }
        // A width of 0 counts as one byte, and bytes past the end of the value are left out.
        for (int i = first; i < first + qMax<int>(1, field.row->width) && i < size; ++i)
            mask[i] = char(0xFF);
        return mask;
    }
    // A setting no field shows, or bytes of it no field covers.
    mask.fill(char(0xFF));
    // Starting from a full mask, the bytes of each field of this setting are cleared, so this
    // difference does not carry along changes that are listed under those fields.
    for (const TNamedField &f : setting_fields(profile)) {
        if (f.id != change.id || f.subid != change.subid)
            continue;
        for (int i = f.row->byte; i < f.row->byte + qMax<int>(1, f.row->width) && i < size; ++i)
            mask[i] = '\0';
    }
    return mask;
}

} // namespace

SettingsComparison::SettingsComparison(const QByteArray &fileRecords, const TDeviceProfile &profile,
                                       bool english)
    : m_records(fileRecords), m_profile(profile), m_english(english)
{
}

QList<TSettingChange> SettingsComparison::differences() const
{
    QList<TSettingChange> changes = SettingChanges::between(
        SettingRecords::build(m_profile, settings_image().snapshot()), m_records, m_profile, m_english);
    // A setting the window does not hold cannot be taken: not this type's.
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [](const TSettingChange &c) { return c.before.isNull(); }),
                  changes.end());
    return changes;
}

QByteArray SettingsComparison::fileValue(quint16 id, quint16 subid) const
{
    // The first matching record wins; the empty result for a missing one fails the size check in
    // take unless the place itself has size 0.
    for (const TSettingRecord &r : SettingRecords::parse(m_records).records) {
        if (r.id == id && r.subid == subid)
            return r.value;
    }
    return QByteArray();
}

bool SettingsComparison::take(const TSettingChange &change) const
{
    const TSettingPlace place = resolve_setting(change.id, change.subid, m_profile);
    const QByteArray value = fileValue(change.id, change.subid);
    if (!place.inSettingsImage() || value.size() != place.size)
        return false;
    const QByteArray mask = maskOf(change, m_profile, value.size());
    settings_image().modify([&](SettingsImage::Bytes &image) {
        for (int i = 0; i < value.size(); ++i) {
            quint8 &b = image[size_t(place.offset + i)];
            // Bits outside the mask keep the window's value: 0x5A with mask 0x08 and file byte
            // 0x00 becomes 0x52.
            b = quint8((b & ~quint8(mask.at(i))) | (quint8(value.at(i)) & quint8(mask.at(i))));
        }
    });
    return true;
}

int SettingsComparison::takeAll() const
{
    int taken = 0;
    // The list is made once, before the first take, so changing the image does not disturb the
    // loop; each successful take adds 1.
    for (const TSettingChange &c : differences())
        taken += take(c);
    return taken;
}
