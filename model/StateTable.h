#pragma once

#include "model/StateLayout.h"
#include "model/TDeviceProfile.h"

#include <QString>

// Value type codes shared by the state table and the setting-bound editors.
enum EValueType : quint8 {
    ValueU8 = 1,
    ValueU16 = 2,
    ValueU32 = 3,
    ValueFloat = 4,
    ValueText = 5,
    ValueBinary = 6,
    ValueFlag = 7,
    ValueBits64 = 8,
};

// Which of the two names of a state parameter to use.
enum EStateLanguage { StateLanguageRussian = 0, StateLanguageEnglish = 1 };

// One row of the state parameter table.
struct TStateParam {
    quint16 id;
    const char *name_ru; // UTF-8
    const char *name_en; // ASCII
    qint16 slot;         // offset in the state buffer; state_slot_device_type or state_slot_protocol_version
    quint8 size;
    quint8 type;

    QString name(int language) const;
};

// State parameter 5: the tracker's IMEI, as text.
constexpr quint16 kImeiId = 5;

constexpr quint16 state_param_count = state_param_rows;
static_assert(state_param_count == 381, "the state table has 381 rows");
extern const TStateParam state_params[state_param_count];

// The first row with this id, or -1.
int state_param_row(quint16 id);

// Looks a parameter up by id: returns its size (0 for an unknown id, and then no output is written) and
// fills any of the outputs that the caller asks for.
quint8 lookup_state_param(quint16 id, int language = StateLanguageRussian, QString *name = nullptr,
                          int *row = nullptr, quint8 *type = nullptr);

// True when a device with this profile has the parameter.
bool state_param_available(quint16 id, const TDeviceProfile &profile);
// The same against the process-wide profile.
bool state_param_available(quint16 id);

// The state groups, the runs of rows the worker reads in one go, by number (the system view and the
// state tabs ask for theirs by these numbers).
enum EStateGroup : int {
    StateGroupSystem = 0,
    StateGroupNavigation = 1,
    StateGroupInputsOutputs = 2,
    StateGroupNetwork = 3,
    StateGroupCanNumeric = 4,
    StateGroupCanDashboard = 5,
    StateGroupCanGuard = 6,
    StateGroupCanSpecial = 7,
    StateGroupCanInfo = 8,
    StateGroupDeviceType = 9,
    StateGroupExtension = 10,
    StateGroupRadioTags = 12,
};

// The rows of a state group, first and last included, in table order. False for a number that names
// no group (11, or anything above 12); then nothing is written.
bool state_group_rows(int group, int *firstRow, int *lastRow);
