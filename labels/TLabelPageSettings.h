#pragma once

#include <QString>

// The label page settings: kept by the window, copied into each LabelPrinter. The page of a print
// is the composed label's own size; the printer name or the PDF file name says where it goes.
struct TLabelPageSettings {
    double width = 0;  // mm, the size of the last label printed
    double height = 0; // mm
    double top = 0;    // mm; the label fills the page, so the margins stay 0
    double bottom = 0;
    double left = 0;
    double right = 0;
    QString printerName; // the printer chosen in the print dialog; empty until chosen
    QString pdfFileName; // "print to file": a PDF in place of a printer

    bool hasTarget() const { return !printerName.isEmpty() || !pdfFileName.isEmpty(); }
};
