/*
 * Expands the static rows of setting fields into the concrete fields of one device profile.
 * setting_fields walks the table in order and hands each row to appendRow, which drops a row the
 * profile does not offer and calls instance once per member of the row's series.
 * find_setting_field searches that expanded list, while setting_field builds one instance straight
 * from a row, without the offer and count checks.
 */
#include "model/SettingFieldTable.h"

#include "model/StateTable.h"
#include "model/TransmissionRules.h"

#include <QRegularExpression>

bool TSettingFieldRow::offeredBy(const TDeviceProfile &profile) const
{
    // A row without a condition suits every profile. Otherwise conditionZero inverts the test: a
    // profile value of 2 gives true, and true != true drops a row that wants zero.
    return !condition || ((profile.*condition != 0) != conditionZero);
}

QString TNamedField::caption(bool english) const
{
    const char *text = english && row->captionEn ? row->captionEn : row->caption;
    QString c = QString::fromUtf8(text);
    return number > 0 ? c.replace(QLatin1String("%1"), QString::number(number)) : c;
}

QString state_param_key(quint16 id)
{
    const int r = state_param_row(id);
    if (r < 0)
        return QString();
    // Lower-casing comes first because the pattern knows no capitals. A run of other characters
    // becomes one underscore, so "Voltage (V)" turns into "voltage_v_" and the trimming below
    // leaves "voltage_v".
    static const QRegularExpression notWord(QStringLiteral("[^a-z0-9]+"));
    QString key =
        QString::fromLatin1(state_params[r].name_en).toLower().replace(notWord, QStringLiteral("_"));
    while (key.endsWith(QLatin1Char('_')))
        key.chop(1);
    while (key.startsWith(QLatin1Char('_')))
        key.remove(0, 1);
    return key;
}

namespace
{

TNamedField instance(const TSettingFieldRow &row, const TDeviceProfile &profile, int number, quint16 id,
                     quint16 subid, const QString &param = QString())
{
    TNamedField f;
    f.row = &row;
    f.number = number;
    f.id = id;
    f.subid = subid;
    f.max = row.maxField ? qint64(profile.*row.maxField) : row.max;
    f.key = QString::fromLatin1(row.key);
    f.key.replace(QLatin1String("{n}"), QString::number(number));
    f.key.replace(QLatin1String("{param}"), param);
    return f;
}

// The transmission page's third column holds a threshold or a bare check box, by parameter.
bool transmissionOffers(const TSettingFieldRow &row, const TStateParam &param)
{
    using TransmissionRules::EChange;
    if (row.byte != TransmissionRules::kChangeByte)
        return true;
    const EChange change = TransmissionRules::changeOf(param.id, param.type);
    // Rows for the change byte exclude each other: a Check row serves CheckOnly parameters, a row
    // of another type CheckSpin ones, so a parameter never gets both kinds.
    return row.type == EFieldType::Check ? change == EChange::CheckOnly : change == EChange::CheckSpin;
}

void appendRow(const TSettingFieldRow &row, const TDeviceProfile &profile, QList<TNamedField> *out)
{
    if (!row.offeredBy(profile))
        return;
    switch (row.series) {
    case EFieldSeries::Single:
        out->append(instance(row, profile, 0, row.id, row.subid));
        return;
    case EFieldSeries::OverIds:
    case EFieldSeries::OverSubids: {
        const bool overIds = row.series == EFieldSeries::OverIds;
        // Both ends are inclusive: ids 10 to 12 give 3. The profile's count can only lower this,
        // so a count of 5 still stops at id 12, and a count of 0 adds nothing.
        const int last = overIds ? row.idLast - row.id + 1 : row.subidLast - row.subid + 1;
        const int count = row.countField ? qMin<int>(profile.*row.countField, last) : last;
        for (int n = 1; n <= count; ++n)
            out->append(instance(row, profile, n, quint16(overIds ? row.id + n - 1 : row.id),
                                 quint16(overIds ? row.subid : row.subid + n - 1)));
        return;
    }
    case EFieldSeries::StateParams:
        // Row 0, the device type, has no editors.
        for (int r = 1; r < state_param_count; ++r) {
            const TStateParam &param = state_params[r];
            if (!TransmissionRules::hasRow(param.id) || !state_param_available(param.id, profile) ||
                !transmissionOffers(row, param))
                continue;
            // The parameter's id becomes the subid, while its row index r serves as the instance
            // number.
            out->append(instance(row, profile, r, row.id, param.id, state_param_key(param.id)));
        }
        return;
    }
}

} // namespace

const TSettingFieldRow *setting_field_row(const char *key)
{
    for (const TSettingFieldRow &row : setting_field_rows) {
        if (qstrcmp(row.key, key) == 0)
            return &row;
    }
    return nullptr;
}

TNamedField setting_field(const TSettingFieldRow &row, const TDeviceProfile &profile, int number)
{
    // Number 0 and number 1 both address the row's first id or subid. The step is plain addition,
    // so it does not suit StateParams rows, whose subids are parameter ids.
    const int step = number > 0 ? number - 1 : 0;
    const bool overIds = row.series == EFieldSeries::OverIds;
    return instance(row, profile, number, quint16(overIds ? row.id + step : row.id),
                    quint16(overIds ? row.subid : row.subid + step));
}

QList<TNamedField> setting_fields(const TDeviceProfile &profile)
{
    QList<TNamedField> out;
    for (const TSettingFieldRow &row : setting_field_rows)
        appendRow(row, profile, &out);
    return out;
}

// Expands the whole table on each call; for repeated lookups keep the list from setting_fields. If
// two fields share a key, the first in table order wins.
TNamedField find_setting_field(const QString &key, const TDeviceProfile &profile)
{
    for (const TNamedField &f : setting_fields(profile)) {
        if (f.key == key)
            return f;
    }
    return TNamedField();
}
