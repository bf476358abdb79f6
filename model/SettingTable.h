#pragma once

#include "model/TDeviceProfile.h"

// One fixed setting of the settings image. It is offered when `condition` is null, or when the
// profile field it names is non-zero (zero, when `condition_zero` is set).
struct TSettingRow {
    quint16 id;
    quint8 subid;
    quint8 size;
    quint16 offset;
    quint8 TDeviceProfile::*condition;
    bool condition_zero;

    bool offeredBy(const TDeviceProfile &p) const
    {
        if (!condition)
            return true;
        return condition_zero ? p.*condition == 0 : p.*condition != 0;
    }
};

constexpr int setting_table_count = 74;
extern const TSettingRow setting_table[setting_table_count];

// A setting with one element per numbered instance; the subid is the element index. Element i lies at
// offset + i * size. Elements from `moved_from` on lie in bytes of their own at moved_offset, so that
// they do not share bytes with the next setting (pulse and frequency inputs 3 and 4).
struct TElementSetting {
    quint16 id;
    quint8 size;
    quint16 offset;
    quint8 TDeviceProfile::*count;
    quint8 moved_from;
    quint16 moved_offset;

    int elementOffset(int i) const
    {
        return i < moved_from ? offset + i * size : moved_offset + (i - moved_from) * size;
    }
};

constexpr int element_setting_count = 14;
extern const TElementSetting element_settings[element_setting_count];

// The element setting of an identifier, or nullptr.
const TElementSetting *find_element_setting(quint16 id);

// Setting 3004: the 4-byte transmission record of each state-table row, in table order; the subid is
// the state parameter's id.
constexpr quint16 transmission_setting_id = 3004;
constexpr quint16 transmission_offset = 293;
constexpr quint8 transmission_size = 4;

// Setting 3370: the CAN program number and frame interval, offered only with a CAN processor.
constexpr quint16 can_program_setting_id = 3370;
