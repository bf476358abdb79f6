#pragma once

class SimTracker;

// Gives a simulated tracker a settings store for every setting its device type offers (each with
// a value of its own, the access PIN setting non-empty) and a log of some kilobytes of text.
class SimSettingsValues
{
public:
    static void install(SimTracker *tracker);
};
