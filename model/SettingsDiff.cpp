/*
 * Reports how two runs of setting records differ, comparing values byte for byte. Each run is
 * parsed into a key order and a hash of values; one pass over the first run finds changed and
 * removed settings, a second over the other finds added ones. Equal settings produce nothing.
 */
#include "model/SettingsDiff.h"

#include "model/SettingRecords.h"

#include <QHash>

namespace {

using TKey = quint32;

// Id 3004 with subid 5 gives 0x0BBC0005, which compare splits again by shift and mask.
TKey keyOf(const TSettingRecord &r)
{
    return (TKey(r.id) << 16) | r.subid;
}

// The settings in the order of their first record, each with its last record's value.
struct TSettings {
    QList<TKey> order;
    QHash<TKey, QByteArray> values;

    explicit TSettings(const QByteArray &records)
    {
        for (const TSettingRecord &r : SettingRecords::parse(records).records) {
            const TKey key = keyOf(r);
            if (!values.contains(key))
                order.append(key);
            values.insert(key, r.value);
        }
    }
};

} // namespace

QList<TSettingDifference> SettingsDiff::compare(const QByteArray &recordsA, const QByteArray &recordsB)
{
    const TSettings a(recordsA);
    const TSettings b(recordsB);
    QList<TSettingDifference> out;
    auto add = [&out](TKey key, const std::optional<QByteArray> &va, const std::optional<QByteArray> &vb) {
        out.append(TSettingDifference{quint16(key >> 16), quint16(key & 0xFFFF), va, vb});
    };
    for (TKey key : a.order) {
        const QByteArray va = a.values.value(key);
        if (!b.values.contains(key))
            add(key, va, std::nullopt);
        else if (b.values.value(key) != va)
            add(key, va, b.values.value(key));
    }
    // Settings held by both were handled in the first pass, so nothing is reported twice.
    for (TKey key : b.order) {
        if (!a.values.contains(key))
            add(key, std::nullopt, b.values.value(key));
    }
    return out;
}
