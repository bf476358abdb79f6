#pragma once

#include "settings/TSettingField.h"

#include <QString>

// Construction record of check_edit_widget: a check box and/or a spin box over a number of the
// settings image.
struct TCheckEditDesc {
    // Caption right of the check box; empty: none.
    QString label;
    // The group the editor belongs to where its caption alone is ambiguous ("Сервер 2"); the group
    // and the caption name the editor for accessibility. An editor without a caption of its own (a
    // table cell) is named by its group alone ("Геозона 1: Широта").
    QString group;
    // The number's bytes: exactly the width of `type`.
    TSettingField data;
    // Value type code: 1 unsigned 8-bit, 2 unsigned 16-bit, 3 unsigned 32-bit, 7 flag byte.
    quint8 type = 1;
    // Range of the spin box; it must fit the type (0 <= min <= max <= the type's largest value).
    qint32 min = 0;
    qint32 max = 0;
    // Tool tip of every widget of the editor.
    QString tooltip;
    bool has_check = false;
    bool has_spin = false;
};
