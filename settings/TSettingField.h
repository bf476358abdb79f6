#pragma once

#include <QtGlobal>

// The bytes of the settings image an editor is bound to: `count` bytes from byte `first` of the
// setting (`id`, `subid`). Where the setting lies, and whether it exists at all, is decided by
// resolve_setting for a device profile (SettingField).
struct TSettingField {
    quint16 id = 0;
    quint16 subid = 0;
    quint8 first = 0;
    quint8 count = 0;
};
