#pragma once

#include <cstdint>

// How a state item shows its value. Value 4 is not used.
enum EStateItemKind : int32_t {
    KindNumber = 0,    // the value as a number
    KindDateTime = 1,  // seconds since 1970-01-01 00:00:00 UTC as a date and time
    KindOnOff = 2,     // text_on or text_off
    KindText = 3,      // the value as text
    KindLinkState = 5, // a link state in words
};
