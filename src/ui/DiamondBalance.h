#pragma once

#include <cstdint>

// The stored "Diamonds": changes are worked out in 64 bits and kept within 0..INT_MAX,
// whatever was stored before.
class DiamondBalance {
public:
    static int Get();
    // Stores the balance plus delta, clamped.
    static void Add(std::int64_t delta);
};
