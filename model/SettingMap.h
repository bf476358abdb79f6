#pragma once

#include "model/TDeviceProfile.h"

#include <QByteArray>

// Where a setting lives.
enum class ESettingStorage : quint8 {
    None,          // the setting does not exist for the profile
    SettingsImage, // offset into the settings image
    StateBuffer,   // offset into the state buffer (counters and outputs written like settings)
};

// The place and size of a setting; size 0 means the setting does not exist for the profile.
struct TSettingPlace {
    ESettingStorage storage = ESettingStorage::None;
    quint16 offset = 0;
    quint8 size = 0;

    bool exists() const { return size != 0; }
    bool inSettingsImage() const { return storage == ESettingStorage::SettingsImage && size != 0; }
};

// Resolves (identifier, subid) to a place for a profile, or for the process-wide profile.
TSettingPlace resolve_setting(quint16 id, quint16 subid, const TDeviceProfile &profile);
TSettingPlace resolve_setting(quint16 id, quint16 subid);

// One step of the enumeration of the settings that exist.
enum class ESettingEnum : quint8 { Setting, Skip, End };

struct TSettingEntry {
    ESettingEnum kind = ESettingEnum::End;
    quint16 id = 0;
    quint16 subid = 0;
    TSettingPlace place;
};

// The largest index callers walk to (exclusive).
constexpr int setting_enum_limit = 1024;

// The setting at an enumeration index: a setting that exists, a skip (the profile does not offer
// it) or the end. Callers walk the index from 0 upward, stop at the end and ignore skips.
TSettingEntry enumerate_setting(int index, const TDeviceProfile &profile);
TSettingEntry enumerate_setting(int index);

// Reads the current bytes of a place (from the settings image or the state buffer); empty when the
// place does not exist.
QByteArray read_setting(const TSettingPlace &place);
// Writes bytes to a place; refused when the place does not exist or the size differs.
bool write_setting(const TSettingPlace &place, const QByteArray &bytes);
