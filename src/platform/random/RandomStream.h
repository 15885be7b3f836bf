#pragma once

#include <cstdint>

// A seedable generator of its own, for effects whose draws must not move the shared one.
// Same mapping from bits to ranges as the shared generator.
class RandomStream {
public:
    RandomStream() = default;
    explicit RandomStream(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed);
    std::uint32_t NextBits();
    // A uniform integer in [a, b); a when b <= a.
    int Range(int a, int b);
    // A uniform real in [a, b], both ends included.
    float Range(float a, float b);

private:
    std::uint32_t state_[4] = {0x12345678u, 0x9abcdef0u, 0x0fedcba9u, 0x87654321u};
};
