/*
 * Keeps an entry as its 57 raw bytes and converts to text only on request, so bytes taken in by
 * fromBytes go back out exactly as they came. Reading goes through boundedText and writing through
 * putText; both use Latin-1 when Qt has no Windows-1251 codec.
 */
#include "link/TDeviceToConfigInfo.h"

#include <QTextCodec>
#include <cstring>

namespace {

QTextCodec *cp1251()
{
    static QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    return codec;
}

QString boundedText(const uint8_t *p, int max)
{
    const void *nul = std::memchr(p, 0, size_t(max));
    const int len = nul ? int(static_cast<const uint8_t *>(nul) - p) : max;
    const char *c = reinterpret_cast<const char *>(p);
    return cp1251() ? cp1251()->toUnicode(c, len) : QString::fromLatin1(c, len);
}

void putText(uint8_t *p, int max, const QString &text)
{
    QByteArray raw = cp1251() ? cp1251()->fromUnicode(text) : text.toLatin1();
    // Writes no NUL of its own: the rest of the field stays zero because a new entry starts
    // zeroed.
    std::memcpy(p, raw.constData(), size_t(qMin(raw.size(), max)));
}

} // namespace

TDeviceToConfigInfo TDeviceToConfigInfo::fromBytes(const QByteArray &raw)
{
    TDeviceToConfigInfo e;
    std::memcpy(e.bytes.data(), raw.constData(), size_t(qMin(raw.size(), kSize)));
    return e;
}

TDeviceToConfigInfo TDeviceToConfigInfo::fromTexts(const QString &first, const QString &second)
{
    TDeviceToConfigInfo e;
    // The size less one keeps the last byte of each field zero, so the first text gets at most 15
    // bytes and the second 40.
    putText(e.bytes.data(), kFirstTextSize - 1, first);
    putText(e.bytes.data() + kFirstTextSize, kSecondTextSize - 1, second);
    return e;
}

QByteArray TDeviceToConfigInfo::toByteArray() const
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), kSize);
}

QString TDeviceToConfigInfo::firstText() const
{
    return boundedText(bytes.data(), kFirstTextSize);
}

QString TDeviceToConfigInfo::secondText() const
{
    return boundedText(bytes.data() + kFirstTextSize, kSecondTextSize);
}

QString TDeviceToConfigInfo::displayText() const
{
    return firstText() + QStringLiteral(": ") + secondText();
}
