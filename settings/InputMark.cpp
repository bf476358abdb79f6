/*
 * Stores the mark on the widget itself, so set() touches the palette only when the state changes.
 */
#include "settings/InputMark.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace
{

const char kMarked[] = "marked";

} // namespace

void InputMark::set(QWidget *widget, bool marked)
{
    if (isSet(widget) == marked)
        return;
    widget->setProperty(kMarked, marked);
    if (marked) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Text, Qt::red);
        widget->setPalette(palette);
    } else {
        // An empty palette sets no colours of its own, so the widget inherits them again.
        widget->setPalette(QPalette());
    }
}

bool InputMark::isSet(const QWidget *widget)
{
    return widget->property(kMarked).toBool();
}
