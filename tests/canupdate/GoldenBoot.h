#pragma once

#include "worker/TCan_boot_inf.h"

// The boot record of the golden requests (and of the simulated tracker): bytes 10..25 (hex) at
// offsets 0..21, 01 at 22 (the record is there), then 13 zeros.
inline TCan_boot_inf goldenBoot()
{
    TCan_boot_inf b;
    for (int i = 0; i < 22; ++i)
        b.bytes[size_t(i)] = uint8_t(0x10 + i);
    b.bytes[22] = 1;
    return b;
}
