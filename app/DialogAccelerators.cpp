/*
 * Applies the mnemonics to a dialog as it is shown, skipping one embedded in another widget, and
 * lets every event pass on.
 */
#include "app/DialogAccelerators.h"

#include "app/Accelerators.h"

#include <QDialog>
#include <QEvent>

DialogAccelerators::DialogAccelerators(QObject *parent) : QObject(parent) {}

bool DialogAccelerators::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && dialog->isWindow())
            Accelerators::apply(dialog);
    }
    return QObject::eventFilter(watched, event);
}
