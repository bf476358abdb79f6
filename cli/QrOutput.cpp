/*
 * Renders an encoded QR symbol as text or as a grayscale PNG, reading it module by module through
 * isDark().
 */
#include "cli/QrOutput.h"

#include "labels/qr/QrEncoder.h"
#include "model/AtomicFile.h"

#include <QImage>
#include <QBuffer>

char QrOutput::levelLetter(int level)
{
    // The mask keeps the index within the four letters: 2 gives Q, and 5 wraps to 1, M.
    return "LMQH"[level & 3];
}

QString QrOutput::text(const QrEncoder &symbol)
{
    QString out = QStringLiteral("version %1\nlevel %2\nmask %3\n")
                      .arg(symbol.version())
                      .arg(QLatin1Char(levelLetter(int(symbol.level()))))
                      .arg(symbol.mask());
    const int n = symbol.size();
    QByteArray line(n, '0');
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x)
            line[x] = symbol.isDark(x, y) ? '1' : '0';
        out += QString::fromLatin1(line) + QLatin1Char('\n');
    }
    return out;
}

bool QrOutput::writePng(const QrEncoder &symbol, const QString &fileName, int scale)
{
    // One light module on each side: 21 modules at scale 4 make an image of 23 * 4 = 92 pixels a
    // side.
    const int modules = symbol.size() + 2;
    QImage image(modules * scale, modules * scale, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < symbol.size(); ++y) {
        for (int x = 0; x < symbol.size(); ++x) {
            if (!symbol.isDark(x, y))
                continue;
            for (int py = 0; py < scale; ++py) {
                // The +1 skips the border: at scale 4, module row 0 fills pixel rows 4 to 7.
                uchar *row = image.scanLine((y + 1) * scale + py);
                for (int px = 0; px < scale; ++px)
                    row[(x + 1) * scale + px] = 0;
            }
        }
    }
    // The PNG is encoded in memory first, so an encoding failure leaves the target file untouched.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return false;
    return AtomicFile::write(fileName, png) == EFileWrite::Written;
}
