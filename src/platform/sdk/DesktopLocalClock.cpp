/*
 * Computes the date as a base plus the game seconds elapsed since that base was set.
 */
#include "platform/sdk/DesktopLocalClock.h"

#include <cmath>
#include <cstdint>
#include <utility>

// The last initialiser calls gameSeconds_, so that member must stay declared before
// baseGameSeconds_.
DesktopLocalClock::DesktopLocalClock(DateTime start, std::function<double()> gameSeconds)
    : gameSeconds_(std::move(gameSeconds)), base_(start), baseGameSeconds_(gameSeconds_()) {}

DateTime DesktopLocalClock::Now() const {
    const double elapsed = gameSeconds_() - baseGameSeconds_;
    // Floor drops the started second: 2.9 elapsed adds 2.
    return base_.AddSeconds(static_cast<std::int64_t>(std::floor(elapsed)));
}

void DesktopLocalClock::Set(DateTime now) {
    base_ = now;
    baseGameSeconds_ = gameSeconds_();
}
