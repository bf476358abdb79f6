#pragma once

#include "state/EStateItemKind.h"

#include <QString>
#include <cstdint>

// What a value item of a state view shows and where its value lies.
struct TStateItemDesc {
    // No value: a fixed-text item.
    static constexpr int kNoRow = -1;

    EStateItemKind kind = KindNumber;
    // The row of the state table whose value the item shows, as the state buffer holds it.
    int value = kNoRow;
    // While the byte it points to is 0 the item shows text_invalid; null means always valid.
    const uint8_t *valid = nullptr;
    QString text_on;
    QString text_off;
    QString text_invalid;
    uint16_t length = 0; // bytes a text item takes from the slot
    uint8_t type = 1;    // value type code (EValueType)
    // A float value is shown in at most this many decimals, as StateValueFormat::decimals writes
    // it; 0 leaves it to the view.
    uint8_t maxDecimals = 0;
};
