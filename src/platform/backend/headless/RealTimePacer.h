#pragma once

#include <chrono>

// Holds a headless run to real time, so a sound device plays the run as it happens: each
// frame waits until the wall clock has caught up with the frames run so far. It only
// waits; game time still comes from the frame lengths alone.
class RealTimePacer {
public:
    void Wait(float frameTime);

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point start_{};
    std::chrono::duration<double> elapsed_{0.0};
    bool started_ = false;
};
