#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <array>
#include <cstdint>

// One tracker as the relay server lists it: 57 bytes, carried unchanged from the device list
// into the connect request. Bytes 0..15 hold the first text, bytes 16..56 the second; the
// server may fill either field to the end with no NUL.
struct TDeviceToConfigInfo {
    static constexpr int kSize = 57;
    static constexpr int kFirstTextSize = 16;
    static constexpr int kSecondTextSize = 41;

    std::array<uint8_t, kSize> bytes{};

    // The entry made of the first `kSize` bytes of `raw` (shorter input is zero-filled).
    static TDeviceToConfigInfo fromBytes(const QByteArray &raw);
    // An entry with the two texts (Windows-1251, cut to their fields).
    static TDeviceToConfigInfo fromTexts(const QString &first, const QString &second);

    QByteArray toByteArray() const;
    // The texts, up to a NUL or the end of their field, decoded from Windows-1251.
    QString firstText() const;
    QString secondText() const;
    // "first: second", as the device list shows an entry.
    QString displayText() const;

    bool operator==(const TDeviceToConfigInfo &o) const { return bytes == o.bytes; }
    bool operator!=(const TDeviceToConfigInfo &o) const { return !(*this == o); }
};

Q_DECLARE_METATYPE(TDeviceToConfigInfo)
