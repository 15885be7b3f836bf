#pragma once

#include <cstdint>

// Game time: advanced once per frame by the frame loop and by nothing else.
class FrameClock {
public:
    void Advance(float dt) {
        deltaTime_ = dt;
        time_ += dt;
        ++frameCount_;
    }
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    std::uint64_t frameCount() const { return frameCount_; }

private:
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    std::uint64_t frameCount_ = 0;
};
