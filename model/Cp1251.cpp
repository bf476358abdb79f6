/*
 * Converts field texts both ways through one codec, looked up on first use and kept; where Qt has
 * no such codec, Latin-1 takes its place.
 */
#include "model/Cp1251.h"

#include <QTextCodec>

namespace
{

QTextCodec *codec()
{
    static QTextCodec *const c = QTextCodec::codecForName("Windows-1251");
    return c;
}

} // namespace

QString Cp1251::decodeField(const QByteArray &field)
{
    const int end = field.indexOf('\0');
    const QByteArray text = end < 0 ? field : field.left(end);
    return codec() ? codec()->toUnicode(text) : QString::fromLatin1(text);
}

QByteArray Cp1251::encode(const QString &text)
{
    return codec() ? codec()->fromUnicode(text) : text.toLatin1();
}
