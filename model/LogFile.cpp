#include "model/LogFile.h"

#include <QSaveFile>

bool LogFile::save(const QString &fileName, const QString &text, QString *error)
{
    QSaveFile file(fileName);
    // Unbuffered, so that a short write is seen here and not lost in a late flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
