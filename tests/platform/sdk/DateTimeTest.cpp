/*
 * Checks date-time parsing, writing and arithmetic by comparing text with text. Parse takes one
 * fixed form in whole seconds, while ParseWithFraction also takes up to three decimals, which
 * ToPreciseString writes back. The shift tests parse a start, add a signed amount and compare the
 * written result, so they rely on the parsing tested before them.
 */
#include "platform/sdk/DateTime.h"

#include "support/RowName.h"

#include <gtest/gtest.h>
#include <string>

namespace {
class DateTimeValid : public ::testing::TestWithParam<std::string> {};

// Comparing the text that comes back proves that each field was read and padded correctly, without
// looking at the fields one by one.
TEST_P(DateTimeValid, ParsesAndWritesBackTheSameText) {
    auto parsed = DateTime::Parse(GetParam());

    // Stops the test here on a refusal, since the lines below look inside the optional.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(parsed->IsValid());
    EXPECT_EQ(parsed->ToString(), GetParam());
}

// 2000 is a leap year because it divides by 400, and 2024 because it divides by 4. Years 0001 and
// 9999 are the ends that four digits allow above zero, and 0042 shows that leading zeros are
// written back.
INSTANTIATE_TEST_SUITE_P(RealDates, DateTimeValid,
                         ::testing::Values("2026-01-01T12:00:00", "2024-02-29T23:59:59",
                                           "2000-02-29T00:00:00", "0001-01-01T00:00:00",
                                           "9999-12-31T23:59:59", "0042-07-04T05:06:07",
                                           "2026-04-30T08:00:00"),
                         [](const auto& row) {
                             const auto& p = row.param;
                             return RowName(p);
                         });

class DateTimeInvalid : public ::testing::TestWithParam<std::string> {};

TEST_P(DateTimeInvalid, IsRefused) {
    EXPECT_FALSE(DateTime::Parse(GetParam()).has_value());
}

// 1900 divides by 100 but not by 400, so it has no 29 February. Hour 24 and second 60 are refused,
// as are a missing leading zero, a zone letter and a lower case t. The rows with a sign have the
// right length, so checking the length alone would not catch them.
INSTANTIATE_TEST_SUITE_P(
    NotRealOrNotThatForm, DateTimeInvalid,
    ::testing::Values("2023-02-29T00:00:00", "1900-02-29T00:00:00", "2026-04-31T00:00:00",
                      "2026-13-01T00:00:00", "2026-00-10T00:00:00", "2026-01-00T00:00:00",
                      "0000-01-01T00:00:00", "2026-01-01T24:00:00", "2026-01-01T12:60:00",
                      "2026-01-01T12:00:60", "2026-01-01 12:00:00", "2026-1-01T12:00:00",
                      "2026-01-01T12:00:00Z", "2026-01-01T12:00", "", "2026-01-01T12:00:0x",
                      "2026-01-01T-1:00:00", "+026-01-01T12:00:00", "2026-01-01t12:00:00"),
    [](const auto& row) {
        const auto& p = row.param;
        return RowName(p);
    });

struct Shift {
    std::string from;
    std::int64_t seconds;
    std::string to;
};

// Start and amount together name the row, because several rows share the same start.
void PrintTo(const Shift& r, std::ostream* out) {
    *out << RowName(r.from, "by", r.seconds);
}

class DateTimeShift : public ::testing::TestWithParam<Shift> {};

TEST_P(DateTimeShift, CrossesDaysMonthsAndLeapYears) {
    // The parse result is used unchecked, so each row's start must be a valid date.
    EXPECT_EQ(DateTime::Parse(GetParam().from)->AddSeconds(GetParam().seconds).ToString(),
              GetParam().to);
}

// 3661 seconds are one hour, one minute and one second, so 12:00:00 becomes 13:01:01. Adding 365
// days to 1 January 2026 reaches the next new year, but from 2028, a leap year of 366 days, it
// stops at 31 December.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DateTimeShift,
    ::testing::Values(Shift{"2026-01-01T12:00:00", 0, "2026-01-01T12:00:00"},
                      Shift{"2026-01-01T12:00:00", 86400, "2026-01-02T12:00:00"},
                      Shift{"2026-01-01T12:00:00", 3661, "2026-01-01T13:01:01"},
                      Shift{"2024-02-28T23:59:59", 1, "2024-02-29T00:00:00"},
                      Shift{"2023-02-28T23:59:59", 1, "2023-03-01T00:00:00"},
                      Shift{"2026-12-31T23:59:59", 1, "2027-01-01T00:00:00"},
                      Shift{"2026-01-01T00:00:00", -1, "2025-12-31T23:59:59"},
                      Shift{"2024-03-01T00:30:00", -3600, "2024-02-29T23:30:00"},
                      Shift{"2026-01-01T00:00:00", 365LL * 86400, "2027-01-01T00:00:00"},
                      Shift{"2028-01-01T00:00:00", 365LL * 86400, "2028-12-31T00:00:00"}),
    ::testing::PrintToStringParamName());
} // namespace

namespace {
struct Fraction {
    std::string text;
    // As ToPreciseString writes it back; empty when refused.
    std::string written;
};

void PrintTo(const Fraction& r, std::ostream* out) {
    *out << RowName(r.text);
}

class DateTimeFraction : public ::testing::TestWithParam<Fraction> {};

TEST_P(DateTimeFraction, IsReadToTheMillisecondAndWrittenWithThreeDigits) {
    const auto parsed = DateTime::ParseWithFraction(GetParam().text);

    // An empty expected text marks a row that must be refused, and there is nothing further to
    // compare.
    if (GetParam().written.empty()) {
        EXPECT_FALSE(parsed.has_value());
        return;
    }
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->ToPreciseString(), GetParam().written);
    // The first 19 characters are the date and time up to the seconds. ToString thus cuts the
    // fraction off without rounding: 12:00:00.999 is still written as 12:00:00.
    EXPECT_EQ(parsed->ToString(), GetParam().written.substr(0, 19));
    // Reading the written text again must give an equal value, so no milliseconds are lost on the
    // way.
    EXPECT_EQ(DateTime::ParseWithFraction(parsed->ToPreciseString()), parsed);
}

// Digits count by place, so .5 is 500 milliseconds and .007 is 7. A fraction of .000 is accepted
// but not written back. A bare point, a fourth digit, a comma or a sign is refused, and so is a
// one-digit second before the point.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateTimeFraction,
    ::testing::Values(Fraction{"2026-01-01T12:00:00", "2026-01-01T12:00:00"},
                      Fraction{"2026-01-01T12:00:00.5", "2026-01-01T12:00:00.500"},
                      Fraction{"2026-01-01T12:00:00.25", "2026-01-01T12:00:00.250"},
                      Fraction{"2026-01-01T12:00:00.007", "2026-01-01T12:00:00.007"},
                      Fraction{"2026-01-01T12:00:00.999", "2026-01-01T12:00:00.999"},
                      Fraction{"2026-01-01T12:00:00.000", "2026-01-01T12:00:00"},
                      Fraction{"2026-01-01T12:00:00.", ""},
                      Fraction{"2026-01-01T12:00:00.1234", ""},
                      Fraction{"2026-01-01T12:00:00,5", ""}, Fraction{"2026-01-01T12:00:00.-5", ""},
                      Fraction{"2026-01-01T12:00:00.+5", ""},
                      Fraction{"2026-01-01T12:00:00.5Z", ""}, Fraction{"2026-02-30T12:00:00.5", ""},
                      Fraction{"2026-01-01T12:00:0.5", ""}),
    [](const auto& row) { return "Row" + std::to_string(row.index); });

// ParseWithFraction accepts this same text, so the two readers must stay separate.
TEST(DateTime, StoredDatesTakeNoFraction) {
    EXPECT_FALSE(DateTime::Parse("2026-01-01T12:00:00.5").has_value());
}

struct MillisecondShift {
    std::string from;
    std::int64_t milliseconds;
    std::string to;
};

void PrintTo(const MillisecondShift& r, std::ostream* out) {
    *out << RowName(r.from, "by", r.milliseconds);
}

class DateTimeMillisecondShift : public ::testing::TestWithParam<MillisecondShift> {};

// Besides the written result, the distance is measured in both directions, which must give the
// amount added and its negative.
TEST_P(DateTimeMillisecondShift, CrossesSecondsAndDaysAndMeasuresBack) {
    const DateTime from = *DateTime::ParseWithFraction(GetParam().from);
    const DateTime to = from.AddMilliseconds(GetParam().milliseconds);

    EXPECT_EQ(to.ToPreciseString(), GetParam().to);
    EXPECT_EQ(to.MillisecondsSince(from), GetParam().milliseconds);
    EXPECT_EQ(from.MillisecondsSince(to), -GetParam().milliseconds);
}

// 40250 milliseconds are 40.25 seconds, so 23:59:59.500 passes midnight to 00:00:39.750, on 29
// February because 2024 is a leap year. Where the sum is a whole second, as with .999 plus 1, no
// fraction is written.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DateTimeMillisecondShift,
    ::testing::Values(MillisecondShift{"2026-01-01T12:00:00", 1, "2026-01-01T12:00:00.001"},
                      MillisecondShift{"2026-01-01T12:00:00.999", 1, "2026-01-01T12:00:01"},
                      MillisecondShift{"2026-01-01T00:00:00", -1, "2025-12-31T23:59:59.999"},
                      MillisecondShift{"2024-02-28T23:59:59.500", 40250, "2024-02-29T00:00:39.750"},
                      MillisecondShift{"2026-03-04T23:59:50", 40000, "2026-03-05T00:00:30"},
                      MillisecondShift{"2026-01-01T12:00:00.123", 86400000LL * 365,
                                       "2027-01-01T12:00:00.123"}),
    ::testing::PrintToStringParamName());
} // namespace
