/*
 * Translates a setting's id and subid into a storage place for a device profile, and moves bytes
 * to and from such places. resolve_setting answers for one pair, while enumerate_setting maps a
 * running index onto consecutive blocks of settings. The enumeration yields only places in the
 * settings image; counters and outputs in the state buffer are reached through resolve_setting. A
 * place holds no data, just storage, offset and size, which read_setting and write_setting follow.
 */
#include "model/SettingMap.h"

#include "model/DeviceProfileStore.h"
#include "model/SettingTable.h"
#include "model/SettingsImage.h"
#include "model/StateBuffer.h"
#include "model/StateTable.h"

namespace
{

TSettingPlace image_place(int offset, int size)
{
    return TSettingPlace{ESettingStorage::SettingsImage, quint16(offset), quint8(size)};
}

// The state slot of a parameter, when it has a row and its row has the expected size.
TSettingPlace state_place(quint16 id, int size)
{
    // The row must be tested before it indexes the table. A negative slot or a different size
    // gives a place that does not exist, so a caller never touches neighbouring state bytes.
    const int row = state_param_row(id);
    if (row < 0 || state_params[row].slot < 0 || state_params[row].size != size)
        return TSettingPlace();
    return TSettingPlace{ESettingStorage::StateBuffer, quint16(state_params[row].slot), quint8(size)};
}

bool is_counter(quint16 id)
{
    return id == 113 || id == 115 || id == 1258 || (id >= 2008 && id <= 2015);
}

// Element settings in the order of the enumeration, after 3002, 3003 and 3004.
constexpr quint16 enumerated_elements[] = {3367, 3351, 3352, 3353, 3354, 3356,
                                           3301, 3253, 3254, 4001, 3371, 5035};

} // namespace

TSettingPlace resolve_setting(quint16 id, quint16 subid, const TDeviceProfile &p)
{
    // Tested first, so these ids go to the state buffer whatever the tables below contain. The
    // subid is ignored.
    if (is_counter(id))
        return state_place(id, 4);
    if (const TElementSetting *e = find_element_setting(id)) {
        // The subid is an index from 0: a profile count of 2 allows 0 and 1, and a count of 0
        // allows none.
        if (subid >= p.*e->count)
            return TSettingPlace();
        return image_place(e->elementOffset(subid), e->size);
    }
    if (id == transmission_setting_id) {
        // Here the subid is a state parameter id, and the parameter's row index fixes the place:
        // row 3 starts three records after transmission_offset. The loop runs to the end, so the
        // last row wins if an id occurs twice.
        int found = -1;
        for (int r = 0; r < state_param_count; ++r) {
            if (state_params[r].id == subid)
                found = r;
        }
        if (found < 0)
            return TSettingPlace();
        return image_place(transmission_offset + transmission_size * found, transmission_size);
    }
    // Must precede the table search, which looks only at id and subid and would find the row
    // without asking the profile.
    if (id == can_program_setting_id && !p.has_can)
        return TSettingPlace();
    // Outputs: only those with a row in the state table have a place (outputs 3 and 4 have none).
    if ((id >= 1061 && id <= 1060 + p.digital_outputs) || (id >= 1341 && id <= 1340 + p.ext_outputs))
        return state_place(id, 1);
    // Ids beyond the profile's outputs also get here: with digital_outputs at 2, 1061 and 1062
    // have returned above, but 1063 is looked up in the table and does not exist unless a row
    // matches.
    for (const TSettingRow &row : setting_table) {
        if (row.id == id && row.subid == subid)
            return image_place(row.offset, row.size);
    }
    return TSettingPlace();
}

TSettingPlace resolve_setting(quint16 id, quint16 subid)
{
    return resolve_setting(id, subid, current_device_profile());
}

// Each block either answers or subtracts its length, leaving the index relative to the next block.
// Block lengths depend on the profile, so an index is meaningful only together with the profile it
// was used with.
TSettingEntry enumerate_setting(int index, const TDeviceProfile &p)
{
    TSettingEntry entry;
    if (index < 0)
        return entry;
    auto element = [&](const TElementSetting &e, int i) {
        entry.kind = ESettingEnum::Setting;
        entry.id = e.id;
        entry.subid = quint16(i);
        entry.place = image_place(e.elementOffset(i), e.size);
        return entry;
    };

    if (index < setting_table_count) {
        const TSettingRow &row = setting_table[index];
        // A row that is not offered still uses up its index. Returning End instead would stop the
        // caller's walk before the later settings.
        if (!row.offeredBy(p)) {
            entry.kind = ESettingEnum::Skip;
            return entry;
        }
        entry.kind = ESettingEnum::Setting;
        entry.id = row.id;
        entry.subid = row.subid;
        entry.place = image_place(row.offset, row.size);
        return entry;
    }
    index -= setting_table_count;

    // With two SIM cards, the first two indexes after the table are 3002 with subids 0 and 1, the
    // next two are 3003, and the fifth is state parameter row 0.
    for (quint16 id : {quint16(3002), quint16(3003)}) {
        if (index < p.sim_cards)
            return element(*find_element_setting(id), index);
        index -= p.sim_cards;
    }

    if (index < state_param_count) {
        const TStateParam &sp = state_params[index];
        if (!state_param_available(sp.id, p)) {
            entry.kind = ESettingEnum::Skip;
            return entry;
        }
        entry.kind = ESettingEnum::Setting;
        entry.id = transmission_setting_id;
        entry.subid = sp.id;
        // The place uses the row index while the subid carries the parameter's id; resolve_setting
        // makes the same link by searching for the id.
        entry.place = image_place(transmission_offset + transmission_size * index, transmission_size);
        return entry;
    }
    index -= state_param_count;

    for (quint16 id : enumerated_elements) {
        // The lookup result is dereferenced unchecked, so every id in enumerated_elements needs an
        // element setting. An element with count 0 takes up no index.
        const TElementSetting &e = *find_element_setting(id);
        const int count = p.*e.count;
        if (index < count)
            return element(e, index);
        index -= count;
    }
    return entry; // the end
}

TSettingEntry enumerate_setting(int index)
{
    return enumerate_setting(index, current_device_profile());
}

QByteArray read_setting(const TSettingPlace &place)
{
    switch (place.storage) {
    case ESettingStorage::SettingsImage:
        return settings_image().read(place.offset, place.size);
    case ESettingStorage::StateBuffer:
        return state_buffer().read(place.offset, place.size);
    case ESettingStorage::None:
        break;
    }
    return QByteArray();
}

bool write_setting(const TSettingPlace &place, const QByteArray &bytes)
{
    // The exists test matters for empty input: zero bytes would otherwise match the size 0 of a
    // missing place. A partial write is refused, so a setting is replaced whole or not at all.
    if (!place.exists() || bytes.size() != place.size)
        return false;
    switch (place.storage) {
    case ESettingStorage::SettingsImage:
        return settings_image().write(place.offset, bytes);
    case ESettingStorage::StateBuffer:
        return state_buffer().write(place.offset, bytes);
    case ESettingStorage::None:
        break;
    }
    return false;
}
