#pragma once

#include "model/TDeviceProfile.h"

#include <QtGlobal>

// The sections of the inputs and sensors page as data: each section a top-level item (one per
// numbered item when it has a count), each editor the index widget of a child row.
namespace SensorSections
{

enum class EEditor { Combo, Check };

// One editor of a section: a field of the setting field table, by its key ("{n}": the section's
// item number), and its tool tip (MainWindow context; null: none).
struct TEditor {
    EEditor kind;
    const char *key;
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

// The ROM code of each 1-Wire temperature sensor, in the TemperatureSlots section.
constexpr const char *temperatureKey = "temperature_sensor{n}.rom_code";

} // namespace SensorSections
