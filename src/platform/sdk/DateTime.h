#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A local calendar date and time to the second, with no time zone.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Exactly "YYYY-MM-DDTHH:MM:SS" naming a real day of years 1 to 9999; nothing else.
    static std::optional<DateTime> Parse(std::string_view text);
    bool IsValid() const;
    std::string ToString() const;
    // Whole seconds later (or earlier when negative), across days, months and leap years.
    DateTime AddSeconds(std::int64_t seconds) const;

    bool operator==(const DateTime&) const = default;
};
