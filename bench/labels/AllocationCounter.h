#pragma once

#include <cstddef>

// Counts the calls of the global operator new in this executable (AllocationCounter.cpp replaces
// them with counting ones).
class AllocationCounter
{
public:
    static std::size_t count();
};
