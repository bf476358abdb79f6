#pragma once

#include <QString>

// The tracker's log as the user saves it: the text of the log view, UTF-8. Written through a
// temporary file that replaces the old one only when every byte is written, so a failed save
// leaves the old file as it was.
class LogFile
{
public:
    // True on success; otherwise *error says why.
    static bool save(const QString &fileName, const QString &text, QString *error = nullptr);
};
