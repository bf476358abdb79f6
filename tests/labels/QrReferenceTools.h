#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The third-party references of the QR tests, run as programs: qrencode (an independent encoder)
// and zbarimg (a reader). Both come from Debian packages that scripts/setup.sh installs; a missing
// program is an error, not a reason to skip.
class QrReferenceTools
{
public:
    // Empty when both programs are found, else the names of the missing ones.
    static QString missingTools();

    // Encodes `data` (written to qrencode's standard input) with `-t ASCII -m 0 -v <version>
    // -l <level> --strict-version` plus `modeArguments` (e.g. "-8" or "-k"). On success `rows`
    // holds one QByteArray per module row, '1' for dark and '0' for light.
    static bool qrencode(const QByteArray &data, int version, char level, const QStringList &modeArguments,
                         QVector<QByteArray> *rows, QString *error);

    // Decodes the image file with `zbarimg --raw -q -Sbinary` and returns the decoded bytes.
    static bool zbarimg(const QString &imagePath, QByteArray *decoded, QString *error);
};
