#include "cli/LabelOutput.h"

#include "cli/ExitCode.h"
#include "labels/LabelJob.h"
#include "resources/ZarvoResources.h"

namespace {

QString withImei(const QString &fileName, const QString &imei)
{
    return QString(fileName).replace(QLatin1String("{imei}"), imei);
}

} // namespace

int LabelOutput::make(const TCliOptions &o, uint8_t typeCode, const QString &imei, const QString &iccid,
                      QString *error)
{
    initZarvoResources(); // the label pictures
    LabelJob label(typeCode, imei, iccid, o.labelDate);
    *error = label.inputError();
    if (!error->isEmpty())
        return ExitUsage;
    TLabelPageSettings pdf;
    pdf.pdfFileName = withImei(o.pdfFile, imei);
    TLabelPageSettings paper;
    paper.printerName = o.printerName;
    const bool written = !label.image().isNull()
                         && (o.pngFile.isEmpty() || label.writePng(withImei(o.pngFile, imei)))
                         && (!pdf.hasTarget() || label.print(pdf)) && (!paper.hasTarget() || label.print(paper));
    if (!written) {
        *error = label.error();
        return ExitFailed;
    }
    return ExitOk;
}
