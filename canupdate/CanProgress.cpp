#include "canupdate/CanProgress.h"

#include <cmath>

int CanProgress::clamp(float percent)
{
    if (std::isnan(percent) || percent <= 0.0f)
        return 0;
    if (percent >= 100.0f)
        return 100;
    return int(percent);
}

void CanProgress::start()
{
    m_active = true;
    m_saw_lower = false;
    m_last = -1;
    m_still = 0;
}

CanProgress::EStep CanProgress::take(float percent)
{
    if (!m_active)
        return EStep::Idle;
    const int p = clamp(percent);
    if (p == 100 && m_saw_lower) {
        m_last = p;
        m_active = false;
        return EStep::Finished;
    }
    if (p < 100) {
        m_saw_lower = true;
        if (p > m_last) {
            m_last = p;
            m_still = 0;
            return EStep::Rising;
        }
    }
    if (++m_still >= kStallReads) {
        m_active = false;
        return EStep::Stalled;
    }
    return EStep::Waiting;
}
