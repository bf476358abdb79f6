/*
 * Converts setting records to a JSON document and back. write checks that the records match the
 * device type's layout exactly, then puts values under named fields and any remaining non-zero
 * bits into raw hex records. read checks the document's header, then turns its keys into byte
 * edits with masks, or into problems. apply lays those edits over zeros or a base and serialises
 * the result, and refuses a document with problems. All three take the layout from
 * templateRecords, and write and read share the field list of documentFields, so the two sides
 * agree on keys and order.
 */
#include "model/SettingsDocument.h"

#include "model/DeviceProfileTable.h"
#include "model/SettingFieldValue.h"
#include "model/SettingRecords.h"
#include "model/SettingsImage.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

const char *const SettingsDocument::Format = "zarvo-settings";

namespace
{

const QLatin1String kFormatKey("format");
const QLatin1String kSchemaKey("schema_version");
const QLatin1String kTypeKey("device_type");
const QLatin1String kSettingsKey("settings");
const QLatin1String kCompleteKey("complete");
const QLatin1String kRawPrefix("setting.");

quint32 recordKey(quint16 id, quint16 subid)
{
    return (quint32(id) << 16) | subid;
}

struct TLayoutRecord {
    quint16 id;
    quint16 subid;
    int size;
};

// Keeps ids, subids and value sizes in record order, dropping the values; write compares against
// this order, read uses just the sizes by key.
QList<TLayoutRecord> layoutOf(const QByteArray &records)
{
    QList<TLayoutRecord> out;
    for (const TSettingRecord &r : SettingRecords::parse(records).records)
        out.append({r.id, r.subid, int(r.value.size())});
    return out;
}

} // namespace

// Numbers are written in plain decimal, and read compares a key with this text to accept a single
// spelling per record.
QString SettingsDocument::rawKey(quint16 id, quint16 subid)
{
    return QStringLiteral("setting.%1.%2").arg(id).arg(subid);
}

// The values are all zero but have their real sizes, so the run serves both as the type's layout
// and as the starting records in apply.
QByteArray SettingsDocument::templateRecords(const TDeviceProfile &profile)
{
    const auto image = std::make_unique<SettingsImage::Bytes>();
    image->fill(0);
    return SettingRecords::build(profile, *image);
}

QList<TNamedField> SettingsDocument::documentFields(const TDeviceProfile &profile)
{
    // Fields whose setting has no record in the template are dropped, which lets read look up a
    // record size for each field it meets.
    QSet<quint32> offered;
    for (const TLayoutRecord &r : layoutOf(templateRecords(profile)))
        offered.insert(recordKey(r.id, r.subid));
    QList<TNamedField> fields;
    for (const TNamedField &f : setting_fields(profile)) {
        if (offered.contains(recordKey(f.id, f.subid)))
            fields.append(f);
    }
    // The fields of one instance stay together ("server1.protocol", "server1.address", ... then
    // "server2.protocol"): a series is grouped by its key up to the instance's part ("server{n}",
    // "transmission.{param}"), the groups where their first field is, the instances in the order they
    // first appear, each instance's fields in table order.
    struct TPlace {
        int group;
        int instance;
        int index;
    };
    // Holds the first index of groups and instances together; the '=' prefix keeps instance keys
    // apart from group keys. Take server1.protocol, server2.protocol, server1.address,
    // server2.address at indexes 0 to 3, all with group server{n}: their places are (0,0,0),
    // (0,1,1), (0,0,2), (0,1,3), which sort to indexes 0, 2, 1, 3.
    QHash<QString, int> firstOf;
    QList<TPlace> places;
    places.reserve(fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        const QStringList pattern = QString::fromLatin1(fields.at(i).row->key).split(QLatin1Char('.'));
        int k = 0;
        while (k < pattern.size() && !pattern.at(k).contains(QLatin1Char('{')))
            ++k;
        if (k == pattern.size()) {
            places.append({i, i, i});
            continue;
        }
        // Both names are cut after the part with the placeholder, so the pattern gives the group
        // and the actual key gives the instance.
        const QString group = QStringList(pattern.mid(0, k + 1)).join(QLatin1Char('.'));
        const QString instance =
            QStringList(fields.at(i).key.split(QLatin1Char('.')).mid(0, k + 1)).join(QLatin1Char('.'));
        const int g = firstOf.value(group, i);
        firstOf.insert(group, g);
        const int n = firstOf.value(QLatin1Char('=') + instance, i);
        firstOf.insert(QLatin1Char('=') + instance, n);
        places.append({g, n, i});
    }
    std::sort(places.begin(), places.end(), [](const TPlace &a, const TPlace &b) {
        return std::tie(a.group, a.instance, a.index) < std::tie(b.group, b.instance, b.index);
    });
    QList<TNamedField> out;
    out.reserve(fields.size());
    for (const TPlace &p : places)
        out.append(fields.at(p.index));
    return out;
}

QByteArray SettingsDocument::write(const QByteArray &records, quint8 type, TDocumentProblem *problem)
{
    TDocumentProblem scratch;
    if (!problem)
        problem = &scratch;
    const TDeviceProfile *profile = find_device_profile(type);
    if (!profile) {
        *problem = {EDocumentProblem::UnknownType, QString(), QString::number(type)};
        return QByteArray();
    }
    const TParsedRecords parsed = SettingRecords::parse(records);
    const QList<TLayoutRecord> layout = layoutOf(templateRecords(*profile));
    // Count, order, ids, subids and sizes must all match; the count is compared first, so
    // parsed.records.at(i) stays in range in the loop.
    bool same = !parsed.truncated && parsed.records.size() == layout.size();
    for (int i = 0; same && i < layout.size(); ++i) {
        const TSettingRecord &r = parsed.records.at(i);
        same =
            r.id == layout.at(i).id && r.subid == layout.at(i).subid && r.value.size() == layout.at(i).size;
    }
    if (!same) {
        *problem = {EDocumentProblem::RecordsNotType, QString(), QString::number(type)};
        return QByteArray();
    }
    QHash<quint32, int> index;
    for (int i = 0; i < parsed.records.size(); ++i)
        index.insert(recordKey(parsed.records.at(i).id, parsed.records.at(i).subid), i);

    // The bits each record's written fields claim: a later field over claimed bits is left out.
    QList<QByteArray> claimed;
    claimed.reserve(parsed.records.size());
    for (const TSettingRecord &r : parsed.records)
        claimed.append(QByteArray(r.value.size(), 0));

    QByteArray fields;
    fields.reserve(records.size() * 8);
    for (const TNamedField &f : documentFields(*profile)) {
        const auto at = index.constFind(recordKey(f.id, f.subid));
        if (at == index.constEnd())
            continue;
        const QByteArray &value = parsed.records.at(*at).value;
        const int width = SettingFieldValue::width(f);
        // A field reaching past its record is left out here, and its unclaimed bytes are left for
        // the raw record.
        if (f.row->byte + width > value.size())
            continue;
        QByteArray &claim = claimed[*at];
        const quint8 mask = SettingFieldValue::mask(f);
        // Masks let fields share a byte: after a field with mask 0x01, one with 0x02 is still
        // free, while one with 0x03 is left out.
        bool free = true;
        for (int i = f.row->byte; i < f.row->byte + width && free; ++i)
            free = (quint8(claim.at(i)) & mask) == 0;
        if (!free)
            continue;
        const QJsonValue v = SettingFieldValue::toJson(f, value.mid(f.row->byte, width));
        // An undefined value is one the field cannot express; skipping it before the claim leaves
        // its bits to the raw record.
        if (v.isUndefined())
            continue;
        for (int i = f.row->byte; i < f.row->byte + width; ++i)
            claim[i] = char(quint8(claim.at(i)) | mask);
        fields += "        \"" + f.key.toLatin1() + "\": " + SettingFieldValue::jsonText(v) + ",\n";
    }
    // What no written field holds, with the bits the fields hold as zero, where it is not all zero.
    QByteArray raw;
    for (int r = 0; r < parsed.records.size(); ++r) {
        const QByteArray &claim = claimed.at(r);
        QByteArray rest = parsed.records.at(r).value;
        bool zero = true;
        for (int i = 0; i < rest.size(); ++i) {
            // A byte 0x07 whose bits 0x05 are claimed leaves 0x02 for the raw record; in apply the
            // fields then put the 0x05 back over it.
            rest[i] = char(quint8(rest.at(i)) & ~quint8(claim.at(i)));
            zero = zero && rest.at(i) == 0;
        }
        if (zero)
            continue;
        const TSettingRecord &rec = parsed.records.at(r);
        raw += "        \"" + rawKey(rec.id, rec.subid).toLatin1() + "\": \"" + rest.toHex() + "\",\n";
    }
    QByteArray body = raw + fields;
    // The last entry's comma must go, as JSON allows none before the closing brace; an empty body
    // has none to remove.
    if (body.endsWith(",\n"))
        body.chop(2), body += '\n';
    QByteArray out;
    out.reserve(body.size() + 128);
    out += "{\n";
    out += "    \"" + QByteArray(kFormatKey.data()) + "\": \"" + Format + "\",\n";
    out += "    \"" + QByteArray(kSchemaKey.data()) + "\": " + QByteArray::number(SchemaVersion) + ",\n";
    out += "    \"" + QByteArray(kTypeKey.data()) + "\": " + QByteArray::number(type) + ",\n";
    // The records were checked to hold every setting, so the document is complete, and the
    // all-zero rests left out above come back as zeros in apply.
    out += "    \"" + QByteArray(kCompleteKey.data()) + "\": true,\n";
    out += "    \"" + QByteArray(kSettingsKey.data()) + "\": {\n" + body + "    }\n";
    out += "}\n";
    return out;
}

// Errors in the document's frame end the reading at once, whereas errors in single settings are
// added to the list and the remaining keys are still examined. A caller must check ok() before
// using edits, since the good ones are kept beside the problems.
TSettingsDocument SettingsDocument::read(const QByteArray &json, quint8 type)
{
    TSettingsDocument doc;
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        doc.problems.append({EDocumentProblem::NotJson, QString(),
                             QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset)});
        return doc;
    }
    const QJsonObject root = parsed.object();
    if (!parsed.isObject() || root.value(kFormatKey).toString() != QLatin1String(Format) ||
        !root.value(kSettingsKey).isObject()) {
        doc.problems.append({EDocumentProblem::NotDocument, QString(), QString()});
        return doc;
    }
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        if (it.key() != kFormatKey && it.key() != kSchemaKey && it.key() != kTypeKey &&
            it.key() != kSettingsKey && it.key() != kCompleteKey)
            doc.problems.append({EDocumentProblem::UnknownKey, it.key(), QString()});
    }
    const QJsonValue version = root.value(kSchemaKey);
    // A missing version is accepted; a present one must equal SchemaVersion as a number, so the
    // text "1" is refused.
    if (!version.isUndefined() && version != QJsonValue(SchemaVersion)) {
        doc.problems.append({EDocumentProblem::SchemaVersion, QString::fromLatin1(kSchemaKey.data()),
                             QString::fromUtf8(SettingFieldValue::jsonText(version))});
        return doc;
    }
    const QJsonValue named = root.value(kTypeKey);
    quint8 documentType = 0;
    if (!named.isUndefined()) {
        const double d = named.toDouble(-1);
        // The range test comes before the cast, or 257 would wrap to type 1; 36.5 fails the floor
        // test, and a string fails isDouble.
        if (!named.isDouble() || d != std::floor(d) || d < 1 || d > 255 || !find_device_profile(quint8(d))) {
            doc.problems.append({EDocumentProblem::UnknownType, QString::fromLatin1(kTypeKey.data()),
                                 QString::fromUtf8(SettingFieldValue::jsonText(named))});
            return doc;
        }
        documentType = quint8(d);
    }
    if (type == 0)
        type = documentType;
    if (type == 0) {
        doc.problems.append({EDocumentProblem::NoType, QString(), QString()});
        return doc;
    }
    const TDeviceProfile *profile = find_device_profile(type);
    if (!profile) {
        doc.problems.append({EDocumentProblem::UnknownType, QString(), QString::number(type)});
        return doc;
    }
    // Two types with identical templates, the same settings in the same order and sizes, are
    // interchangeable, and the caller's type is kept. documentType was looked up above, so its
    // profile is not null here.
    if (documentType != 0 && documentType != type &&
        templateRecords(*profile) != templateRecords(*find_device_profile(documentType))) {
        doc.problems.append({EDocumentProblem::TypeConflict, QString::fromLatin1(kTypeKey.data()),
                             QString::number(documentType)});
        return doc;
    }
    doc.type = type;
    const QJsonValue complete = root.value(kCompleteKey);
    if (!complete.isUndefined() && !complete.isBool()) {
        doc.problems.append({EDocumentProblem::WrongType, QString::fromLatin1(kCompleteKey.data()),
                             QStringLiteral("a boolean")});
        return doc;
    }
    doc.complete = complete.toBool(false);

    const QJsonObject settings = root.value(kSettingsKey).toObject();
    QHash<quint32, int> sizes;
    for (const TLayoutRecord &r : layoutOf(templateRecords(*profile)))
        sizes.insert(recordKey(r.id, r.subid), r.size);
    QHash<QString, TNamedField> fields;
    const QList<TNamedField> ordered = documentFields(*profile);
    for (const TNamedField &f : ordered)
        fields.insert(f.key, f);

    // Raw records, in the order of their settings.
    QList<TDocumentEdit> raw;
    // QJsonObject iterates in key order as text, where setting.3002.10 comes before
    // setting.3002.2; the sort below restores numeric order.
    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it) {
        if (fields.contains(it.key()))
            continue;
        const QStringList parts = it.key().split(QLatin1Char('.'));
        bool idOk = false, subidOk = false;
        const quint16 id =
            parts.size() == 3 && it.key().startsWith(kRawPrefix) ? parts.at(1).toUShort(&idOk) : 0;
        const quint16 subid = idOk ? parts.at(2).toUShort(&subidOk) : 0;
        // Comparing with rawKey refuses other spellings such as setting.03002.1, which could
        // otherwise name the same record twice.
        if (!subidOk || rawKey(id, subid) != it.key() || !sizes.contains(recordKey(id, subid))) {
            doc.problems.append({EDocumentProblem::UnknownKey, it.key(), QString()});
            continue;
        }
        const int size = sizes.value(recordKey(id, subid));
        // QByteArray::fromHex skips characters that are not hex digits, so bad text has to be
        // caught before the conversion.
        if (!it.value().isString() || !SettingFieldValue::isHexText(it.value().toString())) {
            doc.problems.append({EDocumentProblem::WrongType, it.key(), QStringLiteral("hex digits")});
            continue;
        }
        const QByteArray bytes = QByteArray::fromHex(it.value().toString().toLatin1());
        if (bytes.size() != size) {
            doc.problems.append({EDocumentProblem::WrongSize, it.key(), QString::number(size * 2)});
            continue;
        }
        raw.append({it.key(), id, subid, 0, bytes, 0xff, true});
    }
    std::sort(raw.begin(), raw.end(), [](const TDocumentEdit &a, const TDocumentEdit &b) {
        return recordKey(a.id, a.subid) < recordKey(b.id, b.subid);
    });
    doc.edits = raw;

    // Fields, in the order of the table; two keys over the same bits are refused.
    QHash<quint32, QByteArray> claimed;
    // Walking the ordered fields instead of the JSON keys fixes which of two overlapping keys
    // wins: the earlier one stays and the later is reported with the other's name.
    for (const TNamedField &f : ordered) {
        const auto value = settings.constFind(f.key);
        if (value == settings.constEnd())
            continue;
        TDocumentProblem problem;
        QByteArray bytes;
        if (!SettingFieldValue::fromJson(f, *value, &bytes, &problem)) {
            doc.problems.append(problem);
            continue;
        }
        const quint32 rk = recordKey(f.id, f.subid);
        QByteArray &claim = claimed[rk];
        if (claim.isEmpty())
            claim = QByteArray(sizes.value(rk), 0);
        const int width = SettingFieldValue::width(f);
        if (f.row->byte + width > claim.size()) {
            doc.problems.append({EDocumentProblem::UnknownKey, f.key, QString()});
            continue;
        }
        const quint8 mask = SettingFieldValue::mask(f);
        QString other;
        for (int i = f.row->byte; i < f.row->byte + width && other.isEmpty(); ++i) {
            if ((quint8(claim.at(i)) & mask) == 0)
                continue;
            for (const TDocumentEdit &e : doc.edits) {
                // Raw edits are passed over because a field may lie over a raw record; among the
                // fields, the one covering byte i with a common bit is the one named in the
                // problem.
                if (!e.raw && recordKey(e.id, e.subid) == rk && i >= e.byte && i < e.byte + e.bytes.size() &&
                    (e.mask & mask))
                    other = e.key;
            }
        }
        if (!other.isEmpty()) {
            doc.problems.append({EDocumentProblem::SharedBytes, f.key, other});
            continue;
        }
        for (int i = f.row->byte; i < f.row->byte + width; ++i)
            claim[i] = char(quint8(claim.at(i)) | mask);
        doc.edits.append({f.key, f.id, f.subid, f.row->byte, bytes, mask, false});
    }
    return doc;
}

TDocumentRecords SettingsDocument::apply(const TSettingsDocument &document, const QByteArray &base)
{
    TDocumentRecords out;
    const TDeviceProfile *profile = find_device_profile(document.type);
    if (!profile || !document.ok()) {
        out.problems = document.problems;
        if (!profile && out.problems.isEmpty())
            out.problems.append({EDocumentProblem::UnknownType, QString(), QString::number(document.type)});
        return out;
    }
    TParsedRecords records = SettingRecords::parse(templateRecords(*profile));
    QHash<quint32, int> index;
    for (int i = 0; i < records.records.size(); ++i)
        index.insert(recordKey(records.records.at(i).id, records.records.at(i).subid), i);

    if (!document.complete) {
        // isNull is not isEmpty: an empty but non-null base is accepted and holds no records, so
        // settings without an edit stay zero.
        if (base.isNull()) {
            out.problems.append({EDocumentProblem::Incomplete, QString(), QString()});
            return out;
        }
        const TParsedRecords given = SettingRecords::parse(base);
        // Base records may come in any order and may be few: each overwrites its template record,
        // a repeated one by its last value, and those not given stay zero.
        for (const TSettingRecord &r : given.records) {
            const auto at = index.constFind(recordKey(r.id, r.subid));
            if (at == index.constEnd() || records.records.at(*at).value.size() != r.value.size()) {
                out.problems.append({EDocumentProblem::RecordsNotType, rawKey(r.id, r.subid),
                                     QString::number(document.type)});
                return out;
            }
            records.records[*at].value = r.value;
        }
    }
    // The order of the edits matters, since raw records replace whole values and fields must land
    // on top. Bits outside the mask survive: old 0x0F with mask 0x10 and byte 0x10 becomes 0x1F.
    for (const TDocumentEdit &e : document.edits) {
        const int at = index.value(recordKey(e.id, e.subid), -1);
        if (at < 0)
            continue; // read() only makes edits of the type's settings
        QByteArray &value = records.records[at].value;
        for (int i = 0; i < e.bytes.size() && e.byte + i < value.size(); ++i) {
            const quint8 old = quint8(value.at(e.byte + i));
            value[e.byte + i] = char((old & ~e.mask) | (quint8(e.bytes.at(i)) & e.mask));
        }
    }
    out.records.reserve(base.size() + 64);
    // Written in template order with the 6-byte header that SettingRecords::parse reads; value
    // sizes have not changed since the template.
    for (const TSettingRecord &r : records.records) {
        uchar head[6];
        qToLittleEndian<quint16>(r.id, head);
        qToLittleEndian<quint16>(r.subid, head + 2);
        qToLittleEndian<quint16>(quint16(r.value.size()), head + 4);
        out.records.append(reinterpret_cast<const char *>(head), 6);
        out.records.append(r.value);
    }
    return out;
}
