#include "model/LogFile.h"

#include "model/AtomicFile.h"

bool LogFile::save(const QString &fileName, const QString &text, QString *error)
{
    return AtomicFile::write(fileName, text.toUtf8(), error);
}
