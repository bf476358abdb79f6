#pragma once

#include "labels/LabelPrinter.h"
#include "labels/TLabelKind.h"
#include "labels/TLabelPageSettings.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <cstdint>

// The production label of one tracker, for the window and the command line alike: its kind from
// the device type, its inputs checked, the label composed once at LabelPrinter::Resolution and
// then sent wherever it goes (a printer, a PDF file, a PNG file).
class LabelJob
{
public:
    // The ICCID is not used by the labels that carry none. The date printed is `date`, or today.
    LabelJob(uint8_t typeCode, const QString &imei, const QString &iccid, const QDate &date = QDate());

    // Why the IMEI or ICCID cannot go on the label; empty when they can.
    QString inputError() const;
    // Composes the label (once); null, with error(), when it cannot be composed.
    QImage image();
    // Prints the label on the target's printer or into its PDF file, as one page of its own size.
    bool print(const TLabelPageSettings &target);
    bool writePng(const QString &fileName);

    // The size of the label composed, in millimetres.
    double widthMm() const { return m_printer.settings().width; }
    double heightMm() const { return m_printer.settings().height; }
    // The message of the last failure.
    QString error() const { return m_error; }

private:
    bool fail(const QString &reason);

    const TLabelKind &m_kind;
    QString m_imei;
    QString m_iccid;
    QDate m_date;
    LabelPrinter m_printer;
    QImage m_image;
    QString m_error;
};
