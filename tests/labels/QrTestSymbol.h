#pragma once

#include <QByteArray>
#include <QImage>
#include <QVector>

class QrEncoder;

// A symbol as the tests see it: one QByteArray per module row, '1' dark and '0' light, read from
// the encoder or from qrencode's output, with the few readings the tests make of it.
class QrTestSymbol
{
public:
    QrTestSymbol() = default;
    explicit QrTestSymbol(const QVector<QByteArray> &rows) : m_rows(rows) {}
    static QrTestSymbol fromEncoder(const QrEncoder &encoder);

    int size() const { return m_rows.size(); }
    bool dark(int x, int y) const { return m_rows.at(y).at(x) == '1'; }
    const QVector<QByteArray> &rows() const { return m_rows; }

    // Reads the format information next to the top-left finder (and checks the second copy):
    // level letter ('L', 'M', 'Q', 'H') and mask number. False when the copies disagree or the
    // bits are not a valid format code.
    bool readFormat(char *level, int *mask) const;

    // The symbol as the labels draw it: a one-bit image of size + 2 pixels with a light border of
    // one module, scaled without smoothing to `pixelsPerModule`.
    QImage labelImage(int pixelsPerModule) const;

    // First differing module as "(x, y)", or an empty string when equal.
    QString firstDifference(const QrTestSymbol &other) const;

private:
    QVector<QByteArray> m_rows;
};
