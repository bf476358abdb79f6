/*
 * Ties a run of setting bytes to its place in the settings image, and moves it as raw bytes or as
 * a little-endian number. The constructor resolves the place once; read() and write() check the
 * result, and the other accessors go through these two.
 */
#include "settings/SettingField.h"

#include "model/SettingMap.h"
#include "model/SettingsImage.h"

#include <QtEndian>

SettingField::SettingField(const TSettingField &field, const TDeviceProfile &profile) : m_field(field)
{
    const TSettingPlace place = resolve_setting(field.id, field.subid, profile);
    // The run may end exactly at the setting's end: first 2 and count 2 need a size of at least 4.
    m_bound = place.inSettingsImage() && field.count > 0 && field.first + field.count <= place.size;
    m_offset = place.offset + field.first;
}

QByteArray SettingField::read() const
{
    return m_bound ? settings_image().read(m_offset, m_field.count) : QByteArray();
}

bool SettingField::write(const QByteArray &bytes) const
{
    if (!m_bound || bytes.size() != m_field.count)
        return false;
    return settings_image().write(m_offset, bytes);
}

bool SettingField::clear() const
{
    return write(QByteArray(m_field.count, '\0'));
}

quint32 SettingField::readUnsigned() const
{
    // An unbound field yields no bytes and so reads as 0, like a stored zero; isBound() tells them
    // apart.
    const QByteArray bytes = read();
    switch (bytes.size()) {
    case 1:
        return quint8(bytes.at(0));
    case 2:
        return qFromLittleEndian<quint16>(bytes.constData());
    case 4:
        return qFromLittleEndian<quint32>(bytes.constData());
    default:
        return 0;
    }
}

bool SettingField::writeUnsigned(quint32 value) const
{
    const int width = m_field.count;
    if (width != 1 && width != 2 && width != 4)
        return false;
    if (value > widthMax(width))
        return false;
    char bytes[4];
    // The low byte comes first, so cutting to `width` keeps the value: 300 in two bytes is 2C 01.
    qToLittleEndian<quint32>(value, bytes);
    return write(QByteArray(bytes, width));
}

int SettingField::typeWidth(quint8 type)
{
    switch (type) {
    case 1:
    case 7:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4;
    default:
        return 0;
    }
}

quint32 SettingField::widthMax(int width)
{
    // Four bytes are handled apart because shifting a 32-bit number by 32 is undefined; width 2
    // gives 65536 - 1 = 65535.
    return width >= 4 ? 0xFFFFFFFFu : (quint32(1) << (8 * width)) - 1;
}

QString SettingField::describe() const
{
    return QStringLiteral("%1/%2 bytes %3..%4")
        .arg(m_field.id)
        .arg(m_field.subid)
        .arg(m_field.first)
        .arg(int(m_field.first) + int(m_field.count) - 1);
}
