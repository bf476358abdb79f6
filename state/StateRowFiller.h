#pragma once

#include "model/TDeviceProfile.h"
#include "state/TStateRow.h"

#include <QString>

struct PageContext;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class QWidget;

// Builds the rows of a state view from a row table: caption, value and unit cells (State_items),
// group rows with their children, and the buttons of a row placed on the view. Value items show
// the state-table row of their parameter, with the page context's connected flag and "---" while
// there is nothing to show.
class StateRowFiller
{
public:
    // The view must show `model` already (index widgets are placed on it).
    StateRowFiller(QTreeView *view, QStandardItemModel *model, const TDeviceProfile &profile,
                   const PageContext &context);

    // Appends the table's rows to the model, in order.
    void fill(const TStateRowTable &table);

    // A group row at the top level: the caption and two empty cells (plain items for `plain`);
    // `key` names the group for StateGroupMemory, unique in the view and the same in every build.
    QStandardItem *appendGroup(const QString &caption, const QString &key, bool plain = false);
    // A command row under `group`: three empty plain cells, `button` in the first.
    void appendButtonRow(QStandardItem *group, QWidget *button);

private:
    // A row of the table for every instance it stands for, under `parent` (null: the top level);
    // `groupNumber` is the n of the enclosing numbered group (0 when there is none).
    void appendRows(const TStateRow &row, QStandardItem *parent, int groupNumber);
    void appendRow(const TStateRow &row, QStandardItem *parent, int n);
    void appendValueRow(const TStateRow &row, QStandardItem *parent, int n);
    // The buttons of a row for instance n.
    QWidget *buttons(const TStateRow &row, int n) const;
    bool holds(TProfileField field) const { return !field || m_profile.*field != 0; }
    static QString caption(const TStateRow &row, int n);
    void append(QStandardItem *parent, const QList<QStandardItem *> &cells);

    QTreeView *m_view;
    QStandardItemModel *m_model;
    TDeviceProfile m_profile;
    const PageContext &m_context;
};
