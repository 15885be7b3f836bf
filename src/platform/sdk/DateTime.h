#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A local calendar date and time to the millisecond, with no time zone.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    // Exactly "YYYY-MM-DDTHH:MM:SS" naming a real day of years 1 to 9999; nothing else.
    static std::optional<DateTime> Parse(std::string_view text);
    // The same, or followed by a fraction of a second to the millisecond: ".5", ".25", ".125".
    static std::optional<DateTime> ParseWithFraction(std::string_view text);
    bool IsValid() const;
    // "YYYY-MM-DDTHH:MM:SS", the milliseconds left off, as the game stores a date.
    std::string ToString() const;
    // ToString, followed by ".mmm" unless the milliseconds are 0.
    std::string ToPreciseString() const;
    // Whole seconds later (or earlier when negative), across days, months and leap years.
    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime AddMilliseconds(std::int64_t milliseconds) const;
    // How much later than `earlier` this is, in milliseconds; negative when it is earlier.
    std::int64_t MillisecondsSince(const DateTime& earlier) const;

    bool operator==(const DateTime&) const = default;
};
