/*
 * Builds a text index of the setting fields and answers queries with positions in it. The
 * constructor appends to m_entries and m_haystacks in step, so a position found in one is the
 * entry's index in the other. A position means nothing for an index built from another profile.
 */
#include "app/SettingsSearch.h"

#include "model/StateTable.h"

namespace
{

// "fuel_sensor" -> "fuel sensor", with the instance number after it.
QString groupText(const TNamedField &f)
{
    // A group of "-" means no section. Otherwise "fuel_sensor" with number 2 gives "fuel sensor
    // 2", and number 0 adds nothing.
    if (qstrcmp(f.row->group, "-") == 0)
        return QString();
    QString g = QString::fromLatin1(f.row->group).replace(QLatin1Char('_'), QLatin1Char(' '));
    return f.number > 0 ? g + QLatin1Char(' ') + QString::number(f.number) : g;
}

} // namespace

SettingsSearch::SettingsSearch(const TDeviceProfile &profile)
{
    const QList<TNamedField> fields = setting_fields(profile);
    m_entries.reserve(fields.size());
    m_haystacks.reserve(fields.size());
    for (const TNamedField &f : fields) {
        TSearchEntry e;
        e.field = f;
        e.captionRu = f.caption(false);
        e.captionEn = f.caption(true);
        // Here 0 is a row like any other, and f.number must lie within state_params, as it is not
        // checked.
        if (f.row->series == EFieldSeries::StateParams) {
            // The instance number of a transmission field is its row of the state table.
            const TStateParam &param = state_params[f.number];
            e.groupRu = param.name(StateLanguageRussian);
            e.groupEn = param.name(StateLanguageEnglish);
        } else {
            e.groupRu = e.groupEn = groupText(f);
        }
        // The separator keeps a query from matching across the end of one text and the start of
        // the next.
        const QChar sep(QLatin1Char('\n'));
        m_haystacks.append(
            (f.key + sep + e.captionRu + sep + e.captionEn + sep + e.groupRu + sep + e.groupEn).toLower());
        m_entries.append(e);
    }
}

QVector<int> SettingsSearch::find(const QString &text) const
{
    QVector<int> out;
    const QString needle = text.trimmed().toLower();
    if (needle.isEmpty())
        return out;
    for (int i = 0; i < m_haystacks.size(); ++i) {
        // The query is matched as one piece: "sensor fuel" does not find "fuel sensor".
        if (m_haystacks.at(i).contains(needle))
            out.append(i);
    }
    return out;
}
