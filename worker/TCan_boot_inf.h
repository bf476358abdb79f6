#pragma once

#include <QMetaType>
#include <array>
#include <cstdint>

// The CAN processor's boot information: the 36-byte value of state parameter 2998, copied whole.
// Byte 22 is non-zero when the tracker has supplied it.
struct TCan_boot_inf {
    static constexpr int kSize = 36;
    static constexpr int kPresentByte = 22;

    std::array<uint8_t, kSize> bytes{};

    bool present() const { return bytes[kPresentByte] != 0; }
};

Q_DECLARE_METATYPE(TCan_boot_inf)
