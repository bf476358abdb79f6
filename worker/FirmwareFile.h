#pragma once

#include "worker/TWorkerOutcome.h"

#include <QByteArray>
#include <QString>

// The one check of a firmware file, for the window, the command line and the worker: it must
// exist, be readable, hold at least one byte and fit the chunk numbers of a transfer.
class FirmwareFile
{
public:
    // Done, with the file's bytes in *contents when asked for; else FileMissing, FileUnreadable,
    // FileEmpty or FileTooLarge.
    static EOutcome read(const QString &fileName, QByteArray *contents = nullptr);
    // Why a file is refused, as the worker tells it (untranslated source text, context "usb_handler").
    static const char *refusalText(EOutcome outcome);
};
