#pragma once

#include <cstdint>

// The running engine's clock, for game code.
class Time {
public:
    static double time();
    static float deltaTime();
    static std::uint64_t frameCount();
};
