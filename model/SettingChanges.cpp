/*
 * Turns the raw differences between two sets of settings into changes a user can read.
 * SettingsDiff::compare finds the settings that differ, the field table splits each into named
 * fields, and fieldValue decodes the old and new bytes into JSON values, which are then compared.
 * Differing bytes that no field covers are reported as raw hex under a generated key. The finished
 * list can be turned into JSON or a short line of names.
 */
#include "model/SettingChanges.h"

#include "model/Cp1251.h"
#include "model/LittleEndianFloat.h"
#include "model/SettingFieldTable.h"
#include "model/SettingsDiff.h"

#include <QHash>
#include <QJsonObject>
#include <QtEndian>

#include <cstring>

namespace
{

// Packs both numbers into one hash key: id 5 with subid 2 gives 0x00050002.
quint32 settingKey(quint16 id, quint16 subid)
{
    return (quint32(id) << 16) | subid;
}

// The bytes of a field within its setting's value; empty when the value is too short.
QByteArray fieldBytes(const TNamedField &f, const QByteArray &value)
{
    const int at = f.row->byte;
    // A width of 0 in the table counts as one byte.
    const int width = qMax<int>(1, f.row->width);
    return value.size() >= at + width ? value.mid(at, width) : QByteArray();
}

quint64 unsignedOf(const QByteArray &b)
{
    quint64 v = 0;
    // Starts at the last byte because the lowest comes first: the bytes 34 12 give 0x1234.
    for (int i = b.size() - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(i));
    return v;
}

// Gives null for a field the value is too short to hold. Types without a readable form, and sizes
// that do not suit their type, leave the switch and end as hex text.
QJsonValue fieldValue(const TNamedField &f, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QJsonValue::Null;
    switch (f.row->type) {
    case EFieldType::Check:
        return bytes.at(0) != 0;
    case EFieldType::Yes2No1:
        return quint8(bytes.at(0)) == 2;
    case EFieldType::Bit:
        return ((quint8(bytes.at(0)) >> f.row->bit) & 1) != 0;
    case EFieldType::Float:
        if (bytes.size() == 4) {
            return double(LittleEndianFloat::read(bytes));
        }
        break;
    case EFieldType::Text:
        return Cp1251::decodeField(bytes);
    case EFieldType::Hex:
    case EFieldType::Hex32:
        break;
    default:
        // Up to four bytes fit a double exactly; wider numbers go out as hex instead of losing
        // digits.
        if (bytes.size() <= 4)
            return double(unsignedOf(bytes));
        break;
    }
    return QString::fromLatin1(bytes.toHex());
}

QJsonValue rawValue(const std::optional<QByteArray> &v)
{
    return v ? QJsonValue(QString::fromLatin1(v->toHex())) : QJsonValue(QJsonValue::Null);
}

} // namespace

QString TSettingChange::name() const
{
    return caption.isEmpty() ? key : QStringLiteral("%1 (%2)").arg(caption, key);
}

QList<TSettingChange> SettingChanges::between(const QByteArray &before, const QByteArray &after,
                                              const TDeviceProfile &profile, bool english)
{
    QMultiHash<quint32, TNamedField> fields;
    QList<TSettingChange> out;
    // The newer settings are passed first, so d.a is the new value and d.b the old one.
    for (const TSettingDifference &d : SettingsDiff::compare(after, before)) {
        if (!d.a) // only `before` holds it
            continue;
        // The field map is built at the first difference that needs it, so equal inputs never ask
        // for the table.
        if (fields.isEmpty()) {
            for (const TNamedField &f : setting_fields(profile))
                fields.insert(settingKey(f.id, f.subid), f);
        }
        const QByteArray now = *d.a;
        const QByteArray was = d.b.value_or(QByteArray());
        // Every field of the setting whose value differs, in the order of the table.
        QList<TNamedField> own = fields.values(settingKey(d.id, d.subid));
        // QMultiHash returns the values of one key newest first, so the table order is restored
        // here: by row address, then by number for fields that share a row.
        std::sort(own.begin(), own.end(), [](const TNamedField &x, const TNamedField &y) {
            return x.row != y.row ? x.row < y.row : x.number < y.number;
        });
        QByteArray covered(now.size(), 0);
        bool named = false;
        for (const TNamedField &f : own) {
            const QByteArray a = fieldBytes(f, now);
            const QByteArray b = d.b ? fieldBytes(f, was) : QByteArray();
            for (int i = f.row->byte; i < f.row->byte + qMax<int>(1, f.row->width) && i < covered.size(); ++i)
                covered[i] = 1;
            const QJsonValue va = fieldValue(f, a);
            const QJsonValue vb = d.b ? fieldValue(f, b) : QJsonValue(QJsonValue::Null);
            // Decoded values are compared, not bytes: texts that differ only after their zero byte
            // are no change, and the covered marks keep those bytes out of the raw check below.
            // Without an old value, every field is listed.
            if (d.b && va == vb)
                continue;
            out.append(TSettingChange{d.id, d.subid, f.key, f.caption(english), QString::fromLatin1(f.row->page), vb, va});
            named = true;
        }
        // Bytes that no field shows, or a setting the other run lacks with no field at all.
        bool uncoveredDiffers = !d.b && !named;
        // Bytes past the end of the old value count as different.
        for (int i = 0; i < now.size() && !uncoveredDiffers; ++i)
            uncoveredDiffers = !covered.at(i) && (i >= was.size() || was.at(i) != now.at(i));
        if (uncoveredDiffers) {
            out.append(TSettingChange{d.id, d.subid, QStringLiteral("setting.%1.%2").arg(d.id).arg(d.subid),
                                      QString(), QString(), rawValue(d.b), rawValue(d.a)});
        }
    }
    return out;
}

QJsonArray SettingChanges::toJson(const QList<TSettingChange> &changes)
{
    QJsonArray out;
    for (const TSettingChange &c : changes) {
        QJsonObject o;
        o.insert(QStringLiteral("key"), c.key);
        o.insert(QStringLiteral("caption"),
                 c.caption.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(c.caption));
        o.insert(QStringLiteral("id"), c.id);
        o.insert(QStringLiteral("subid"), c.subid);
        o.insert(QStringLiteral("old"), c.before);
        o.insert(QStringLiteral("new"), c.after);
        out.append(o);
    }
    return out;
}

QString SettingChanges::names(const QList<TSettingChange> &changes, int limit)
{
    QStringList parts;
    for (int i = 0; i < changes.size() && i < limit; ++i)
        parts << changes.at(i).name();
    // With 5 changes and a limit of 3, three names are followed by "+2".
    if (changes.size() > limit)
        parts << QStringLiteral("+%1").arg(changes.size() - limit);
    return parts.join(QStringLiteral(", "));
}
