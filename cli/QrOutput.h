#pragma once

#include <QByteArray>
#include <QString>

class QrEncoder;

// A QR symbol as zarvo-cli prints it: "version N", "level L|M|Q|H", "mask M", then one line per
// row of modules, '1' dark and '0' light, without the border; and as a PNG image.
class QrOutput
{
public:
    static QString text(const QrEncoder &symbol);
    // A PNG with a one-module light border, `scale` pixels per module. False when not written.
    static bool writePng(const QrEncoder &symbol, const QString &fileName, int scale);
    static char levelLetter(int level);
};
