#pragma once

#include "cli/CliOptions.h"

#include <QString>
#include <cstdint>

// `zarvo-cli label`: composes the label of a tracker (type, IMEI, ICCID) and writes it where the
// options say: a PNG (on white, 600 dpi recorded), a PDF page of the label's size, a printer.
// `{imei}` in a file name stands for the IMEI.
class LabelOutput
{
public:
    // ExitOk; ExitUsage for an IMEI or ICCID that cannot go on a label (nothing written);
    // ExitFailed when composing, printing or writing failed. *error says why.
    static int make(const TCliOptions &options, uint8_t typeCode, const QString &imei, const QString &iccid,
                    QString *error);
};
