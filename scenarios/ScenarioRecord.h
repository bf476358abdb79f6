#pragma once

#include "settings/TSettingField.h"

#include <QtGlobal>

// The scenario record: setting 4001, one 50-byte element per scenario (subid = scenario index). The
// first half is the trigger (scenario_widget), the second the actions (action_dialog).
namespace ScenarioRecord
{

constexpr quint16 kSetting = 4001;
constexpr int kSize = 50;

enum class EField : quint8 {
    Event1,        // state parameter id, 0 = none
    Value1,        // 32-bit float
    Condition1,    // condition code
    And,           // 1: event 2 also required
    Event2,
    Value2,
    Condition2,
    Call,          // authorized number to call, 0 = none
    OutputOn,      // digital output to switch on, 0 = none
    OutputOnTime,  // seconds
    OutputOff,
    OutputOffTime,
    SmsNumber,     // authorized number to text, 0 = none
    SmsText,       // Windows-1251, zero-padded
    Reserved,      // the tracker's own byte: never written here
    Photo,
    ExtOutputOn,   // extension-unit output to switch on, 0 = none
    ExtOutputOnTime,
    ExtOutputOff,
    ExtOutputOffTime,
    CanCommands,   // 32-bit set of CAN vehicle commands
};

struct TField {
    quint8 offset;
    quint8 width;
    EField field;
};

// The record, field after field.
constexpr TField kFields[] = {
    {0, 2, EField::Event1},        {2, 4, EField::Value1},        {6, 1, EField::Condition1},
    {7, 1, EField::And},           {8, 2, EField::Event2},        {10, 4, EField::Value2},
    {14, 1, EField::Condition2},   {15, 1, EField::Call},         {16, 1, EField::OutputOn},
    {17, 1, EField::OutputOnTime}, {18, 1, EField::OutputOff},    {19, 1, EField::OutputOffTime},
    {20, 1, EField::SmsNumber},    {21, 19, EField::SmsText},     {40, 1, EField::Reserved},
    {41, 1, EField::Photo},        {42, 1, EField::ExtOutputOn},  {43, 1, EField::ExtOutputOnTime},
    {44, 1, EField::ExtOutputOff}, {45, 1, EField::ExtOutputOffTime}, {46, 4, EField::CanCommands},
};
constexpr int kFieldCount = int(sizeof(kFields) / sizeof(kFields[0]));

constexpr bool inFieldOrder()
{
    for (int i = 0; i < kFieldCount; ++i) {
        if (int(kFields[i].field) != i)
            return false;
    }
    return true;
}
static_assert(inFieldOrder(), "kFields lists the fields in the order of EField");

// The row of a field in kFields (the table is in field order).
constexpr const TField &fieldOf(EField field)
{
    return kFields[int(field)];
}

// The bytes of a field of scenario `index`, for a SettingField.
constexpr TSettingField settingField(int index, EField field)
{
    return {kSetting, quint16(index), fieldOf(field).offset, fieldOf(field).width};
}

} // namespace ScenarioRecord
