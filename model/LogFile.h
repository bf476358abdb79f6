#pragma once

#include "model/AtomicFile.h"

#include <QString>

// The tracker's log as the user saves it: the text of the log view, UTF-8. Written through a
// temporary file that replaces the old one only when every byte is written, so a failed save
// leaves the old file as it was.
class LogFile
{
public:
    // On a failure *error says why.
    static EFileWrite save(const QString &fileName, const QString &text, QString *error = nullptr);
};
