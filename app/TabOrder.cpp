#include "app/TabOrder.h"

#include <QHash>
#include <QTabBar>
#include <QTabWidget>
#include <QVector>
#include <QWidget>

namespace
{

// A control the Tab key stops at (a part of a compound control, such as a spin box's line edit,
// follows its proxy instead).
bool takesTabFocus(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !w->isWindow();
}

} // namespace

void TabOrder::followPages(QTabWidget *tabs)
{
    if (!tabs || tabs->count() == 0)
        return;
    QHash<const QWidget *, int> pageIndex;
    for (int i = 0; i < tabs->count(); ++i)
        pageIndex.insert(tabs->widget(i), i);
    // The controls of each page, in the order of the window's focus chain as it is now.
    QVector<QVector<QWidget *>> controls(tabs->count());
    QWidget *start = tabs->window();
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (!takesTabFocus(w))
            continue;
        for (const QWidget *p = w->parentWidget(); p && p != tabs; p = p->parentWidget()) {
            const auto found = pageIndex.constFind(p);
            if (found != pageIndex.constEnd()) {
                controls[*found].append(w);
                break;
            }
        }
    }
    QWidget *previous = tabs->tabBar();
    for (const QVector<QWidget *> &page : qAsConst(controls)) {
        for (QWidget *w : page) {
            if (previous->nextInFocusChain() != w)
                QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
}
