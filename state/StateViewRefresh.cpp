#include "state/StateViewRefresh.h"

#include "pages/PageEvents.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>

StateViewRefresh::StateViewRefresh(QTreeView *view, QObject *owner)
    : QObject(owner)
    , m_view(view)
{
    view->installEventFilter(this);
}

StateViewRefresh *StateViewRefresh::attach(QTreeView *view, QObject *owner, PageEvents *events)
{
    auto *refresh = new StateViewRefresh(view, owner);
    connect(events, &PageEvents::stateRefreshed, refresh, &StateViewRefresh::refresh);
    connect(events, &PageEvents::connectionChanged, refresh, &StateViewRefresh::refresh);
    return refresh;
}

bool StateViewRefresh::eventFilter(QObject *watched, QEvent *event)
{
    // The view filtered here may be in its destructor (no longer a QTreeView): compare objects,
    // never look at it as a view, unless it is being shown.
    if (event->type() == QEvent::Show && watched == static_cast<QObject *>(m_view.data()))
        fitColumns();
    return QObject::eventFilter(watched, event);
}

void StateViewRefresh::refresh()
{
    if (!m_view || !m_view->isVisible())
        return;
    m_view->viewport()->update();
    fitColumns();
}

void StateViewRefresh::fitColumns()
{
    if (m_view)
        m_view->header()->resizeSections(QHeaderView::ResizeToContents);
}
