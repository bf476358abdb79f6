#include "cli/OutputPath.h"

#include <QFileInfo>

bool OutputPath::check(const QString &fileName, QString *error)
{
    if (fileName.isEmpty()) {
        *error = QStringLiteral("no file name given");
        return false;
    }
    const QFileInfo file(fileName);
    if (file.isDir()) {
        *error = QStringLiteral("cannot write %1: it is a folder").arg(fileName);
        return false;
    }
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir()) {
        *error =
            QStringLiteral("cannot write %1: the folder %2 does not exist").arg(fileName, folder.filePath());
        return false;
    }
    // The file is written beside itself first and then renamed, so the folder must take new files.
    if (!folder.isWritable() || (file.exists() && !file.isWritable())) {
        *error = QStringLiteral("cannot write %1: no permission").arg(fileName);
        return false;
    }
    return true;
}
