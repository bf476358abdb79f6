#pragma once

#include "state/EStateItemKind.h"

#include <QString>
#include <cstdint>

// What a value item of a state view shows and where its value lies.
struct TStateItemDesc {
    // Offset of the value's slot in the state buffer (the row's slot of the state table; the
    // device-type and protocol-version slots are accepted too).
    static constexpr int kNoSlot = -1000;

    EStateItemKind kind = KindNumber;
    int value = kNoSlot;
    // While the byte it points to is 0 the item shows text_invalid; null means always valid.
    const uint8_t *valid = nullptr;
    QString text_on;
    QString text_off;
    QString text_invalid;
    uint16_t length = 0; // bytes a text item takes from the slot
    uint8_t type = 1;    // value type code (EValueType)
};
