#pragma once

#include <cstdint>

// Time-outs of the link, in milliseconds. The nominal values are the protocol's; tests may
// shorten all of them at once through setScale() so that silence costs milliseconds, not seconds.
class LinkTimeouts
{
public:
    static constexpr uint32_t kRelayConnect = 1000;   // connecting to the relay server
    static constexpr uint32_t kTcpWrite = 5000;       // socket connection and write on the TCP side
    static constexpr uint32_t kRelayAnswer = 10000;   // device list and connect result
    static constexpr uint32_t kCloseNotice = 5000;    // writing the close notice
    static constexpr uint32_t kTrackerAnswer = 10000; // one answer of the tracker
    static constexpr uint32_t kFileBlock = 15000;     // one block of a file download

    // The scale is held within these bounds: the longest nominal time-out, scaled, stays far below
    // what a millisecond count of the socket and serial waits (int) can hold.
    static constexpr double kMinScale = 0.001;
    static constexpr double kMaxScale = 10.0;

    // Scaled value of a nominal time-out (never below 1 ms).
    static uint32_t ms(uint32_t nominal);
    // A factor that is not a positive number means 1; others are clamped to the bounds above.
    static void setScale(double factor);
    static double scale();
};
