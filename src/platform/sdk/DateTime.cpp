/*
 * Reads and writes date-times as fixed-layout text and shifts them by a span of time. Parsing goes
 * by fixed column positions and then asks IsValid whether the numbers name a real date. Arithmetic
 * takes another road: the fields become one count of milliseconds from 1970, the sum or difference
 * is taken there, and AddMilliseconds splits the count back into fields, so carries over days,
 * months and leap years come from std::chrono.
 */
#include "platform/sdk/DateTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace {
constexpr std::int64_t kMillisecondsPerDay = 86400000;
constexpr std::size_t kWholeSeconds = 19;

std::optional<int> Digits(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    const char* first = text.data() + from;
    auto [end, ec] = std::from_chars(first, first + count, value);
    // from_chars stops at the first non-digit without an error, so "1x" is caught only by
    // comparing end. It also takes a minus sign, which would let "-5" pass as a two-digit field.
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

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Plain division rounds toward zero; this rounds down. For -1 over 86400000 the quotient is 0
    // with a remainder, so the result is -1, the day before the epoch.
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Milliseconds since 1970-01-01T00:00:00 (negative before it).
std::int64_t EpochMilliseconds(const DateTime& t) {
    const std::int64_t days = std::chrono::sys_days{DateOf(t)}.time_since_epoch().count();
    return days * kMillisecondsPerDay + ((t.hour * 60 + t.minute) * 60 + t.second) * 1000LL +
           t.millisecond;
}
} // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // The length is tested first, which keeps every fixed index below inside the text.
    if (text.size() != kWholeSeconds || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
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

std::optional<DateTime> DateTime::ParseWithFraction(std::string_view text) {
    std::optional<DateTime> result = Parse(text.substr(0, kWholeSeconds));
    if (!result || text.size() == kWholeSeconds) {
        return result;
    }
    const std::string_view fraction = text.substr(kWholeSeconds);
    if (fraction.size() < 2 || fraction.size() > 4 || fraction[0] != '.') {
        return std::nullopt;
    }
    const auto digits = Digits(fraction, 1, fraction.size() - 1);
    if (!digits) {
        return std::nullopt;
    }
    // Indexed by the number of digits less one: ".5" gives 5 * 100 = 500, ".25" gives 25 * 10 =
    // 250, ".125" stays 125.
    constexpr int kScale[] = {100, 10, 1};
    result->millisecond = *digits * kScale[fraction.size() - 2];
    return result;
}

bool DateTime::IsValid() const {
    // The ranges come before DateOf, whose casts to unsigned and narrow chrono types need a small
    // positive month and day. ok() then turns down days the month lacks, such as 30 February.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
           DateOf(*this).ok() && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

std::string DateTime::ToString() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return buffer;
}

std::string DateTime::ToPreciseString() const {
    if (millisecond == 0) {
        return ToString();
    }
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, ".%03d", millisecond);
    return ToString() + buffer;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    return AddMilliseconds(seconds * 1000);
}

DateTime DateTime::AddMilliseconds(std::int64_t milliseconds) const {
    const std::int64_t total = EpochMilliseconds(*this) + milliseconds;
    const std::int64_t days = FloorDiv(total, kMillisecondsPerDay);
    // Never negative, as days was rounded down: a total of -1 leaves 86399999, which is
    // 23:59:59.999 on 1969-12-31.
    const std::int64_t inDay = total - days * kMillisecondsPerDay;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    return DateTime{static_cast<int>(date.year()),
                    static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())),
                    static_cast<int>(inDay / 3600000),
                    static_cast<int>(inDay / 60000 % 60),
                    static_cast<int>(inDay / 1000 % 60),
                    static_cast<int>(inDay % 1000)};
}

std::int64_t DateTime::MillisecondsSince(const DateTime& earlier) const {
    return EpochMilliseconds(*this) - EpochMilliseconds(earlier);
}
