/*
 * Splits the system clock into local calendar fields, or gives a default DateTime when the
 * conversion fails.
 */
#include "window/SystemLocalTime.h"

#include <algorithm>
#include <ctime>

DateTime SystemLocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return DateTime{};
    }
    // A leap second's 60 becomes 59; tm_mon counts from 0.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}
