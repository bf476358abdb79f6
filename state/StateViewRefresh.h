#pragma once

#include <QObject>
#include <QPointer>

class PageEvents;
class QTreeView;

// Keeps a state view in step with the state buffer and the connection. When new values arrive, or
// a tracker is connected or goes away, the view is repainted and its columns fitted to their
// contents, but only while it is shown: a view on another tab costs nothing, and is fitted when
// it is shown again (showing it repaints it).
class StateViewRefresh : public QObject
{
    Q_OBJECT

public:
    // Made under `owner` (an object of the page assembly, such as the view's model), so that it and
    // its connections go with the assembly.
    static StateViewRefresh *attach(QTreeView *view, QObject *owner, PageEvents *events);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    StateViewRefresh(QTreeView *view, QObject *owner);
    void refresh();
    void fitColumns();

    QPointer<QTreeView> m_view;
};
