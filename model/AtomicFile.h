#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file through a temporary file that replaces the old one only when every byte is
// written; on any failure the old file stays as it was.
class AtomicFile
{
public:
    // True on success; otherwise *error says why.
    static bool write(const QString &fileName, const QByteArray &bytes, QString *error = nullptr);
};
