/*
 * Builds the JSON Schema for one device type's settings document. The settings part is filled in
 * two passes: a raw hex key for each record of the type's template, then the named fields, whose
 * rules propertyOf() derives from their kind, range and width. The result is wrapped in the schema
 * of the document around it. Both levels forbid additional properties, so a misspelt key fails
 * validation.
 */
#include "model/SettingsSchema.h"

#include "model/DeviceProfileTable.h"
#include "model/SettingFieldValue.h"
#include "model/SettingRecords.h"
#include "model/SettingsDocument.h"

#include <QJsonArray>

#include <limits>

namespace
{

// Two hex digits per byte, anchored at both ends: 4 bytes require 8 digits.
QJsonObject hexOf(int bytes)
{
    return {{QStringLiteral("type"), QStringLiteral("string")},
            {QStringLiteral("pattern"), QStringLiteral("^([0-9a-fA-F]{2}){%1}$").arg(bytes)}};
}

QJsonObject propertyOf(const TNamedField &f)
{
    QJsonObject p;
    const QString kind = QString::fromLatin1(SettingFieldValue::kind(f));
    qint64 min = 0, max = 0;
    // Fetched for every kind, but only the number and integer branches use the limits.
    SettingFieldValue::range(f, &min, &max);
    if (kind == QLatin1String("boolean")) {
        p.insert(QStringLiteral("type"), QStringLiteral("boolean"));
    } else if (kind == QLatin1String("text")) {
        p.insert(QStringLiteral("type"), QStringLiteral("string"));
        p.insert(QStringLiteral("maxLength"), SettingFieldValue::width(f));
    } else if (kind == QLatin1String("hex")) {
        // This replaces the whole object, which is still empty here; title and description must
        // therefore be added after the branches.
        p = hexOf(SettingFieldValue::width(f));
    } else if (kind == QLatin1String("number")) {
        p.insert(QStringLiteral("type"), QStringLiteral("number"));
        // The lowest qint64 as minimum means the field has no range, so neither limit is written.
        if (min != std::numeric_limits<qint64>::min()) {
            p.insert(QStringLiteral("minimum"), double(min));
            p.insert(QStringLiteral("maximum"), double(max));
        }
    } else {
        p.insert(QStringLiteral("type"), QStringLiteral("integer"));
        const QJsonObject range{{QStringLiteral("minimum"), double(min)},
                                {QStringLiteral("maximum"), double(max)}};
        // An "off" value of 0 lies below the minimum here and needs an alternative of its own:
        // with a range of 10 to 60, the schema accepts 0 or 10 to 60, but not 5. With a minimum of
        // 0 or less the plain range is used.
        if (SettingFieldValue::hasOff(f) && min > 0) {
            p.insert(QStringLiteral("anyOf"), QJsonArray{QJsonObject{{QStringLiteral("const"), 0}}, range});
        } else {
            for (auto it = range.begin(); it != range.end(); ++it)
                p.insert(it.key(), it.value());
        }
        // The document stores the index of a combo entry, so the names are listed beside their
        // numbers, as in "0 first, 1 second". Validators ignore $comment, so this only helps a
        // reader.
        if (f.row->type == EFieldType::Combo && f.row->items) {
            QStringList entries;
            for (int i = 0; i < f.row->itemCount; ++i) {
                entries << QStringLiteral("%1 %2").arg(i).arg(QString::fromUtf8(f.row->items[i]));
            }
            p.insert(QStringLiteral("$comment"), entries.join(QStringLiteral(", ")));
        }
    }
    p.insert(QStringLiteral("title"), f.caption(false));
    if (f.row->captionEn)
        p.insert(QStringLiteral("description"), f.caption(true));
    return p;
}

} // namespace

QJsonObject SettingsSchema::of(quint8 type)
{
    const TDeviceProfile *profile = find_device_profile(type);
    // An unknown code yields an empty object, which callers can tell from a schema because a
    // schema always has keys.
    if (!profile)
        return QJsonObject();
    QJsonObject settings;
    for (const TSettingRecord &r :
         SettingRecords::parse(SettingsDocument::templateRecords(*profile)).records) {
        QJsonObject raw = hexOf(r.value.size());
        raw.insert(QStringLiteral("description"),
                   QStringLiteral("The bytes of setting %1, subid %2, that no other key gives")
                       .arg(r.id)
                       .arg(r.subid));
        // The raw key gets its length from the template's record, so its hex must cover the whole
        // value.
        settings.insert(SettingsDocument::rawKey(r.id, r.subid), raw);
    }
    // Inserted after the raw keys; insert() replaces an existing key, so a named field would win
    // if the two ever matched.
    for (const TNamedField &f : SettingsDocument::documentFields(*profile))
        settings.insert(f.key, propertyOf(f));

    const QJsonObject properties{
        {QStringLiteral("format"),
         QJsonObject{{QStringLiteral("const"), QLatin1String(SettingsDocument::Format)}}},
        {QStringLiteral("schema_version"),
         QJsonObject{{QStringLiteral("const"), SettingsDocument::SchemaVersion}}},
        {QStringLiteral("device_type"), QJsonObject{{QStringLiteral("const"), int(type)}}},
        {QStringLiteral("complete"), QJsonObject{{QStringLiteral("type"), QStringLiteral("boolean")}}},
        {QStringLiteral("settings"), QJsonObject{{QStringLiteral("type"), QStringLiteral("object")},
                                                 {QStringLiteral("additionalProperties"), false},
                                                 {QStringLiteral("properties"), settings}}},
    };
    // Only format and settings are required. The version, device type and completeness mark may be
    // left out, but when present they must satisfy their rules above.
    return {
        {QStringLiteral("$schema"), QStringLiteral("https://json-schema.org/draft/2020-12/schema")},
        {QStringLiteral("title"), QStringLiteral("Zarvo settings document, device type %1").arg(type)},
        {QStringLiteral("type"), QStringLiteral("object")},
        {QStringLiteral("required"), QJsonArray{QStringLiteral("format"), QStringLiteral("settings")}},
        {QStringLiteral("additionalProperties"), false},
        {QStringLiteral("properties"), properties},
    };
}
