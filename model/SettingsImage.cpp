#include "model/SettingsImage.h"

#include "model/Cp1251.h"

#include <cstring>

namespace
{

bool inside(int offset, int size)
{
    return offset >= 0 && size >= 0 && offset <= SettingsImage::Size && size <= SettingsImage::Size - offset;
}

} // namespace

QByteArray SettingsImage::read(int offset, int size) const
{
    if (!inside(offset, size))
        return QByteArray();
    QMutexLocker lock(&m_mutex);
    return QByteArray(reinterpret_cast<const char *>(m_bytes.data()) + offset, size);
}

bool SettingsImage::write(int offset, const QByteArray &bytes)
{
    if (!inside(offset, bytes.size()))
        return false;
    QMutexLocker lock(&m_mutex);
    std::memcpy(m_bytes.data() + offset, bytes.constData(), size_t(bytes.size()));
    return true;
}

QString SettingsImage::text(int offset, int size) const
{
    return Cp1251::decodeField(read(offset, size));
}

bool SettingsImage::setText(int offset, int size, const QString &text)
{
    if (!inside(offset, size))
        return false;
    QByteArray field = Cp1251::encode(text).left(size);
    field.append(QByteArray(size - field.size(), '\0'));
    return write(offset, field);
}

SettingsImage::Bytes SettingsImage::snapshot() const
{
    QMutexLocker lock(&m_mutex);
    return m_bytes;
}

void SettingsImage::replace(const Bytes &bytes)
{
    QMutexLocker lock(&m_mutex);
    m_bytes = bytes;
}

void SettingsImage::modify(const std::function<void(Bytes &)> &fn)
{
    QMutexLocker lock(&m_mutex);
    fn(m_bytes);
}

SettingsImage &settings_image()
{
    static SettingsImage image;
    return image;
}
