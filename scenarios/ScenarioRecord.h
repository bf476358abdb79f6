#pragma once

#include "settings/TSettingField.h"

#include <QtGlobal>

// The scenario record: setting 4001, one 50-byte element per scenario (subid = scenario index). The
// first half is the trigger (scenario_widget), the second the actions (action_dialog).
namespace ScenarioRecord
{

constexpr quint16 kSetting = 4001;
constexpr int kSize = 50;
// The tracker's own byte, between the SMS text and the photo flag: never written here.
constexpr quint8 kReservedByte = 40;

enum class EField : quint8 {
    Event1,     // state parameter id, 0 = none
    Value1,     // 32-bit float
    Condition1, // condition code
    And,        // 1: event 2 also required
    Event2,
    Value2,
    Condition2,
    Call,         // authorized number to call, 0 = none
    OutputOn,     // digital output to switch on, 0 = none
    OutputOnTime, // seconds
    OutputOff,
    OutputOffTime,
    SmsNumber, // authorized number to text, 0 = none
    SmsText,   // Windows-1251, zero-padded
    Reserved,  // the tracker's own byte: never written here
    Photo,
    ExtOutputOn, // extension-unit output to switch on, 0 = none
    ExtOutputOnTime,
    ExtOutputOff,
    ExtOutputOffTime,
    CanCommands, // 32-bit set of CAN vehicle commands
};

struct TField {
    quint8 offset;
    quint8 width;
    EField field;
};

// The record, field after field (kFieldCount of them, in the order of EField). Each field's bytes
// are those of its row of the setting field table; the CAN command set spans the bytes of the
// table's CAN command bits; byte 40 is the tracker's own.
constexpr int kFieldCount = int(EField::CanCommands) + 1;
const TField *fields();
const TField &fieldOf(EField field);

// The key of a field in the setting field table ("scenario{n}.event1"); null for the tracker's byte
// and the CAN command set.
const char *keyOf(EField field);

// The bytes of a field of scenario `index`, for a SettingField.
TSettingField settingField(int index, EField field);

} // namespace ScenarioRecord
