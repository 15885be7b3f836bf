#include "platform/backend/headless/HeadlessFrameLoop.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
// A frame length held as a float is off by at most one part in 2^24, so the frame count of
// a time may be off by that share of itself; less than that above a whole number is noise.
constexpr double kRelativeTolerance = 1e-7;
constexpr double kAbsoluteTolerance = 1e-9;
} // namespace

HeadlessFrameLoop::HeadlessFrameLoop(Engine& engine, float frameTime) : engine_(engine) {
    SetFrameTime(frameTime);
}

void HeadlessFrameLoop::SetFrameTime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        throw std::invalid_argument("a frame must last a positive time");
    }
    frameTime_ = seconds;
}

void HeadlessFrameLoop::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        engine_.Step(frameTime_);
        if (afterFrame_) {
            afterFrame_(frameTime_);
        }
    }
}

void HeadlessFrameLoop::RunFor(double seconds) {
    RunFrames(FramesFor(seconds));
}

std::int64_t HeadlessFrameLoop::FramesFor(double seconds) const {
    if (!(seconds > 0.0)) {
        return 0;
    }
    const double frames = seconds / frameTime_;
    const double slack = std::max(kAbsoluteTolerance, frames * kRelativeTolerance);
    const double whole = std::ceil(frames - slack);
    // Converting a double beyond the range of int64 is undefined; no run gets that far.
    constexpr double kMostFrames = 9.0e18;
    return whole < kMostFrames ? static_cast<std::int64_t>(whole)
                               : static_cast<std::int64_t>(kMostFrames);
}
