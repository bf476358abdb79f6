#pragma once

#include <QByteArray>

class SimTracker;

// Gives a simulated tracker a value for every state parameter, in the size and type of the state
// table: fixed values for identification and configuration, and values that change over time for
// the clock, the uptime, the position and the counters.
class SimStateValues
{
public:
    static void install(SimTracker *tracker);
    // The CAN processor's boot information (2998), marked as supplied (byte 22).
    static QByteArray canBootInfo();
};
