#pragma once

#include "platform/sdk/LocalClock.h"

#include <cstdint>
#include <functional>

// A local clock that runs with game time from a date and time it is given, so a run never
// depends on the machine's wall clock; setting it moves it, and it runs on from there, in
// game time to the millisecond.
class DesktopLocalClock : public LocalClock {
public:
    DesktopLocalClock(DateTime start, std::function<double()> gameSeconds);

    DateTime Now() const override;
    void Set(DateTime now);

    // How far it runs on from one game time to a later one, in whole milliseconds.
    static std::int64_t MillisecondsBetween(double fromGameSeconds, double toGameSeconds);

private:
    std::function<double()> gameSeconds_;
    DateTime base_;
    double baseGameSeconds_ = 0.0;
};
