#include "model/AtomicFile.h"

#include <QSaveFile>

EFileWrite AtomicFile::write(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    // Unbuffered, so that a short write is seen here and not lost in a late flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return EFileWrite::OpenFailed;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return EFileWrite::WriteFailed;
    }
    return EFileWrite::Written;
}
