#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <array>
#include <functional>

// The process-wide settings image: 6466 bytes holding every setting at a fixed offset, all zero at
// start. Editors in the GUI thread and transfers in the worker thread both read and write it; every
// access runs under a short lock, and a whole-image change (loading a file or a downloaded base) runs
// inside one locked call, so the other thread sees it either before or after.
class SettingsImage
{
public:
    static constexpr int Size = 6466;
    using Bytes = std::array<quint8, Size>;

    // Bytes [offset, offset + size); empty when the range is not inside the image.
    QByteArray read(int offset, int size) const;
    // Writes bytes at an offset; refused (false) when they would not fit inside the image.
    bool write(int offset, const QByteArray &bytes);

    // A Windows-1251 text field: up to the first zero byte, never past the field.
    QString text(int offset, int size) const;
    // Writes a text into a field: encoded, cut to the field, the rest of the field zero.
    bool setText(int offset, int size, const QString &text);

    // A consistent copy of the whole image.
    Bytes snapshot() const;
    // Replaces the whole image.
    void replace(const Bytes &bytes);
    // Runs fn on the image under the lock; fn must be short and must not touch the image otherwise.
    void modify(const std::function<void(Bytes &)> &fn);

private:
    mutable QMutex m_mutex;
    Bytes m_bytes{};
};

// The one settings image of the program.
SettingsImage &settings_image();
