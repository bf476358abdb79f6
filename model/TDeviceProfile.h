#pragma once

#include <QtGlobal>

// The device profile: how many numbered instances of each kind a tracker has and which optional units
// it carries. Every field is an unsigned byte; counts give the number of instances, flags are 0 or 1.
// The field order is the order of the profile table (tools/tables/device_profiles.md).
struct TDeviceProfile {
    quint8 sim_cards = 0;
    quint8 digital_inputs = 0;
    quint8 digital_outputs = 0;
    quint8 analog_inputs = 0;
    quint8 analog_outputs = 0;
    quint8 frequency_inputs = 0;
    quint8 frequency_outputs = 0;
    quint8 pulse_inputs = 0;
    quint8 fuel_sensors = 0;
    quint8 onewire_key_reader = 0;
    quint8 onewire_keys = 0;
    quint8 onewire_temp_sensors = 0;
    quint8 phone_numbers = 0;
    quint8 geozones = 0;
    quint8 scenarios = 0;
    quint8 tamper_sensors = 0;
    quint8 servers = 0;
    quint8 multifunction_inputs = 0;
    quint8 ext_inputs = 0;
    quint8 ext_outputs = 0;
    quint8 radio_tags = 0;
    quint8 has_authorization = 0;
    quint8 has_accelerometer = 0;
    quint8 has_machine_hours = 0;
    quint8 has_camera = 0;
    quint8 has_alarm_button = 0;
    quint8 ignition_needs_can = 0;
    quint8 has_battery_voltage = 0;
    quint8 has_battery_charge = 0;
    quint8 has_can = 0;
    quint8 can_special = 0;
    quint8 can_guard = 0;
    quint8 can_numeric = 0;
    quint8 can_dashboard = 0;
    quint8 has_voice_call = 0;
    quint8 has_extension_unit = 0;
    quint8 has_radio_tag_scanner = 0;
    quint8 has_tenzo_scales = 0;

    bool operator==(const TDeviceProfile &o) const;
    bool operator!=(const TDeviceProfile &o) const { return !(*this == o); }
};
