/*
 * Checks that a clock started at a given moment advances with the game seconds its callback
 * returns, rounded to the millisecond, and that setting it starts a new count from the game time
 * of that moment.
 */
#include "platform/sdk/DesktopLocalClock.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {
class DesktopLocalClockTest : public ::testing::Test {
protected:
    // Declared ahead of the clock, so it is already initialised whenever the callback reads it.
    double gameSeconds_ = 5.0;
    DesktopLocalClock clock_{*DateTime::Parse("2026-01-01T12:00:00"),
                             [this] { return gameSeconds_; }};
};

TEST_F(DesktopLocalClockTest, StartsAtTheGivenTimeWhateverTheGameTime) {
    EXPECT_EQ(clock_.Now().ToString(), "2026-01-01T12:00:00");
}

struct Elapsed {
    double gameSeconds;
    std::string now;
};

void PrintTo(const Elapsed& r, std::ostream* out) {
    *out << RowName(r.gameSeconds, "s");
}

class DesktopLocalClockRuns : public DesktopLocalClockTest,
                              public ::testing::WithParamInterface<Elapsed> {};

TEST_P(DesktopLocalClockRuns, ToTheMillisecondOfGameTime) {
    gameSeconds_ = GetParam().gameSeconds;

    EXPECT_EQ(clock_.Now().ToPreciseString(), GetParam().now);
}

// The clock starts at 5.0, so 5.0004 is 0.4 ms on and rounds to none, while 5.0006 is 0.6 ms on
// and rounds up to .001.
INSTANTIATE_TEST_SUITE_P(Times, DesktopLocalClockRuns,
                         ::testing::Values(Elapsed{5.0004, "2026-01-01T12:00:00"},
                                           Elapsed{5.0006, "2026-01-01T12:00:00.001"},
                                           Elapsed{5.999, "2026-01-01T12:00:00.999"},
                                           Elapsed{6.0, "2026-01-01T12:00:01"},
                                           Elapsed{65.5, "2026-01-01T12:01:00.500"},
                                           Elapsed{5.0 + 86400 * 31, "2026-02-01T12:00:00"}),
                         ::testing::PrintToStringParamName());

TEST_F(DesktopLocalClockTest, SettingItMovesItAndItRunsOnFromThere) {
    gameSeconds_ = 100.0;
    clock_.Set(*DateTime::Parse("2027-06-15T23:59:58"));
    EXPECT_EQ(clock_.Now().ToString(), "2027-06-15T23:59:58");

    // 2.5 seconds past 23:59:58 is half a second into the next day, and ToString drops the
    // fraction.
    gameSeconds_ = 102.5;
    EXPECT_EQ(clock_.Now().ToString(), "2027-06-16T00:00:00");

    clock_.Set(*DateTime::ParseWithFraction("2027-06-15T23:59:59.750"));
    gameSeconds_ = 102.75;
    EXPECT_EQ(clock_.Now().ToPreciseString(), "2027-06-16T00:00:00");
}
} // namespace
