#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QModelIndex;
class QStandardItem;
class QTreeView;

// Keeps the groups of a state view as the user left them. The builders give each group row a key
// that names its place in the view's row table (never its text), and the memory, a child of the
// view, records every group the user expands or collapses. When the view is filled again (in
// another language, or for another device type) the groups that come back under the same key are
// expanded or collapsed as before; other groups keep how they were built.
class StateGroupMemory : public QObject
{
    Q_OBJECT

public:
    // The item data role of a group's key, on the first cell of its row.
    static constexpr int kKeyRole = Qt::UserRole + 40;

    static void setKey(QStandardItem *group, const QString &key);
    // Brings the groups of the view's model (just filled) back to what the user chose, and follows
    // the user's choices from now on.
    static void restore(QTreeView *view);

private:
    explicit StateGroupMemory(QTreeView *view);
    void remember(const QModelIndex &index, bool expanded);
    void apply(const QModelIndex &parent);

    QTreeView *m_view;
    QHash<QString, bool> m_expanded;
    bool m_applying = false;
};
