/*
 * Reads and writes Windows-1251 text fields in the settings image and provides its one shared
 * instance.
 */
#include "model/SettingsImage.h"

#include "model/Cp1251.h"

QString SettingsImage::text(int offset, int size) const
{
    return Cp1251::decodeField(read(offset, size));
}

bool SettingsImage::setText(int offset, int size, const QString &text)
{
    if (!inside(offset, size))
        return false;
    QByteArray field = Cp1251::encode(text).left(size);
    // The zeros wipe what a longer earlier text left behind.
    field.append(QByteArray(size - field.size(), '\0'));
    return write(offset, field);
}

SettingsImage &settings_image()
{
    static SettingsImage image;
    return image;
}
