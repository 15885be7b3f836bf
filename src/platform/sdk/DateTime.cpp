/*
 * Converts between fixed-layout text and calendar fields, and moves a date by seconds with the
 * calendar of std::chrono. Parse checks the separators, reads each field through Digits and
 * returns only what IsValid accepts. AddSeconds turns the date into one count of seconds since
 * 1970-01-01, adds to it and splits it again, so it needs a valid date to start from.
 */
#include "platform/sdk/DateTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;

std::optional<int> Digits(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    const char* first = text.data() + from;
    auto [end, ec] = std::from_chars(first, first + count, value);
    // from_chars stops at the first character that is no digit, so "1a" ends one short and is
    // refused. It would take a leading minus, as in "-5", hence the sign check.
    if (ec != std::errc() || end != first + count || *first == '-' || *first == '+') {
        return std::nullopt;
    }
    return value;
}

std::chrono::year_month_day DateOf(const DateTime& t) {
    return std::chrono::year_month_day{std::chrono::year{t.year},
                                       std::chrono::month{static_cast<unsigned>(t.month)},
                                       std::chrono::day{static_cast<unsigned>(t.day)}};
}

// C++ division rounds toward zero, so -1 / 86400 is 0; the correction makes it -1, the day before.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}
} // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // The length is tested first, which keeps the indexing here and the reads in Digits inside the
    // text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    auto year = Digits(text, 0, 4);
    auto month = Digits(text, 5, 2);
    auto day = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2);
    auto minute = Digits(text, 14, 2);
    auto second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    DateTime result{*year, *month, *day, *hour, *minute, *second};
    if (!result.IsValid()) {
        return std::nullopt;
    }
    return result;
}

bool DateTime::IsValid() const {
    // The ranges come before DateOf because chrono's month and day are only specified up to 255.
    // ok() then refuses days such as February 30.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
           DateOf(*this).ok() && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59;
}

std::string DateTime::ToString() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return buffer;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    const std::int64_t days = std::chrono::sys_days{DateOf(*this)}.time_since_epoch().count();
    const std::int64_t total = days * kSecondsPerDay + hour * 3600 + minute * 60 + second + seconds;
    const std::int64_t newDays = FloorDiv(total, kSecondsPerDay);
    // Never negative, thanks to FloorDiv: one second before 1970-01-01T00:00:00 gives total -1,
    // newDays -1 and inDay 86399, which is 1969-12-31T23:59:59.
    const std::int64_t inDay = total - newDays * kSecondsPerDay;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{newDays}}};
    return DateTime{static_cast<int>(date.year()),
                    static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())),
                    static_cast<int>(inDay / 3600),
                    static_cast<int>(inDay / 60 % 60),
                    static_cast<int>(inDay % 60)};
}
