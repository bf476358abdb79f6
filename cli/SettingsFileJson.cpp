#include "cli/SettingsFileJson.h"

#include "model/SettingRecords.h"
#include "model/SettingsDiff.h"
#include "model/SettingsPayload.h"

#include <QJsonArray>

QJsonObject SettingsFileJson::validity(const QByteArray &payload, const std::optional<TMacKey> &key)
{
    QJsonObject out;
    out.insert(QStringLiteral("header_valid"), SettingsPayload::hasHeader(payload));
    if (key)
        out.insert(QStringLiteral("mac_valid"), payload.size() >= PayloadMac::Size && PayloadMac::verify(payload, *key));
    else
        out.insert(QStringLiteral("mac_valid"), QJsonValue(QJsonValue::Null));
    return out;
}

QJsonArray SettingsFileJson::differences(const QByteArray &payloadA, const QByteArray &payloadB)
{
    auto hex = [](const std::optional<QByteArray> &v) {
        return v ? QJsonValue(QString::fromLatin1(v->toHex())) : QJsonValue(QJsonValue::Null);
    };
    QJsonArray out;
    for (const TSettingDifference &d : SettingsDiff::compare(payloadA.mid(SettingsPayload::RecordsOffset),
                                                             payloadB.mid(SettingsPayload::RecordsOffset))) {
        QJsonObject o;
        o.insert(QStringLiteral("id"), d.id);
        o.insert(QStringLiteral("subid"), d.subid);
        o.insert(QStringLiteral("a"), hex(d.a));
        o.insert(QStringLiteral("b"), hex(d.b));
        out.append(o);
    }
    return out;
}

QJsonObject SettingsFileJson::describe(const QByteArray &payload, const std::optional<TMacKey> &key)
{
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
        records.append(r);
    }
    const bool truncated = parsed.truncated;
    out.insert(QStringLiteral("records"), records);
    out.insert(QStringLiteral("truncated"), truncated);
    return out;
}
