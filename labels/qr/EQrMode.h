#pragma once

// Data modes of a QR Code segment. The values index the per-mode tables.
enum class EQrMode : int { Numeric = 0, Alphanumeric = 1, Byte = 2, Kanji = 3 };
