#pragma once

#include "platform/sdk/DateTime.h"

class LocalClock;

// The device's local date and time for game code, read from the clock the running session
// installed.
class LocalTime {
public:
    // Throws std::logic_error when no clock is installed.
    static DateTime Now();
    // The clock must stay alive while installed; null uninstalls.
    static void Install(const LocalClock* clock);
    static const LocalClock* installed();
};
