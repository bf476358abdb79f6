#pragma once

// Error correction level of a QR Code symbol, from the lowest (L, about 7 % of the codewords
// can be restored) to the highest (H, about 30 %).
enum class EQrLevel : int { L = 0, M = 1, Q = 2, H = 3 };
