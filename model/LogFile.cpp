/*
 * Encodes the log text as UTF-8 and leaves the writing to AtomicFile.
 */
#include "model/LogFile.h"

EFileWrite LogFile::save(const QString &fileName, const QString &text, QString *error)
{
    return AtomicFile::write(fileName, text.toUtf8(), error);
}
