/*
 * Remembers which keyed groups of a tree view are expanded and applies that to a newly filled
 * model. The view's signals feed remember(), which stores the state by key; restore() finds or
 * creates the view's memory and lets apply() walk the model. Groups need their key before
 * restore() runs.
 */
#include "state/StateGroupMemory.h"

#include <QStandardItem>
#include <QTreeView>

StateGroupMemory::StateGroupMemory(QTreeView *view) : QObject(view), m_view(view)
{
    connect(view, &QTreeView::expanded, this, [this](const QModelIndex &index) { remember(index, true); });
    connect(view, &QTreeView::collapsed, this, [this](const QModelIndex &index) { remember(index, false); });
}

void StateGroupMemory::setKey(QStandardItem *group, const QString &key)
{
    group->setData(key, kKeyRole);
}

void StateGroupMemory::restore(QTreeView *view)
{
    auto *memory = view->findChild<StateGroupMemory *>(QString(), Qt::FindDirectChildrenOnly);
    if (!memory)
        memory = new StateGroupMemory(view);
    // Restored at once, without the animation of a user's click.
    const bool animated = view->isAnimated();
    view->setAnimated(false);
    // setExpanded() emits the same signals as a click; the flag keeps remember() from recording
    // them.
    memory->m_applying = true;
    memory->apply(QModelIndex());
    memory->m_applying = false;
    view->setAnimated(animated);
}

void StateGroupMemory::remember(const QModelIndex &index, bool expanded)
{
    if (m_applying)
        return;
    // The key is only on the first cell, whichever column the index names.
    const QVariant key = index.siblingAtColumn(0).data(kKeyRole);
    if (key.isValid())
        m_expanded.insert(key.toString(), expanded);
}

void StateGroupMemory::apply(const QModelIndex &parent)
{
    const QAbstractItemModel *model = m_view->model();
    if (!model)
        return;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const auto remembered = m_expanded.constFind(index.data(kKeyRole).toString());
        if (remembered != m_expanded.constEnd())
            m_view->setExpanded(index, remembered.value());
        // Goes down into groups inside groups, whether or not this one had a stored state.
        if (model->hasChildren(index))
            apply(index);
    }
}
