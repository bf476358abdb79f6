#pragma once

#include <QtGlobal>
#include <vector>

// The data of a scenario's trigger half: the conditions a parameter can meet and the value range
// of each parameter type.
namespace TriggerTables
{

// A condition: its code in the record and its caption (scenario_widget context).
struct TCondition {
    quint8 code;
    const char *caption;
};

constexpr quint8 kChanged = 2;

// The conditions, their code the index of the entry: the entries of the trigger's condition field
// in the setting field table (4).
const std::vector<TCondition> &conditions();

// The value range offered for a parameter of a value type.
struct TValueRange {
    quint8 type;
    double min;
    double max;
};

extern const TValueRange kValueRanges[6];

// The range of a value type; types without a row of their own (and no parameter at all) take the
// widest one, so that a stored value is shown as it is.
TValueRange valueRange(int type);

// Type 0 stands for no parameter.
// A parameter of this type is compared with a value (not text, binary or no parameter).
bool typeHasValue(int type);
// A parameter of this type can only be watched for changes (text and binary).
bool onlyChanges(int type);

} // namespace TriggerTables
