#include "cli/LabelOutput.h"

#include "cli/ExitCode.h"
#include "labels/LabelImageFile.h"
#include "labels/LabelKindTable.h"
#include "labels/LabelPrinter.h"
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
    const TLabelKind &kind = LabelKindTable::forType(typeCode);
    const QString wrong = LabelPrinter::inputError(kind, imei, kind.kind == ELabelKind::Model ? QString() : iccid);
    if (!wrong.isEmpty()) {
        *error = wrong;
        return ExitUsage;
    }
    LabelPrinter printer{TLabelPageSettings()};
    const QImage label = printer.compose(kind, imei, iccid, LabelPrinter::Resolution, o.labelDate);
    if (label.isNull()) {
        *error = LabelPrinter::printFailedText(printer.errorString());
        return ExitFailed;
    }
    if (!o.pngFile.isEmpty()) {
        QString reason;
        if (!LabelImageFile::writePng(label, withImei(o.pngFile, imei), &reason)) {
            *error = LabelPrinter::printFailedText(reason);
            return ExitFailed;
        }
    }
    TLabelPageSettings pdf;
    pdf.pdfFileName = withImei(o.pdfFile, imei);
    TLabelPageSettings paper;
    paper.printerName = o.printerName;
    for (const TLabelPageSettings &target : {pdf, paper}) {
        if (target.hasTarget() && !printer.print_label_image(target, label)) {
            *error = LabelPrinter::printFailedText(printer.errorString());
            return ExitFailed;
        }
    }
    return ExitOk;
}
