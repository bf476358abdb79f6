/*
 * Turns a run of setting records into a list, a settings image into such a run, and a run back
 * into changes of an image. Reading stops at the first record that does not fit in the remaining
 * bytes and reports it as truncated, keeping what came before. Writing into an image goes through
 * one helper, shared by the version for a caller's image and the version for the process-wide one.
 * That helper resolves each record against the device profile and gathers log lines, which are
 * printed once the image has been changed.
 */
#include "model/SettingRecords.h"

#include "model/ModelLog.h"
#include "model/SettingMap.h"

#include <QStringList>
#include <QtEndian>

#include <cstring>

TParsedRecords SettingRecords::parse(const QByteArray &records)
{
    TParsedRecords out;
    const auto *b = reinterpret_cast<const uchar *>(records.constData());
    int at = 0;
    while (at < records.size()) {
        // One to five bytes left cannot hold a header, so they count as a cut record; empty input
        // never gets here and is not truncated.
        if (records.size() - at < 6) {
            out.truncated = true;
            break;
        }
        TSettingRecord r;
        r.id = qFromLittleEndian<quint16>(b + at);
        r.subid = qFromLittleEndian<quint16>(b + at + 2);
        const int size = qFromLittleEndian<quint16>(b + at + 4);
        if (records.size() - at - 6 < size) {
            out.truncated = true;
            break;
        }
        r.value = records.mid(at + 6, size);
        out.records.append(r);
        at += 6 + size;
    }
    return out;
}

QByteArray SettingRecords::build(const TDeviceProfile &profile, const SettingsImage::Bytes &image)
{
    QByteArray out;
    out.reserve(8192);
    for (int i = 0; i < setting_enum_limit; ++i) {
        const TSettingEntry e = enumerate_setting(i, profile);
        // End closes the enumeration, while Skip marks an index without a record, so the loop
        // moves on.
        if (e.kind == ESettingEnum::End)
            break;
        if (e.kind == ESettingEnum::Skip || !e.place.inSettingsImage())
            continue;
        uchar head[6];
        qToLittleEndian<quint16>(e.id, head);
        qToLittleEndian<quint16>(e.subid, head + 2);
        qToLittleEndian<quint16>(e.place.size, head + 4);
        out.append(reinterpret_cast<const char *>(head), 6);
        out.append(reinterpret_cast<const char *>(image.data()) + e.place.offset, e.place.size);
    }
    return out;
}

namespace
{

// Applies the records and collects the diagnostic lines, so that they can be written after the image's
// lock is released.
TRecordsResult apply_records(SettingsImage::Bytes &image, const QByteArray &records,
                             const TDeviceProfile &profile, ERecordSource source, QStringList *lines)
{
    TRecordsResult result;
    const int total = records.size();
    const uchar *data = reinterpret_cast<const uchar *>(records.constData());
    int pos = 0;
    // The bytes BA 0B 01 00 3E 00 read as id 3002, subid 1, size 62, after which pos stands on the
    // value.
    while (total - pos >= 6) {
        const quint16 id = qFromLittleEndian<quint16>(data + pos);
        const quint16 subid = qFromLittleEndian<quint16>(data + pos + 2);
        const quint16 size = qFromLittleEndian<quint16>(data + pos + 4);
        pos += 6;
        TSettingPlace place = resolve_setting(id, subid, profile);
        if (!place.inSettingsImage())
            place = TSettingPlace(); // unknown, or a state-buffer place: records only write settings
        const bool fits = total - pos >= size;
        // A setting that does not exist is skipped whatever its record's size, an empty record too.
        if (place.exists() && place.size == size && fits) {
            std::memcpy(image.data() + place.offset, data + pos, size);
            ++result.applied;
        } else {
            ++result.skipped;
            if (source == ERecordSource::SettingsFile)
                lines->append(QStringLiteral("Error setting size, ID = %1 SIZE = %2").arg(id).arg(size));
            else if (place.size != 0)
                lines->append(QString::asprintf("Error setting %d recv size: %d, while real_size is: %d\n",
                                                id, size, place.size));
            else
                lines->append(QString::asprintf("Setting id=%d, subid=%d not found\n", id, subid));
        }
        // Without the whole value the start of the next record is unknown, so the loop ends here;
        // this record has already been counted as skipped.
        if (!fits) {
            result.truncated = true;
            break;
        }
        pos += size;
    }
    // Catches a rest too short for a header: with 15 bytes and a first record of 6 + 4, pos ends
    // at 10 and 5 bytes are left.
    if (pos < total && total - pos < 6)
        result.truncated = true;
    return result;
}

void log_lines(const QStringList &lines)
{
    for (const QString &line : lines)
        qCDebug(lcModel).noquote() << line;
}

} // namespace

TRecordsResult SettingRecords::applyTo(SettingsImage::Bytes &image, const QByteArray &records,
                                       const TDeviceProfile &profile, ERecordSource source)
{
    QStringList lines;
    const TRecordsResult result = apply_records(image, records, profile, source, &lines);
    log_lines(lines);
    return result;
}

TRecordsResult SettingRecords::apply(const QByteArray &records, const TDeviceProfile &profile,
                                     ERecordSource source)
{
    TRecordsResult result;
    QStringList lines;
    settings_image().modify([&](SettingsImage::Bytes &image) {
        result = apply_records(image, records, profile, source, &lines);
    });
    // result and lines are filled through the lambda's references, so both are read after modify.
    log_lines(lines);
    return result;
}
