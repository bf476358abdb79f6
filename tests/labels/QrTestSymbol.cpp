#include "QrTestSymbol.h"

#include "labels/qr/QrEncoder.h"

#include <QString>

QrTestSymbol QrTestSymbol::fromEncoder(const QrEncoder &encoder)
{
    QVector<QByteArray> rows;
    for (int y = 0; y < encoder.size(); ++y) {
        QByteArray row(encoder.size(), '0');
        for (int x = 0; x < encoder.size(); ++x) {
            if (encoder.isDark(x, y))
                row[x] = '1';
        }
        rows.append(row);
    }
    return QrTestSymbol(rows);
}

bool QrTestSymbol::readFormat(char *level, int *mask) const
{
    const int n = size();
    if (n < 21)
        return false;
    // Bit 14 is the most significant. First copy: bits 14..9 along row 8 from the left edge,
    // bits 8, 7 at (7, 8) and (8, 8), bit 6 at (8, 7), bits 5..0 up column 8 from row 5 to row 0.
    int first = 0;
    for (int x = 0; x <= 5; ++x)
        first = first << 1 | (dark(x, 8) ? 1 : 0);
    first = first << 1 | (dark(7, 8) ? 1 : 0);
    first = first << 1 | (dark(8, 8) ? 1 : 0);
    first = first << 1 | (dark(8, 7) ? 1 : 0);
    for (int y = 5; y >= 0; --y)
        first = first << 1 | (dark(8, y) ? 1 : 0);
    // Second copy: bits 14..8 down column 8 from row n-1 to row n-7, bits 7..0 along row 8 from
    // column n-8 to the right edge.
    int second = 0;
    for (int y = n - 1; y >= n - 7; --y)
        second = second << 1 | (dark(8, y) ? 1 : 0);
    for (int x = n - 8; x < n; ++x)
        second = second << 1 | (dark(x, 8) ? 1 : 0);
    if (first != second)
        return false;

    // Check the BCH(15, 5) code with generator x^10 + x^8 + x^5 + x^4 + x^2 + x + 1.
    const int code = first ^ 0x5412;
    int remainder = code;
    for (int bit = 14; bit >= 10; --bit) {
        if (remainder & (1 << bit))
            remainder ^= 0x537 << (bit - 10);
    }
    if (remainder != 0)
        return false;
    static const char levels[4] = {'M', 'L', 'H', 'Q'};
    *level = levels[(code >> 13) & 3];
    *mask = (code >> 10) & 7;
    return true;
}

QImage QrTestSymbol::labelImage(int pixelsPerModule) const
{
    QImage image(size() + 2, size() + 2, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    for (int y = 0; y < size(); ++y) {
        for (int x = 0; x < size(); ++x) {
            if (dark(x, y))
                image.setPixel(x + 1, y + 1, 1);
        }
    }
    const int side = image.width() * pixelsPerModule;
    return image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString QrTestSymbol::firstDifference(const QrTestSymbol &other) const
{
    if (size() != other.size())
        return QStringLiteral("size %1 against %2").arg(size()).arg(other.size());
    for (int y = 0; y < size(); ++y) {
        for (int x = 0; x < size(); ++x) {
            if (dark(x, y) != other.dark(x, y))
                return QStringLiteral("(%1, %2)").arg(x).arg(y);
        }
    }
    return QString();
}
