/*
 * Turns settings payloads into JSON, either one payload described record by record or two
 * compared. Both paths build a FieldIndex from the device profile and ask it to name the values
 * inside each record. The index also tracks which bits its fields account for, so that data
 * without a field still appears under a raw key. The payload's header and MAC are judged
 * separately by validity(), and a bad MAC does not stop the records from being listed.
 */
#include "cli/SettingsFileJson.h"

#include "model/SettingFieldTable.h"
#include "model/SettingFieldValue.h"
#include "model/SettingRecords.h"
#include "model/SettingsDiff.h"
#include "model/SettingsPayload.h"

#include <QHash>
#include <QJsonArray>

#include <optional>

namespace
{

// The fields of a profile by their setting, in the order of the field table.
class FieldIndex
{
public:
    FieldIndex(const TDeviceProfile *profile, bool english) : m_english(english)
    {
        if (!profile)
            return;
        // The id takes the upper 16 bits and the subid the lower 16, so id 2 with subid 3 is key
        // 0x00020003. Several fields may share one record, hence the list per key. Without a
        // profile the map stays empty and every record falls back to its raw key.
        for (const TNamedField &f : setting_fields(*profile))
            m_fields[(quint32(f.id) << 16) | f.subid].append(f);
    }

    // A field's value in a record, or null when the record is missing; hex where the field cannot
    // hold the bytes as they are.
    static QJsonValue valueOf(const TNamedField &f, const std::optional<QByteArray> &record)
    {
        if (!record)
            return QJsonValue(QJsonValue::Null);
        const QByteArray bytes = record->mid(f.row->byte, SettingFieldValue::width(f));
        const QJsonValue v = SettingFieldValue::toJson(f, bytes);
        return v.isUndefined() ? QJsonValue(QString::fromLatin1(bytes.toHex())) : v;
    }

    // The fields of (id, subid) whose bytes differ between a and b (or, with b equal to a, all of
    // them): [{"key", "caption", "a", "b"}], or with `single` [{"key", "caption", "value"}].
    QJsonArray fields(quint16 id, quint16 subid, const std::optional<QByteArray> &a,
                      const std::optional<QByteArray> &b, bool single) const
    {
        QJsonArray out;
        // The size comes from a, or from b when a is missing. If the two sizes differ, b may be
        // shorter than this.
        const int size = int(a ? a->size() : b ? b->size() : 0);
        // One byte per record byte, collecting the bits that some field shows.
        QByteArray covered(size, 0);
        bool named = false;
        for (const TNamedField &f : m_fields.value((quint32(id) << 16) | subid)) {
            const int width = SettingFieldValue::width(f);
            // A field that would run past the record's end is skipped and covers nothing, so its
            // bytes can still appear under the raw key.
            if (f.row->byte + width > size)
                continue;
            const quint8 mask = SettingFieldValue::mask(f);
            // A missing side or unequal sizes make every fitting field count as different. This
            // also guards the loop below: the bytes of a and b are compared only when both exist
            // with equal length, so at() stays in range.
            bool differs = single || !a || !b || a->size() != b->size();
            for (int i = f.row->byte; i < f.row->byte + width; ++i) {
                // Coverage is recorded even for fields that turn out equal, otherwise their bits
                // would be taken for unnamed data.
                covered[i] = char(quint8(covered.at(i)) | mask);
                if (!differs)
                    differs = ((quint8(a->at(i)) ^ quint8(b->at(i))) & mask) != 0;
            }
            if (!differs)
                continue;
            QJsonObject o{{QStringLiteral("key"), f.key}, {QStringLiteral("caption"), f.caption(m_english)}};
            if (single) {
                o.insert(QStringLiteral("value"), valueOf(f, a));
            } else {
                o.insert(QStringLiteral("a"), valueOf(f, a));
                o.insert(QStringLiteral("b"), valueOf(f, b));
            }
            out.append(o);
            named = true;
        }
        // Bytes no field shows (all of a record no field shows).
        bool rest = !named;
        // Looks for a bit no field shows that matters: any such bit with single, else one that
        // differs. With covered 0x0F, a 0x12 and b 0x32, the difference 0x20 lies in the free bits
        // 0xF0, so the raw entry is added. If no field was named, the loop is skipped and the raw
        // entry is added even for an empty record.
        for (int i = 0; i < size && !rest; ++i) {
            const quint8 free = quint8(~quint8(covered.at(i)));
            rest = free != 0 && (single || !a || !b || ((quint8(a->at(i)) ^ quint8(b->at(i))) & free) != 0);
        }
        if (rest) {
            auto hex = [](const std::optional<QByteArray> &v) {
                return v ? QJsonValue(QString::fromLatin1(v->toHex())) : QJsonValue(QJsonValue::Null);
            };
            // The raw entry holds the whole record, including bits that named fields have already
            // shown.
            QJsonObject o{{QStringLiteral("key"), QStringLiteral("setting.%1.%2").arg(id).arg(subid)},
                          {QStringLiteral("caption"), QJsonValue(QJsonValue::Null)}};
            if (single) {
                o.insert(QStringLiteral("value"), hex(a));
            } else {
                o.insert(QStringLiteral("a"), hex(a));
                o.insert(QStringLiteral("b"), hex(b));
            }
            out.append(o);
        }
        return out;
    }

private:
    QHash<quint32, QList<TNamedField>> m_fields;
    bool m_english;
};

} // namespace

QJsonObject SettingsFileJson::validity(const QByteArray &payload, const std::optional<TMacKey> &key)
{
    QJsonObject out;
    out.insert(QStringLiteral("header_valid"), SettingsPayload::hasHeader(payload));
    // The size is tested first, so verify() is not called on a payload shorter than the MAC
    // itself.
    if (key)
        out.insert(QStringLiteral("mac_valid"), payload.size() >= PayloadMac::Size && PayloadMac::verify(payload, *key));
    else
        out.insert(QStringLiteral("mac_valid"), QJsonValue(QJsonValue::Null));
    return out;
}

QJsonArray SettingsFileJson::differences(const QByteArray &payloadA, const QByteArray &payloadB,
                                         const TDeviceProfile *profile, bool english)
{
    const FieldIndex index(profile, english);
    auto hex = [](const std::optional<QByteArray> &v) {
        return v ? QJsonValue(QString::fromLatin1(v->toHex())) : QJsonValue(QJsonValue::Null);
    };
    QJsonArray out;
    // Only the part from RecordsOffset on is compared, so payloads that differ solely before it
    // give an empty array.
    for (const TSettingDifference &d : SettingsDiff::compare(payloadA.mid(SettingsPayload::RecordsOffset),
                                                             payloadB.mid(SettingsPayload::RecordsOffset))) {
        QJsonObject o;
        o.insert(QStringLiteral("id"), d.id);
        o.insert(QStringLiteral("subid"), d.subid);
        o.insert(QStringLiteral("a"), hex(d.a));
        o.insert(QStringLiteral("b"), hex(d.b));
        o.insert(QStringLiteral("fields"), index.fields(d.id, d.subid, d.a, d.b, false));
        out.append(o);
    }
    return out;
}

QJsonObject SettingsFileJson::describe(const QByteArray &payload, const std::optional<TMacKey> &key,
                                       const TDeviceProfile *profile, bool english)
{
    const FieldIndex index(profile, english);
    QJsonObject out = validity(payload, key);
    QJsonArray records;
    // A file without the header is not read as records.
    const TParsedRecords parsed = SettingsPayload::hasHeader(payload)
                                      ? SettingRecords::parse(payload.mid(SettingsPayload::RecordsOffset))
                                      : TParsedRecords{};
    for (const TSettingRecord &record : parsed.records) {
        QJsonObject r;
        r.insert(QStringLiteral("id"), record.id);
        r.insert(QStringLiteral("subid"), record.subid);
        r.insert(QStringLiteral("size"), record.value.size());
        r.insert(QStringLiteral("hex"), QString::fromLatin1(record.value.toHex()));
        // The same value goes in on both sides, and single lists every field that fits instead of
        // only changed ones.
        r.insert(QStringLiteral("fields"), index.fields(record.id, record.subid, record.value, record.value, true));
        records.append(r);
    }
    const bool truncated = parsed.truncated;
    out.insert(QStringLiteral("records"), records);
    out.insert(QStringLiteral("truncated"), truncated);
    return out;
}
