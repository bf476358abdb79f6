#pragma once

#include "model/TDeviceProfile.h"
#include "settings/TSettingField.h"

#include <QByteArray>
#include <QString>

// A TSettingField resolved for a device profile: the one run of the settings image an editor reads
// and writes. It is bound when the setting exists for the profile, lies in the settings image and
// holds the whole run; an unbound field reads nothing and refuses every write. Every access goes
// through settings_image() for exactly the run's bytes.
class SettingField
{
public:
    SettingField() = default;
    SettingField(const TSettingField &field, const TDeviceProfile &profile);

    bool isBound() const { return m_bound; }
    const TSettingField &field() const { return m_field; }
    int size() const { return m_field.count; }
    // Offset of the first byte in the settings image (meaningful only when bound).
    int offset() const { return m_offset; }

    // The run's bytes; empty when unbound.
    QByteArray read() const;
    // Writes exactly size() bytes; anything else is refused.
    bool write(const QByteArray &bytes) const;
    // Zeroes the run.
    bool clear() const;

    // The run as a little-endian unsigned number (runs of 1, 2 or 4 bytes), and its write; a value
    // that does not fit the run is refused.
    quint32 readUnsigned() const;
    bool writeUnsigned(quint32 value) const;

    // Width in bytes of a value type code: 1 and 7 one byte, 2 two, 3 four; 0 for any other code.
    static int typeWidth(quint8 type);
    // The largest value a run of `width` bytes holds (width 1, 2 or 4).
    static quint32 widthMax(int width);

    // "3101/0 bytes 0..1", for diagnostics.
    QString describe() const;

private:
    TSettingField m_field;
    int m_offset = 0;
    bool m_bound = false;
};
