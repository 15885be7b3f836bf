#pragma once

#include "platform/sdk/DateTime.h"

// The device's local date and time for game code, read from the running engine's
// services.
class LocalTime {
public:
    // Throws std::logic_error when no engine with services is running.
    static DateTime Now();
};
