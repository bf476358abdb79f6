#include "cli/WorkerTexts.h"

#include <QCoreApplication>

QString WorkerTexts::text(const char *source)
{
    return QCoreApplication::translate("usb_handler", source);
}

QString WorkerTexts::text(const QString &source)
{
    const QByteArray utf8 = source.toUtf8();
    return QCoreApplication::translate("usb_handler", utf8.constData());
}

bool WorkerTexts::is(const QString &message, const char *source)
{
    return message == text(source);
}

bool WorkerTexts::isProgress(const QString &message)
{
    for (const char *prefix : {"Чтение параметра ", "Передача параметра ", "Передача фрагмента "}) {
        if (message.startsWith(text(prefix)))
            return true;
    }
    return false;
}
