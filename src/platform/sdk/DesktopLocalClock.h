#pragma once

#include "platform/sdk/LocalClock.h"

#include <functional>

// A local clock that runs with game time from a date and time it is given, so a run never
// depends on the machine's wall clock; setting it moves it, and it runs on from there.
class DesktopLocalClock : public LocalClock {
public:
    DesktopLocalClock(DateTime start, std::function<double()> gameSeconds);

    DateTime Now() const override;
    void Set(DateTime now);

private:
    std::function<double()> gameSeconds_;
    DateTime base_;
    double baseGameSeconds_ = 0.0;
};
