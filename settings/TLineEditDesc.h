#pragma once

#include "settings/ELineEditMode.h"
#include "settings/TSettingField.h"

#include <QString>

// Construction record of line_edit_widget: a caption and a line edit over a field of the settings
// image. The field's byte count is the field's length: a Text field takes at most that many
// characters, a HexBytes field exactly two digits per byte, Float and HexU32 fields are 4 bytes, a
// Decimal field 1, 2 or 4.
struct TLineEditDesc {
    QString label;
    // The group the editor belongs to where its caption alone is ambiguous ("Сервер 2"); the group
    // and the caption name the editor for accessibility. An editor without a caption of its own (a
    // table cell) is named by its group alone ("Геозона 1: Широта").
    QString group;
    TSettingField data;
    QString tooltip;
    // A Qt input mask; empty: none. A Text field's mask holds no more characters than the field.
    QString input_mask;
    // A regular expression the whole text must match while it is typed; empty: none.
    QString validator;
    ELineEditMode mode = ELineEditMode::Text;
    // Password echo, with a toggle beside the field that shows the text.
    bool secret = false;
    // Only complete input is stored (what the mask and the validator accept; an empty field is not
    // complete). Incomplete input is marked, and leaving the field shows the stored value again.
    bool whole = false;
};
