#include "app/connection_window.h"

connection_window::connection_window(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("connection_window"));
    retranslate(0);
}

void connection_window::retranslate(uint8_t lang)
{
    Q_UNUSED(lang);
    setWindowTitle(tr("Выбор соединения"));
}
