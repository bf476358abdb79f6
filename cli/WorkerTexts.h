#pragma once

#include <QString>

// The worker's texts as the worker shows them: its Russian source texts passed through the
// translator installed in the program (context "usb_handler").
class WorkerTexts
{
public:
    static QString text(const char *source);
};
