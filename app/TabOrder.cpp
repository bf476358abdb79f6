#include "app/TabOrder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace
{

// A control the Tab key stops at (a part of a compound control, such as a spin box's line edit,
// follows its proxy instead).
bool takesTabFocus(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !w->isWindow();
}

bool canTakeFocusNow(const QWidget *w)
{
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    // Of an exclusive group only the checked button; the arrow keys move within the group.
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    const bool exclusive =
        button && ((button->group() && button->group()->exclusive()) || button->autoExclusive());
    return !exclusive || button->isChecked();
}

// The controls under `w` in the order they were made, depth first.
void addControls(QWidget *w, QList<QWidget *> *out)
{
    for (QObject *o : w->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow())
            continue;
        if (takesTabFocus(child))
            out->append(child);
        addControls(child, out);
    }
}

} // namespace

QList<QWidget *> TabOrder::expanded(const QList<QWidget *> &controls)
{
    QList<QWidget *> order;
    for (QWidget *w : controls) {
        auto *tabs = qobject_cast<QTabWidget *>(w);
        if (!tabs) {
            if (w)
                order.append(w);
            continue;
        }
        order.append(tabs->tabBar());
        for (int i = 0; i < tabs->count(); ++i)
            addControls(tabs->widget(i), &order);
    }
    return order;
}

QWidget *TabOrder::following(const QList<QWidget *> &controls, QWidget *from, bool forward)
{
    if (!from)
        return nullptr;
    const QList<QWidget *> order = expanded(controls);
    // `from` itself, else the innermost control that holds it (the line edit of a spin box).
    int at = order.indexOf(from);
    if (at < 0) {
        for (int i = 0; i < order.size(); ++i) {
            if (order.at(i)->isAncestorOf(from) && (at < 0 || order.at(at)->isAncestorOf(order.at(i))))
                at = i;
        }
    }
    if (at < 0)
        return nullptr;
    const int n = order.size();
    for (int step = 1; step < n; ++step) {
        QWidget *w = order.at(((forward ? at + step : at - step) % n + n) % n);
        if (canTakeFocusNow(w))
            return w;
    }
    return nullptr;
}
