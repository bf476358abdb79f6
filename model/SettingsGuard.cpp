/*
 * Tells whether settings carry an access PIN, either in the process-wide image or in a payload.
 * Both checks find the setting through the same field table row and end in holdsPin(), so they
 * share one rule.
 */
#include "model/SettingsGuard.h"

#include "model/SettingFieldTable.h"
#include "model/SettingMap.h"
#include "model/SettingRecords.h"
#include "model/SettingsPayload.h"

namespace
{

const TSettingFieldRow &accessPin()
{
    static const TSettingFieldRow *const row = setting_field_row("security.access_pin");
    Q_ASSERT(row);
    return *row;
}

bool holdsPin(const QByteArray &value)
{
    // The size test comes first, so at() is not reached for a value too short to hold the byte.
    return value.size() > accessPin().byte && value.at(accessPin().byte) != 0;
}

} // namespace

bool SettingsGuard::imageHoldsSettings()
{
    return holdsPin(read_setting(resolve_setting(accessPin().id, accessPin().subid)));
}

bool SettingsGuard::payloadHoldsSettings(const QByteArray &payload)
{
    if (!SettingsPayload::hasHeader(payload))
        return false;
    for (const TSettingRecord &r : SettingRecords::parse(payload.mid(SettingsPayload::RecordsOffset)).records) {
        // The first matching record decides; later ones are not looked at.
        if (r.id == accessPin().id && r.subid == accessPin().subid)
            return holdsPin(r.value);
    }
    return false;
}
