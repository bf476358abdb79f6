#pragma once

#include <QImage>
#include <QString>

// A composed label written as a PNG: on white (the label's transparent parts become paper), with
// the label's resolution recorded, through AtomicFile.
class LabelImageFile
{
public:
    static bool writePng(const QImage &label, const QString &fileName, QString *error);
    // The label on white, as written.
    static QImage onWhite(const QImage &label);
};
