#pragma once

#include "model/TDeviceProfile.h"
#include "scenarios/ScenarioRecord.h"

#include <vector>

// The data of a scenario's action half: the editors of the action dialog, and the CAN vehicle
// commands with their bits. Captions are in the action_dialog context.
namespace ActionTables
{

enum class EEditor : quint8 {
    CheckSpin, // check_edit_widget with a check box and a spin box: 0 off, else the number
    CheckOnly, // check_edit_widget with a check box only: 0 or 1
    Combo,     // combo_widget: "Не отправлять", then the phone numbers
    Text,      // line_edit_widget, Windows-1251 text of the field's bytes
};

struct TActionRow {
    ScenarioRecord::EField field;
    EEditor editor;
    const char *caption;
    const char *tooltip;
    // The spin box's range: min..max, or min..the profile count `maxCount` names.
    quint8 min;
    quint8 max;
    quint8 TDeviceProfile::*maxCount;
    // Shown when this field of the profile is not zero.
    quint8 TDeviceProfile::*shownWhen;
    // Laid out beside the row before.
    bool besidePrevious;
};

// The rows of the dialog, in its order (12): their captions, ranges and conditions are those of
// the fields' rows in the setting field table.
const std::vector<TActionRow> &actionRows();

// A CAN vehicle command: its caption and its bit in the record's CAN command set.
struct TCanCommand {
    const char *caption;
    quint8 byte;
    quint8 bit;
};

// The CAN vehicle commands in the order of their boxes (26): the bit fields of the setting field
// table in the scenario record.
const std::vector<TCanCommand> &canCommands();

// The bit of a command in the 32-bit little-endian command field.
inline quint32 maskOf(const TCanCommand &command)
{
    return quint32(1)
           << ((command.byte - ScenarioRecord::fieldOf(ScenarioRecord::EField::CanCommands).offset) * 8 +
               command.bit);
}

} // namespace ActionTables
