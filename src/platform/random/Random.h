#pragma once

#include "platform/random/RandomStream.h"

#include <cstdint>

// The one shared generator of the game. The mapping from raw bits to a range is our own,
// so a seed gives the same draws with every compiler and standard library.
class Random {
public:
    static void InitState(std::uint32_t seed) { stream_.Seed(seed); }
    // Back to the state the program starts with, unseeded.
    static void Reset() { stream_ = RandomStream(); }

    // A uniform integer in [a, b); a when b <= a.
    static int Range(int a, int b) { return stream_.Range(a, b); }
    // A uniform real in [a, b], both ends included.
    static float Range(float a, float b) { return stream_.Range(a, b); }

    static std::uint32_t NextBits() { return stream_.NextBits(); }

private:
    static RandomStream stream_;
};
