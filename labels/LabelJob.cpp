/*
 * Carries one label from its inputs to a printer, PDF or PNG. Both outputs go through image(),
 * which composes on first use and keeps the result, so they show the same pixels. Composing does
 * not check the inputs, so inputError() has to be asked first.
 */
#include "labels/LabelJob.h"

#include "labels/LabelImageFile.h"
#include "labels/LabelKindTable.h"

LabelJob::LabelJob(uint8_t typeCode, const QString &imei, const QString &iccid, const QDate &date)
    : m_kind(LabelKindTable::forType(typeCode))
    , m_imei(imei)
    , m_iccid(m_kind.kind == ELabelKind::Model ? QString() : iccid)
    , m_date(date)
    , m_printer(TLabelPageSettings())
{
}

QString LabelJob::inputError() const
{
    return LabelPrinter::inputError(m_kind, m_imei, m_iccid);
}

// Returns false so callers can chain it with ||. Success does not clear the message, so it means
// something only after a failure.
bool LabelJob::fail(const QString &reason)
{
    m_error = LabelPrinter::printFailedText(reason);
    return false;
}

QImage LabelJob::image()
{
    if (m_image.isNull()) {
        // A failed attempt leaves the image null, so the next call composes again.
        m_image = m_printer.compose(m_kind, m_imei, m_iccid, LabelPrinter::Resolution, m_date);
        if (m_image.isNull())
            fail(m_printer.errorString());
    }
    return m_image;
}

bool LabelJob::print(const TLabelPageSettings &target)
{
    if (image().isNull())
        return false;
    return m_printer.print_label_image(target, m_image) || fail(m_printer.errorString());
}

bool LabelJob::writePng(const QString &fileName)
{
    if (image().isNull())
        return false;
    QString reason;
    return LabelImageFile::writePng(m_image, fileName, &reason) || fail(reason);
}
