#include "platform/sdk/DesktopLocalClock.h"

#include <cmath>
#include <utility>

// The last initialiser calls gameSeconds_, so that member must stay declared before
// baseGameSeconds_.
DesktopLocalClock::DesktopLocalClock(DateTime start, std::function<double()> gameSeconds)
    : gameSeconds_(std::move(gameSeconds)), base_(start), baseGameSeconds_(gameSeconds_()) {}

DateTime DesktopLocalClock::Now() const {
    return base_.AddMilliseconds(MillisecondsBetween(baseGameSeconds_, gameSeconds_()));
}

void DesktopLocalClock::Set(DateTime now) {
    base_ = now;
    baseGameSeconds_ = gameSeconds_();
}

// To the nearest millisecond: game time is a sum of float frame lengths, a hair off the
// milliseconds it stands for.
std::int64_t DesktopLocalClock::MillisecondsBetween(double fromGameSeconds, double toGameSeconds) {
    return std::llround((toGameSeconds - fromGameSeconds) * 1000.0);
}
