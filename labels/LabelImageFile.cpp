/*
 * Flattens a label onto white paper and encodes it as PNG in memory, so AtomicFile is reached only
 * when the whole picture has been made.
 */
#include "labels/LabelImageFile.h"

#include "model/AtomicFile.h"

#include <QBuffer>
#include <QPainter>

QImage LabelImageFile::onWhite(const QImage &label)
{
    QImage paper(label.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        painter.drawImage(0, 0, label);
    }
    // The new image starts with a default resolution; without this copy the PNG would record the
    // wrong physical size.
    paper.setDotsPerMeterX(label.dotsPerMeterX());
    paper.setDotsPerMeterY(label.dotsPerMeterY());
    return paper;
}

bool LabelImageFile::writePng(const QImage &label, const QString &fileName, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (label.isNull() || !onWhite(label).save(&buffer, "PNG")) {
        if (error)
            *error = QStringLiteral("PNG not made");
        return false;
    }
    return AtomicFile::write(fileName, bytes, error) == EFileWrite::Written;
}
