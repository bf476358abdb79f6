#pragma once

#include "model/SettingFieldCount.h"
#include "model/TDeviceProfile.h"

#include <QList>
#include <QString>
#include <cstdint>

// How a setting field's bytes are read and edited.
enum class EFieldType : uint8_t {
    U8, // unsigned little-endian numbers in a spin box
    U16,
    U32,
    U8OrOff, // the same behind a check box: 0 is off
    U16OrOff,
    Check,   // a check box over one byte: 1 or 0
    Yes2No1, // a check box over one byte: 2 ticked, 1 not
    Combo,   // one byte holding the index of an entry
    Event,   // a state parameter id, 0 for none
    Float,   // a 32-bit IEEE float
    Text,    // Windows-1251 text, zero-padded
    Hex,     // raw bytes, shown as hex digits, the last byte first
    Hex32,   // an unsigned 32-bit number shown as 8 hex digits
    Decimal, // an unsigned number typed as decimal text
    Bit,     // one bit of a byte, as a check box
};

// How many fields a row stands for.
enum class EFieldSeries : uint8_t {
    Single,
    OverIds,     // instance n: setting id + n - 1
    OverSubids,  // instance n: subid + n - 1
    StateParams, // the transmission page: one instance per state parameter with a row on it
};

// One row of the setting field table (tools/tables/setting_fields.md): a field the settings pages
// edit, or a series of them.
struct TSettingFieldRow {
    const char *key; // "{n}": the instance number; "{param}": the state parameter's name
    const char *page;
    const char *group;
    const char *context;   // translation context of the caption and entries
    const char *caption;   // Russian source text; "%1" stands for the instance number
    const char *captionEn; // its English translation; null when it has none
    EFieldSeries series;
    quint16 id;
    quint16 idLast;
    quint16 subid;
    quint16 subidLast;
    quint8 byte; // the first byte within the setting's value
    quint8 width;
    EFieldType type;
    quint8 bit; // Bit fields
    qint64 min; // the editor's range; the type's limits where it has none
    qint64 max;
    quint8 TDeviceProfile::*maxField;   // the maximum is this profile field; null: `max`
    quint8 TDeviceProfile::*countField; // a series' instance count; null: up to the last id or subid
    quint8 TDeviceProfile::*condition;  // offered only when this field is non-zero (zero, with conditionZero)
    bool conditionZero;
    const char *const *items; // Combo entries, translated in `context`
    int itemCount;

    bool offeredBy(const TDeviceProfile &profile) const;
};

extern const TSettingFieldRow setting_field_rows[setting_field_row_count];

// A setting field of a device type: one instance of a row.
struct TNamedField {
    const TSettingFieldRow *row = nullptr;
    QString key;    // "server1.address", "transmission.gsm_signal_level.period"
    int number = 0; // the instance number from 1; 0 for a single field
    quint16 id = 0;
    quint16 subid = 0;
    qint64 max = 0; // with a profile field resolved

    bool isValid() const { return row != nullptr; }
    // The caption in Russian (the source text) or English; "%1" replaced by the instance number.
    QString caption(bool english) const;
};

// The row of a key as the table writes it ("track.time_interval", "server{n}.address"); null when
// there is none.
const TSettingFieldRow *setting_field_row(const char *key);
// Instance `number` (from 1; 0 for a single field) of a row over ids or subids, for a device type.
TNamedField setting_field(const TSettingFieldRow &row, const TDeviceProfile &profile, int number = 0);

// Every field of the settings pages for a device type, in the order of the table.
QList<TNamedField> setting_fields(const TDeviceProfile &profile);
// The field of `key` for the device type; invalid when it has none.
TNamedField find_setting_field(const QString &key, const TDeviceProfile &profile);
// The key word of a state parameter: its English name in lower case, words joined with '_'.
QString state_param_key(quint16 id);
