#pragma once

#include <cstddef>

// Counts the heap allocations made through the global operator new between Start and Stop.
// The bench binary replaces operator new for this; while the counter is off, every
// allocation pays one untaken branch.
class AllocationCounter {
public:
    static void Start();
    // The allocations since Start.
    static std::size_t Stop();
};
