#include "cli/WorkerTexts.h"

#include <QCoreApplication>

QString WorkerTexts::text(const char *source)
{
    return QCoreApplication::translate("usb_handler", source);
}
