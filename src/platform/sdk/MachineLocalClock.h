#pragma once

#include "platform/sdk/LocalClock.h"

#include <functional>
#include <utility>

// The machine's own local clock, read each time the game asks, so it runs on while game time
// stands still: in the background, while paused, under a video.
class MachineLocalClock : public LocalClock {
public:
    explicit MachineLocalClock(std::function<DateTime()> read) : read_(std::move(read)) {}

    DateTime Now() const override { return read_(); }

private:
    std::function<DateTime()> read_;
};
