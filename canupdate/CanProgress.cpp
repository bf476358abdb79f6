/*
 * Judges an update from one percentage reading at a time. start() clears what earlier readings
 * left, take() sorts each new reading into a step, and after Finished or Stalled it answers Idle
 * until start() is called again.
 */
#include "canupdate/CanProgress.h"

#include <cmath>

namespace
{

// Bytes of the boot information that a new firmware changes: its date (8 to 10) and version (13).
constexpr int kFirmwareBytes[] = {8, 9, 10, 13};

} // namespace

int CanProgress::clamp(float percent)
{
    if (std::isnan(percent) || percent <= 0.0f)
        return 0;
    if (percent >= 100.0f)
        return 100;
    // The fraction is cut off, so 99.9 gives 99 and cannot pass for the end.
    return int(percent);
}

bool CanProgress::firmwareChanged(const TCan_boot_inf &before, const TCan_boot_inf &now)
{
    if (!now.present())
        return false;
    for (int i : kFirmwareBytes) {
        if (before.bytes[size_t(i)] != now.bytes[size_t(i)])
            return true;
    }
    return false;
}

void CanProgress::start(std::optional<TCan_boot_inf> before)
{
    m_active = true;
    m_saw_lower = false;
    m_before = before;
    m_last = -1;
    m_reported = 0;
    m_still = 0;
}

CanProgress::EStep CanProgress::take(float percent, const TCan_boot_inf *boot)
{
    if (!m_active)
        return EStep::Idle;
    const int p = clamp(percent);
    m_reported = p;
    if (p == 100 && (m_saw_lower || (m_before && boot && firmwareChanged(*m_before, *boot)))) {
        m_active = false;
        return EStep::Finished;
    }
    if (p < 100) {
        m_saw_lower = true;
        // m_last starts at -1, so a first reading of 0 already counts as a rise.
        if (p > m_last) {
            m_last = p;
            m_still = 0;
            return EStep::Rising;
        }
    }
    // A fall, a repeat or an unaccepted 100 lands here; only a new highest value resets the count.
    if (++m_still >= kStallReads) {
        m_active = false;
        return EStep::Stalled;
    }
    return EStep::Waiting;
}
