/*
 * Reads the system clock once and splits that reading into calendar fields and milliseconds,
 * giving a default DateTime when the conversion to local time fails.
 */
#include "window/SystemLocalTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>

DateTime SystemLocalTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return DateTime{};
    }
    // Taken from the same reading, so 5.250 s gives second 5 and 250 ms; the clamp below covers a
    // to_time_t that rounds up.
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count();
    // A leap second reads as the last second of its minute.
    return DateTime{local.tm_year + 1900,
                    local.tm_mon + 1,
                    local.tm_mday,
                    local.tm_hour,
                    local.tm_min,
                    std::min(local.tm_sec, 59),
                    static_cast<int>(std::clamp<long long>(milliseconds, 0, 999))};
}
