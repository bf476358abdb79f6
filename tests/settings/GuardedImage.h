#pragma once

#include "model/SettingsImage.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The settings image filled with a pattern, and what changed in it since: every editor and page
// test acts on a guarded image and compares the bytes that changed with the bytes it meant to
// change.
class GuardedImage
{
public:
    // Fills the image with a pattern of no zero byte (each seed its own) and takes the snapshot.
    explicit GuardedImage(int seed = 0)
    {
        settings_image().modify([seed](SettingsImage::Bytes &bytes) {
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = quint8((i * 7 + 3 + size_t(seed) * 11) % 255 + 1);
        });
        snap();
    }

    // Takes a new snapshot: later changes are measured from here.
    void snap() { m_before = settings_image().snapshot(); }

    // Sets bytes of the image and takes them into the snapshot.
    static void set(int offset, const QByteArray &bytes) { settings_image().write(offset, bytes); }
    void preset(int offset, const QByteArray &bytes)
    {
        set(offset, bytes);
        snap();
    }

    // The offsets whose byte differs from the snapshot.
    QList<int> changed() const
    {
        const SettingsImage::Bytes now = settings_image().snapshot();
        QList<int> offsets;
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i] != m_before[i])
                offsets.append(int(i));
        }
        return offsets;
    }
    bool unchanged() const { return changed().isEmpty(); }

    // The changed bytes as "offset: old -> new" lines, for failure messages.
    QString describe() const
    {
        const SettingsImage::Bytes now = settings_image().snapshot();
        QStringList lines;
        for (int offset : changed())
            lines.append(QStringLiteral("%1: %2 -> %3")
                             .arg(offset)
                             .arg(m_before[offset], 2, 16, QLatin1Char('0'))
                             .arg(now[offset], 2, 16, QLatin1Char('0')));
        return lines.join(QLatin1Char('\n'));
    }

    // True when exactly the bytes [offset, offset + expected.size()) changed or kept their value,
    // they now hold `expected`, and nothing else changed.
    bool onlyChanged(int offset, const QByteArray &expected) const
    {
        for (int changedOffset : changed()) {
            if (changedOffset < offset || changedOffset >= offset + expected.size())
                return false;
        }
        return settings_image().read(offset, expected.size()) == expected;
    }

    quint8 before(int offset) const { return m_before[size_t(offset)]; }

private:
    SettingsImage::Bytes m_before{};
};
