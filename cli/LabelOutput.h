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
    // The PNG and PDF files of the options can be written (an IMEI in place of {imei}); checked
    // before a tracker is touched. False with *error saying why.
    static bool checkTargets(const TCliOptions &options, QString *error);
    // ExitOk; ExitUsage for an IMEI or ICCID that cannot go on a label or a file that cannot be
    // written (nothing written); ExitFailed when composing, printing or writing failed. *error says why.
    static int make(const TCliOptions &options, uint8_t typeCode, const QString &imei, const QString &iccid,
                    QString *error);
};
