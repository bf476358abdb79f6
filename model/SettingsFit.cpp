/*
 * Compares a run of settings records with the settings that device profiles offer. For one
 * profile, of() walks the records to count the applied and unknown ones, then walks the profile's
 * settings to count those left as they are. typesOf() repeats this for the whole profile table,
 * and fromAnotherType() combines both answers into one verdict. Settings are matched by id, subid
 * and value size.
 */
#include "model/SettingsFit.h"

#include "model/DeviceProfileTable.h"
#include "model/SettingFieldTable.h"
#include "model/SettingMap.h"
#include "model/SettingRecords.h"

#include <QHash>
#include <QSet>

namespace
{

// The id fills the upper 16 bits, so different pairs never share a key: id 2 with subid 3 gives
// 0x00020003.
quint32 keyOf(quint16 id, quint16 subid)
{
    return (quint32(id) << 16) | subid;
}

// The settings a profile offers, with their sizes.
QHash<quint32, int> offered(const TDeviceProfile &profile)
{
    QHash<quint32, int> out;
    for (int i = 0; i < setting_enum_limit; ++i) {
        const TSettingEntry e = enumerate_setting(i, profile);
        if (e.kind == ESettingEnum::End)
            break;
        if (e.kind == ESettingEnum::Setting && e.place.inSettingsImage())
            out.insert(keyOf(e.id, e.subid), e.place.size);
    }
    return out;
}

} // namespace

TSettingsFit SettingsFit::of(const QByteArray &records, const TDeviceProfile &profile)
{
    const QHash<quint32, int> settings = offered(profile);
    TSettingsFit fit;
    QSet<quint32> seen, applied;
    for (const TSettingRecord &r : SettingRecords::parse(records).records) {
        const quint32 k = keyOf(r.id, r.subid);
        // Only the first record of a setting counts; a repeat is ignored even if its size differs.
        if (seen.contains(k))
            continue;
        seen.insert(k);
        // No value has size -1, so a setting the profile lacks and one of another size both end up
        // as unknown.
        if (settings.value(k, -1) == r.value.size()) {
            ++fit.applied;
            applied.insert(k);
        } else {
            ++fit.unknown;
            fit.unknownKeys << settingKey(r.id, r.subid);
        }
    }
    for (int i = 0; i < setting_enum_limit; ++i) {
        const TSettingEntry e = enumerate_setting(i, profile);
        if (e.kind == ESettingEnum::End)
            break;
        if (e.kind != ESettingEnum::Setting || !e.place.inSettingsImage())
            continue;
        // A record of the wrong size did not enter the applied set, so its setting is counted here
        // as well: a 2-byte record for a 4-byte setting gives one unknown and one kept.
        if (!applied.contains(keyOf(e.id, e.subid))) {
            ++fit.kept;
            fit.keptKeys << settingKey(e.id, e.subid);
        }
    }
    return fit;
}

QList<quint8> SettingsFit::typesOf(const QByteArray &records)
{
    QList<quint8> out;
    for (const TDeviceProfileEntry &e : device_profile_table) {
        if (of(records, e.profile).sameType())
            out << e.code;
    }
    return out;
}

bool SettingsFit::fromAnotherType(const QByteArray &records, quint8 type)
{
    const TDeviceProfile *profile = find_device_profile(type);
    if (!profile)
        return true;
    const TSettingsFit fit = of(records, *profile);
    if (fit.unknown > 0)
        return true;
    const QList<quint8> types = typesOf(records);
    // Nothing is unknown at this point, so the records are at most incomplete for this type. If it
    // has 10 settings and the records hold 8, the answer is true only when those 8 are exactly the
    // settings of some other type.
    return fit.kept > 0 && !types.isEmpty() && !types.contains(type);
}

QString SettingsFit::typeText(const QList<quint8> &codes)
{
    if (codes.isEmpty())
        return QStringLiteral("unknown");
    QStringList parts;
    for (quint8 c : codes)
        parts << QString::number(c);
    return parts.join(QStringLiteral(" or "));
}

QString SettingsFit::settingKey(quint16 id, quint16 subid)
{
    // Built on the first call and reused afterwards. When several profiles name the same setting,
    // the first in table order gives the key.
    static const QHash<quint32, QString> keys = [] {
        QHash<quint32, QString> out;
        for (const TDeviceProfileEntry &e : device_profile_table) {
            for (const TNamedField &f : setting_fields(e.profile)) {
                const quint32 k = keyOf(f.id, f.subid);
                if (!out.contains(k))
                    out.insert(k, f.key);
            }
        }
        return out;
    }();
    const QString key = keys.value(keyOf(id, subid));
    // Setting 5 with subid 0 and no field becomes "setting.5.0".
    return key.isEmpty() ? QStringLiteral("setting.%1.%2").arg(id).arg(subid) : key;
}
