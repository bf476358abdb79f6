#include "model/SettingTable.h"

namespace
{
constexpr quint8 not_moved = 255;
}

// Pulse inputs 3 and 4 and frequency inputs 3 and 4 would otherwise share their bytes with frequency
// inputs 1 and 2, frequency output 1 and multifunction input 1; they live in the unused bytes
// 6459 to 6462, right before setting 3370.
const TElementSetting element_settings[element_setting_count] = {
    {3002, 62, 153, &TDeviceProfile::sim_cards, not_moved, 0},
    {3003, 8, 277, &TDeviceProfile::sim_cards, not_moved, 0},
    {3253, 13, 2349, &TDeviceProfile::phone_numbers, not_moved, 0},
    {3254, 8, 2479, &TDeviceProfile::onewire_keys, not_moved, 0},
    {3301, 12, 2559, &TDeviceProfile::geozones, not_moved, 0},
    {3367, 1, 3159, &TDeviceProfile::digital_inputs, not_moved, 0},
    {3351, 1, 3163, &TDeviceProfile::pulse_inputs, 2, 6459},
    {3352, 1, 3165, &TDeviceProfile::frequency_inputs, 2, 6461},
    {3353, 1, 3167, &TDeviceProfile::frequency_outputs, not_moved, 0},
    {3371, 2, 3168, &TDeviceProfile::multifunction_inputs, not_moved, 0},
    {5035, 4, 3208, &TDeviceProfile::radio_tags, not_moved, 0},
    {3354, 3, 3850, &TDeviceProfile::fuel_sensors, not_moved, 0},
    {3356, 8, 3865, &TDeviceProfile::onewire_temp_sensors, not_moved, 0},
    {4001, 50, 3963, &TDeviceProfile::scenarios, not_moved, 0},
};

const TElementSetting *find_element_setting(quint16 id)
{
    for (const TElementSetting &e : element_settings) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}
