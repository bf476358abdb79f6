#pragma once

#include "worker/TCan_boot_inf.h"

#include <optional>

// Follows the CAN processor's flashing through the update percentages read once a second: the
// update ends at 100 once a lower value has been seen, or once the processor's firmware (its date
// or version in the boot information) differs from the one before the update; a 100 left from an
// earlier update with the old firmware is not an end. It fails when neither happens and the
// percentage has not risen for kStallReads reads.
class CanProgress
{
public:
    static constexpr int kStallReads = 30;

    enum class EStep {
        Idle,     // no update is followed
        Waiting,  // no rise this time
        Rising,   // a new, higher percentage
        Finished, // the update is done
        Stalled,  // no rise for kStallReads reads: the update failed
    };

    // A percentage as the tracker reports it (a float), as a whole number 0..100; NaN is 0.
    static int clamp(float percent);
    // True when `now` is a boot record whose firmware date or version differs from `before`.
    static bool firmwareChanged(const TCan_boot_inf &before, const TCan_boot_inf &now);

    // Starts following an update; `before` is the processor's boot information before it (when known).
    void start(std::optional<TCan_boot_inf> before = std::nullopt);
    void stop() { m_active = false; }
    bool active() const { return m_active; }
    // The percentage read, and the boot information read with it (when there is one).
    EStep take(float percent, const TCan_boot_inf *boot = nullptr);
    // The percentage the tracker reported last (clamped); 0 before any.
    int shown() const { return m_reported; }

private:
    bool m_active = false;
    bool m_saw_lower = false;
    std::optional<TCan_boot_inf> m_before;
    int m_last = -1; // the highest percentage below 100 seen
    int m_reported = 0;
    int m_still = 0;
};
