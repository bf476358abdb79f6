#pragma once

#include <QString>

// The worker's status texts as the worker shows them: its Russian source texts passed through the
// translator installed in the program (context "usb_handler"), so a message that arrived can be
// compared with the text of an outcome whatever the language.
class WorkerTexts
{
public:
    static QString text(const char *source);
    static QString text(const QString &source);
    static bool is(const QString &message, const char *source);
    // Progress texts repeated per parameter or chunk ("Чтение параметра ...").
    static bool isProgress(const QString &message);
};
