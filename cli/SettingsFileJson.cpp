#include "cli/SettingsFileJson.h"

#include "model/SettingsPayload.h"

#include <QJsonArray>
#include <QtEndian>

QJsonObject SettingsFileJson::describe(const QByteArray &payload, const std::optional<TMacKey> &key)
{
    QJsonObject out;
    out.insert(QStringLiteral("header_valid"), SettingsPayload::hasHeader(payload));
    if (key)
        out.insert(QStringLiteral("mac_valid"), payload.size() >= PayloadMac::Size && PayloadMac::verify(payload, *key));
    else
        out.insert(QStringLiteral("mac_valid"), QJsonValue(QJsonValue::Null));

    QJsonArray records;
    bool truncated = false;
    // A file without the header is not read as records.
    int at = SettingsPayload::hasHeader(payload) ? SettingsPayload::RecordsOffset : payload.size();
    const auto *b = reinterpret_cast<const uchar *>(payload.constData());
    while (at < payload.size()) {
        if (payload.size() - at < 6) {
            truncated = true;
            break;
        }
        const int id = qFromLittleEndian<quint16>(b + at);
        const int subid = qFromLittleEndian<quint16>(b + at + 2);
        const int size = qFromLittleEndian<quint16>(b + at + 4);
        if (payload.size() - at - 6 < size) {
            truncated = true;
            break;
        }
        QJsonObject r;
        r.insert(QStringLiteral("id"), id);
        r.insert(QStringLiteral("subid"), subid);
        r.insert(QStringLiteral("size"), size);
        r.insert(QStringLiteral("hex"), QString::fromLatin1(payload.mid(at + 6, size).toHex()));
        records.append(r);
        at += 6 + size;
    }
    out.insert(QStringLiteral("records"), records);
    out.insert(QStringLiteral("truncated"), truncated);
    return out;
}
