/*
 * Makes a tracker's label and sends it to the targets the options name. make() checks the file
 * targets first, then the label's inputs, and only then composes and writes, so the two usage
 * errors come back before anything is produced.
 */
#include "cli/LabelOutput.h"

#include "cli/ExitCode.h"
#include "cli/OutputPath.h"
#include "labels/LabelJob.h"
#include "resources/ZarvoResources.h"

namespace {

QString withImei(const QString &fileName, const QString &imei)
{
    return QString(fileName).replace(QLatin1String("{imei}"), imei);
}

} // namespace

bool LabelOutput::checkTargets(const TCliOptions &o, QString *error)
{
    const QString anyImei(15, QLatin1Char('0')); // only the folder and the name's form matter
    for (const QString &name : {o.pngFile, o.pdfFile}) {
        if (!name.isEmpty() && !OutputPath::check(withImei(name, anyImei), error))
            return false;
    }
    return true;
}

int LabelOutput::make(const TCliOptions &o, uint8_t typeCode, const QString &imei, const QString &iccid,
                      QString *error)
{
    if (!checkTargets(o, error))
        return ExitUsage;
    initZarvoResources(); // the label pictures
    LabelJob label(typeCode, imei, iccid, o.labelDate);
    *error = label.inputError();
    if (!error->isEmpty())
        return ExitUsage;
    // The PDF and the printer get separate page settings because each is its own print() call.
    TLabelPageSettings pdf;
    pdf.pdfFileName = withImei(o.pdfFile, imei);
    TLabelPageSettings paper;
    paper.printerName = o.printerName;
    // Evaluation stops at the first failure: a PNG that cannot be written leaves the PDF and the
    // printer untried, while a PNG already written stays if the PDF fails.
    const bool written = !label.image().isNull()
                         && (o.pngFile.isEmpty() || label.writePng(withImei(o.pngFile, imei)))
                         && (!pdf.hasTarget() || label.print(pdf)) && (!paper.hasTarget() || label.print(paper));
    if (!written) {
        *error = label.error();
        return ExitFailed;
    }
    return ExitOk;
}
