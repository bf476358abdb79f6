/*
 * Answers questions about the state parameter table: which row holds an id, what size, type and
 * name it has, whether a device profile includes it, and which run of rows forms a group. Lookups
 * scan the table row by row, and lookup_state_param() builds on state_param_row(). Availability
 * does not consult the table at all: it works from id ranges and profile fields, so an id added to
 * the table must also fall in a range here, or it counts as unavailable.
 */
#include "model/StateTable.h"

#include "model/DeviceProfileStore.h"

QString TStateParam::name(int language) const
{
    // A language value other than StateLanguageEnglish gives the Russian name; the ASCII English
    // one decodes as UTF-8 unchanged.
    return QString::fromUtf8(language == StateLanguageEnglish ? name_en : name_ru);
}

int state_param_row(quint16 id)
{
    for (int r = 0; r < state_param_count; ++r) {
        if (state_params[r].id == id)
            return r;
    }
    return -1;
}

quint8 lookup_state_param(quint16 id, int language, QString *name, int *row, quint8 *type)
{
    const int r = state_param_row(id);
    if (r < 0)
        return 0;
    const TStateParam &p = state_params[r];
    if (name)
        *name = p.name(language);
    if (row)
        *row = r;
    if (type)
        *type = p.type;
    return p.size;
}

namespace
{

// A run of consecutive ids and the profile field that limits it. `base` is one less than `first`,
// so id - base counts instances from 1; the member pointer lets one loop read a different count
// for each family.
struct TFamily {
    quint16 first;
    quint16 last;
    quint16 base;
    quint8 TDeviceProfile::*count;
};

// Numbered families: instance n = id - base exists while n <= count.
constexpr TFamily numbered_families[] = {
    {1041, 1059, 1040, &TDeviceProfile::digital_inputs},
    {1061, 1079, 1060, &TDeviceProfile::digital_outputs},
    {1001, 1019, 1000, &TDeviceProfile::analog_inputs},
    {1021, 1039, 1020, &TDeviceProfile::analog_outputs},
    {1101, 1119, 1100, &TDeviceProfile::frequency_inputs},
    {1121, 1139, 1120, &TDeviceProfile::frequency_outputs},
    {1081, 1099, 1080, &TDeviceProfile::pulse_inputs},
    {1141, 1159, 1140, &TDeviceProfile::fuel_sensors},
    {1181, 1199, 1180, &TDeviceProfile::onewire_temp_sensors},
    {117, 216, 116, &TDeviceProfile::geozones},
    {1201, 1219, 1200, &TDeviceProfile::tamper_sensors},
};

// Extension-unit families, only with an extension unit.
constexpr TFamily extension_families[] = {
    {1261, 1279, 1260, &TDeviceProfile::ext_inputs},  {1281, 1299, 1280, &TDeviceProfile::ext_inputs},
    {1301, 1319, 1300, &TDeviceProfile::ext_inputs},  {1321, 1339, 1320, &TDeviceProfile::ext_inputs},
    {1341, 1359, 1340, &TDeviceProfile::ext_outputs},
};

bool in(quint16 id, quint16 first, quint16 last)
{
    return id >= first && id <= last;
}

} // namespace

bool state_param_available(quint16 id, const TDeviceProfile &p)
{
    switch (id) {
    case 1256:
    case 1257:
        return p.has_authorization;
    case 1243:
    case 1244:
    case 1245:
    case 1249:
        return p.has_accelerometer;
    case 1258:
        return p.has_machine_hours;
    case 1251:
        return p.has_alarm_button;
    case 1241:
        return true;
    case 1253:
        return p.has_battery_voltage;
    case 1255:
        return p.has_battery_charge;
    default:
        break;
    }
    for (const TFamily &f : numbered_families) {
        // With digital_inputs = 4, id 1044 gives 1044 - 1040 = 4 and exists, while 1045 gives 5
        // and does not. A count of 0 rules out the whole family.
        if (in(id, f.first, f.last))
            return id - f.base <= p.*f.count;
    }
    if (in(id, 2, 5) || in(id, 8, 11) || in(id, 13, 20))
        return true;
    if (id == 1 || id == 6 || id == 7 || id == 12)
        return false;
    if (in(id, 101, 110) || in(id, 112, 116) || in(id, 2001, 2005) || in(id, 2008, 2015) || id == 1250 ||
        id == 1252)
        return true;
    if (id == 1259)
        return p.onewire_key_reader;
    if (in(id, 2101, 2136))
        return p.can_numeric;
    if (in(id, 2151, 2174))
        return p.can_dashboard;
    if (in(id, 2201, 2222))
        return p.can_guard;
    if (in(id, 2251, 2303) || id == 2994 || id == 2997)
        return p.can_special;
    if (id == 2995)
        return p.can_guard;
    if (id == 2996)
        return p.can_dashboard;
    if (id == 2998 || id == 2999)
        return false;
    // Without an extension unit, ids 1260 to 1359 match no later test and end as unavailable,
    // whatever ext_inputs and ext_outputs hold.
    if (p.has_extension_unit) {
        if (id == 1260)
            return true;
        // ext_inputs limits four families at once: with a value of 1, ids 1261, 1281, 1301 and
        // 1321 exist.
        for (const TFamily &f : extension_families) {
            if (in(id, f.first, f.last))
                return id - f.base <= p.*f.count;
        }
    }
    if (in(id, 1650, 1661))
        return p.has_radio_tag_scanner;
    if (in(id, 1670, 1672))
        return p.has_tenzo_scales;
    return false;
}

bool state_param_available(quint16 id)
{
    return state_param_available(id, current_device_profile());
}

namespace
{

// The row of an id among rows 1 to 380, the last occurrence counting; row 0 when it is not there.
int group_row(quint16 id)
{
    // Row 0 doubles as "not found", so a caller cannot tell a missing id from that row. For a
    // repeated id the result differs from state_param_row(), which stops at the first occurrence.
    int found = 0;
    for (int r = 1; r < state_param_count; ++r) {
        if (state_params[r].id == id)
            found = r;
    }
    return found;
}

} // namespace

bool state_group_rows(int group, int *firstRow, int *lastRow)
{
    struct TGroup {
        int number;
        quint16 first;
        quint16 last;
    };
    static constexpr TGroup groups[] = {
        {StateGroupSystem, 2, 20},
        {StateGroupNavigation, 101, 0},
        {StateGroupInputsOutputs, 1001, 1258},
        {StateGroupNetwork, 2001, 2015},
        {StateGroupCanNumeric, 2101, 2136},
        {StateGroupCanDashboard, 2151, 2174},
        {StateGroupCanGuard, 2201, 2222},
        {StateGroupCanSpecial, 2251, 2303},
        {StateGroupCanInfo, 2998, 2999},
        {StateGroupDeviceType, 1, 1},
        {StateGroupExtension, 1260, 1355},
        {StateGroupRadioTags, 1650, 1661},
    };
    for (const TGroup &g : groups) {
        if (g.number != group)
            continue;
        // Both ends are found by id, so a group follows its rows when the table shifts; the rows
        // between them belong to it whatever ids they carry.
        const int first = group_row(g.first);
        // Group 1 ends 49 rows after the row of id 117, whatever the geozone count.
        const int last = g.number == StateGroupNavigation ? group_row(117) + 49 : group_row(g.last);
        if (firstRow)
            *firstRow = first;
        if (lastRow)
            *lastRow = last;
        return true;
    }
    return false;
}
