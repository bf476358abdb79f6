#pragma once

#include "model/TDeviceProfile.h"

#include <QHash>
#include <QStandardItemModel>

// The events a scenario can watch for a device profile, as the entries of an event combo box: the
// dashed entry (no event, no item data), the operation mode (11), then every parameter from id 13
// on, in table order, that the profile has. Each entry shows the parameter's name in the language
// and carries its id as item data. One list serves every event combo box of a page.
class ScenarioEventList : public QStandardItemModel
{
    Q_OBJECT

public:
    static constexpr int kIdRole = Qt::UserRole;

    ScenarioEventList(const TDeviceProfile &profile, int language, QObject *parent = nullptr);

    // The entry of an id (0: the dashed entry), or -1 when the list does not offer it.
    int rowOf(quint16 id) const;
    // The id an entry carries (0 for the dashed entry).
    static quint16 idAt(const QAbstractItemModel *list, int row);

    // The text of an entry for an id the list does not offer: "#<id>" and the parameter's name
    // when the table has the id.
    QString unofferedText(quint16 id) const;

    int language() const { return m_language; }

private:
    QHash<quint16, int> m_rows;
    int m_language;
};
