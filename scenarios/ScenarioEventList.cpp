#include "scenarios/ScenarioEventList.h"

#include "model/StateTable.h"

namespace
{

const char *const kNoEvent = "---------------------------";
// Always offered, though it stands among the parameters that are not.
constexpr quint16 kOperationMode = 11;
// The parameters from this one on are offered when the profile has them.
constexpr quint16 kFirstOffered = 13;

QStandardItem *entry(const TStateParam &param, int language)
{
    auto *item = new QStandardItem(param.name(language));
    item->setData(param.id, ScenarioEventList::kIdRole);
    return item;
}

} // namespace

ScenarioEventList::ScenarioEventList(const TDeviceProfile &profile, int language, QObject *parent)
    : QStandardItemModel(parent), m_language(language)
{
    QList<QStandardItem *> items;
    items.append(new QStandardItem(QString::fromLatin1(kNoEvent)));
    items.append(entry(state_params[state_param_row(kOperationMode)], language));
    for (int r = state_param_row(kFirstOffered); r < state_param_count; ++r) {
        if (state_param_available(state_params[r].id, profile))
            items.append(entry(state_params[r], language));
    }
    m_rows.reserve(items.size());
    for (int row = 1; row < items.size(); ++row)
        m_rows.insert(quint16(items.at(row)->data(kIdRole).toUInt()), row);
    m_rows.insert(0, 0);
    // One column appended at once: a model signal per entry would cost more than the entries.
    appendColumn(items);
}

int ScenarioEventList::rowOf(quint16 id) const
{
    return m_rows.value(id, -1);
}

quint16 ScenarioEventList::idAt(const QAbstractItemModel *list, int row)
{
    if (row < 0 || row >= list->rowCount())
        return 0;
    return quint16(list->index(row, 0).data(kIdRole).toUInt());
}

QString ScenarioEventList::unofferedText(quint16 id) const
{
    QString name;
    if (lookup_state_param(id, m_language, &name))
        return QStringLiteral("#%1 %2").arg(id).arg(name);
    return QStringLiteral("#%1").arg(id);
}
