#pragma once

#include <QCoreApplication>
#include <QString>

// The texts of the state views and their buttons belong to the translation context "MainWindow".
inline QString stateText(const char *source)
{
    return QCoreApplication::translate("MainWindow", source);
}
