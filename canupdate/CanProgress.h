#pragma once

// Follows the CAN processor's flashing through the update percentages read once a second: the
// update ends at 100 once a lower value has been seen (a 100 left from an earlier update is
// ignored), and fails when the percentage has not risen for kStallReads reads.
class CanProgress
{
public:
    static constexpr int kStallReads = 30;

    enum class EStep {
        Idle,     // no update is followed
        Waiting,  // no rise this time
        Rising,   // a new, higher percentage
        Finished, // 100 after a lower value: the update is done
        Stalled,  // no rise for kStallReads reads: the update failed
    };

    // A percentage as the tracker reports it (a float), as a whole number 0..100; NaN is 0.
    static int clamp(float percent);

    void start();
    void stop() { m_active = false; }
    bool active() const { return m_active; }
    EStep take(float percent);
    // The percentage shown last (clamped).
    int shown() const { return m_last < 0 ? 0 : m_last; }

private:
    bool m_active = false;
    bool m_saw_lower = false;
    int m_last = -1;
    int m_still = 0;
};
