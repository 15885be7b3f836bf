#pragma once

#include <cstdint>

// The one shared generator of the game: the running engine's. The mapping from raw bits to
// a range is our own, so a seed gives the same draws with every compiler and standard
// library. An engine's generator starts from the same fixed state, so a session draws the
// same whatever ran before it in the process.
class Random {
public:
    static void InitState(std::uint32_t seed);

    // A uniform integer in [a, b); a when b <= a.
    static int Range(int a, int b);
    // A uniform real in [a, b], both ends included.
    static float Range(float a, float b);

    static std::uint32_t NextBits();
};
