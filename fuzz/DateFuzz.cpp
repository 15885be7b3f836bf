/*
 * Feeds the input text to both DateTime parsers and holds whatever they accept to round trips
 * through formatting and shifting; text that both refuse passes.
 */
#include "FuzzSupport.h"
#include "platform/sdk/DateTime.h"

#include <cstdint>
#include <string_view>

namespace {
// A second, a day, a leap day's span and a century, each way.
constexpr std::int64_t kShifts[] = {1,           -1,           86400,      -86400,
                                    86400 * 366, -86400 * 366, 3155760000, -3155760000};

void CheckShifts(const DateTime& date) {
    for (std::int64_t shift : kShifts) {
        const DateTime moved = date.AddSeconds(shift);
        // A shift can end in an invalid date, which is skipped; only a valid one has to come back.
        if (moved.IsValid()) {
            Require(moved.AddSeconds(-shift) == date, "a shift and its opposite cancel");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto precise = DateTime::ParseWithFraction(text)) {
        Require(precise->IsValid(), "a parsed clock is a real one");
        // Compares values, not text, so an accepted spelling may differ from the written one.
        Require(DateTime::ParseWithFraction(precise->ToPreciseString()) == precise,
                "a clock reads back as it is written");
        CheckShifts(*precise);
    }
    const auto date = DateTime::Parse(text);
    if (!date) {
        return 0;
    }
    Require(date->IsValid(), "a parsed date is a real one");
    // Stricter than the check with fractions: if Parse took a date with a trailing space, ToString
    // would have to return that space too.
    Require(date->ToString() == text, "the one accepted spelling is the one written");
    Require(DateTime::Parse(date->ToString()) == date, "parse, format and parse agree");
    CheckShifts(*date);
    return 0;
}
