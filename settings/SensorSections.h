#pragma once

#include "model/TDeviceProfile.h"

#include <QtGlobal>

// The sections of the inputs and sensors page as data: each section a top-level item (one per
// numbered item when it has a count), each editor the index widget of a child row.
namespace SensorSections
{

enum class EEditor { Combo, Check };

// Entries of a combo box; the first `translated` of them are translated, the rest are names.
struct TEntries {
    const char *const *items;
    int count;
    int translated;
};

// One editor of item n: bytes from `byte` of setting (id + n, 0) when `idPerItem`, of (id, n) when
// `subidPerItem`, else of (id, 0); as wide as `type`. A Check editor has a check box and/or a spin
// box; its maximum is `max`, or the profile count `maxCount` when that is set.
struct TEditor {
    EEditor kind;
    quint16 id;
    bool idPerItem;
    bool subidPerItem;
    quint8 byte;
    quint8 type;
    bool check;
    bool spin;
    qint32 min;
    qint32 max;
    quint8 TDeviceProfile::*maxCount;
    const TEntries *entries;
    const char *caption;
    const char *tooltip;
};

enum class ESection {
    // The editors as child rows.
    Editors,
    // The 1-Wire temperature sensor slots, then the learning button.
    TemperatureSlots,
    // Numbered items under the previous section, each with the editors as its children.
    Nested,
};

// A section offered when `offered` says so; numbered when `count` is set (its caption takes n + 1).
struct TSection {
    bool (*offered)(const TDeviceProfile &);
    const char *caption;
    quint8 TDeviceProfile::*count;
    ESection kind;
    const TEditor *editors;
    int editorCount;
};

extern const TSection sections[];
extern const int sectionCount;

// 3356/n: the ROM code of temperature sensor n, 8 raw bytes.
constexpr quint16 temperatureSetting = 3356;
constexpr quint8 temperatureBytes = 8;

} // namespace SensorSections
