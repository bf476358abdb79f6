#pragma once

#include <QList>

class QTabWidget;
class QWidget;

// The Tab key's way through a window, from a list of its controls in the order of the layout. A tab
// widget in the list stands for its tab bar followed by the controls of its pages, each page's in
// the order they were made (the order of its rows): controls that a page builder makes after the
// window's form would otherwise come after every control of the form. The window asks for the next
// control on each Tab (QWidget::focusNextPrevChild), so the order holds whenever pages are built.
class TabOrder
{
public:
    // The control after `from` (before it when `forward` is false) that can take the focus now:
    // shown, enabled, taking focus by Tab, and of an exclusive group of buttons only the checked
    // one. Null when `from` is none of the controls (nor inside one of them).
    static QWidget *following(const QList<QWidget *> &controls, QWidget *from, bool forward);
    // The controls of the list in order, each tab widget replaced by its tab bar and the controls
    // of its pages.
    static QList<QWidget *> expanded(const QList<QWidget *> &controls);
};
