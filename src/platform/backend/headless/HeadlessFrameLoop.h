#pragma once

#include <cstdint>
#include <functional>

class Engine;

// The frame loop of a run with no window: frames of a set length, one after another, as
// fast as the machine allows, so a run's game time never depends on the machine's speed.
class HeadlessFrameLoop {
public:
    explicit HeadlessFrameLoop(Engine& engine, float frameTime);

    // Seconds of game time per frame, above 0.
    float frameTime() const { return frameTime_; }
    void SetFrameTime(float seconds);

    // Called after every frame with its length: what a run renders or waits for per frame.
    void SetAfterFrame(std::function<void(float)> afterFrame) {
        afterFrame_ = std::move(afterFrame);
    }

    void RunFrames(std::int64_t count);
    // Whole frames covering the seconds: a time that is a whole number of frames up to a
    // rounding error of the frame length takes exactly that many.
    void RunFor(double seconds);
    std::int64_t FramesFor(double seconds) const;

private:
    Engine& engine_;
    float frameTime_;
    std::function<void(float)> afterFrame_;
};
