#pragma once

#include "platform/sdk/DateTime.h"

// The device's local date and time, as the game reads it for day-based rewards.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual DateTime Now() const = 0;
};
