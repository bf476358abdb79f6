#include "scenarios/TriggerTables.h"

#include "model/SettingFieldTable.h"
#include "model/StateTable.h"
#include "scenarios/ScenarioRecord.h"

#include <QCoreApplication>

namespace TriggerTables
{

const std::vector<TCondition> &conditions()
{
    static const std::vector<TCondition> all = [] {
        std::vector<TCondition> out;
        const TSettingFieldRow *field =
            setting_field_row(ScenarioRecord::keyOf(ScenarioRecord::EField::Condition1));
        for (int code = 0; field && code < field->itemCount; ++code)
            out.push_back(TCondition{quint8(code), field->items[code]});
        return out;
    }();
    return all;
}

namespace
{

constexpr double kU32Max = 4294967295.0;

} // namespace

// The 64-bit set (2997) is compared as a number up to the unsigned 32-bit maximum, like the other
// counters; the float of the record holds no more anyway.
const TValueRange kValueRanges[6] = {
    {ValueU8, 0, 255}, {ValueU16, 0, 65535},      {ValueU32, 0, kU32Max}, {ValueFloat, -kU32Max, kU32Max},
    {ValueFlag, 0, 1}, {ValueBits64, 0, kU32Max},
};

TValueRange valueRange(int type)
{
    for (const TValueRange &range : kValueRanges) {
        if (range.type == type)
            return range;
    }
    return {0, -kU32Max, kU32Max};
}

bool typeHasValue(int type)
{
    return type != 0 && !onlyChanges(type);
}

bool onlyChanges(int type)
{
    return type == ValueText || type == ValueBinary;
}

} // namespace TriggerTables
