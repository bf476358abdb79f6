#pragma once

// How the bytes of a line_edit_widget's field map to its text.
enum class ELineEditMode {
    // Windows-1251 text, zero-padded; shown up to the first zero byte.
    Text = 0,
    // A 32-bit IEEE float (4 bytes), shown as the shortest decimal text that reads back to it.
    Float = 1,
    // Raw bytes as two hexadecimal digits each, the last byte first.
    HexBytes = 2,
    // An unsigned 32-bit little-endian number (4 bytes), in hexadecimal.
    HexU32 = 3,
    // An unsigned little-endian number of the field's width (1, 2 or 4 bytes), in decimal; a number
    // beyond the width is not stored.
    Decimal = 4,
};
