/*
 * Works out where each field of a scenario record lies by looking up its key in the setting field
 * table, and hands out offset and width by EField. The layout is computed once, on first use. Both
 * kKeys and the result are indexed by the enum's value, so a new EField needs its key at the same
 * position in kKeys.
 */
#include "scenarios/ScenarioRecord.h"

#include "model/SettingFieldTable.h"

#include <array>

namespace ScenarioRecord
{

namespace
{

// In the order of EField.
constexpr const char *kKeys[kFieldCount] = {
    "scenario{n}.event1",
    "scenario{n}.value1",
    "scenario{n}.condition1",
    "scenario{n}.both_events",
    "scenario{n}.event2",
    "scenario{n}.value2",
    "scenario{n}.condition2",
    "scenario{n}.call_phone",
    "scenario{n}.output_on",
    "scenario{n}.output_on_time",
    "scenario{n}.output_off",
    "scenario{n}.output_off_time",
    "scenario{n}.sms_phone",
    "scenario{n}.sms_text",
    nullptr,
    "scenario{n}.take_photo",
    "scenario{n}.ext_output_on",
    "scenario{n}.ext_output_on_time",
    "scenario{n}.ext_output_off",
    "scenario{n}.ext_output_off_time",
    nullptr,
};

std::array<TField, kFieldCount> layout()
{
    std::array<TField, kFieldCount> out{};
    // Starts as an inverted span that the first CAN bit row replaces. Bits in bytes 10 to 13, for
    // example, would give offset 10 and width 13 - 10 + 1 = 4.
    int canFirst = kSize;
    int canLast = 0;
    for (const TSettingFieldRow &row : setting_field_rows) {
        if (row.id == kSetting && row.type == EFieldType::Bit) {
            canFirst = qMin<int>(canFirst, row.byte);
            canLast = qMax<int>(canLast, row.byte);
        }
    }
    for (int i = 0; i < kFieldCount; ++i) {
        const EField field = EField(i);
        if (field == EField::Reserved) {
            out[i] = {kReservedByte, 1, field};
        } else if (field == EField::CanCommands) {
            out[i] = {quint8(canFirst), quint8(canLast - canFirst + 1), field};
        } else {
            // The two fields with a null key are handled above and must not reach this lookup.
            const TSettingFieldRow *row = setting_field_row(kKeys[i]);
            Q_ASSERT_X(row, "ScenarioRecord", kKeys[i]);
            out[i] = {row->byte, row->width, field};
        }
    }
    return out;
}

} // namespace

const TField *fields()
{
    static const std::array<TField, kFieldCount> table = layout();
    return table.data();
}

const TField &fieldOf(EField field)
{
    return fields()[int(field)];
}

const char *keyOf(EField field)
{
    return kKeys[int(field)];
}

TSettingField settingField(int index, EField field)
{
    return {kSetting, quint16(index), fieldOf(field).offset, fieldOf(field).width};
}

} // namespace ScenarioRecord
