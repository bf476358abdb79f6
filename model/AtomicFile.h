#pragma once

#include <QByteArray>
#include <QString>

// What became of a whole-file write.
enum class EFileWrite : quint8 {
    Written,
    OpenFailed,  // the temporary file could not be made (no such folder, no right to write there)
    WriteFailed, // a write or the final replacement failed (disk full, say); the old file is intact
};

// Writes a whole file through a temporary file that replaces the old one only when every byte is
// written; on any failure the old file stays as it was.
class AtomicFile
{
public:
    // On a failure *error says why.
    static EFileWrite write(const QString &fileName, const QByteArray &bytes, QString *error = nullptr);
};
