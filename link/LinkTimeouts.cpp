/*
 * Keeps one process-wide scale in an atomic, so threads can share it without a lock.
 */
#include "link/LinkTimeouts.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<double> g_scale{1.0};
}

uint32_t LinkTimeouts::ms(uint32_t nominal)
{
    const double v = double(nominal) * g_scale.load();
    // At scale 0.001, 500 gives 0.5 and is raised to 1.
    return v < 1.0 ? 1u : uint32_t(v);
}

void LinkTimeouts::setScale(double factor)
{
    // `!(factor > 0)` also catches NaN.
    g_scale.store(!(factor > 0) ? 1.0 : std::clamp(factor, kMinScale, kMaxScale));
}

double LinkTimeouts::scale()
{
    return g_scale.load();
}
