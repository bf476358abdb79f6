#pragma once

class SimTracker;

// The simulated CAN processor's flashing: after a "CANPRO" upload whose MAC checks, each read of the
// update percentage (state parameter 2999) goes one step higher up to 100; the boot information
// (2998) then shows the software version (byte 13) one higher. Install after SimStateValues, in the
// simulator's thread.
class SimCanFlashing
{
public:
    enum class EMode {
        Normal, // 0, 20, 40, ... 100
        Stall,  // rises to 40 and stays there
        Jump,   // 0, 40, then 100 at once
        Instant, // 100 from the first read after the upload (the processor flashed before it)
    };
    static void install(SimTracker *tracker, EMode mode = EMode::Normal);
};
