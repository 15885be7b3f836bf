#include "platform/sdk/LocalTime.h"

#include "platform/sdk/DesktopLocalClock.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {
class LocalTimeTest : public ::testing::Test {
protected:
    void TearDown() override { LocalTime::Install(nullptr); }

    double gameSeconds_ = 0.0;
    DesktopLocalClock clock_{*DateTime::Parse("2026-05-06T07:08:09"),
                             [this] { return gameSeconds_; }};
};

TEST_F(LocalTimeTest, ReadsTheInstalledClockAsItRuns) {
    LocalTime::Install(&clock_);
    gameSeconds_ = 61.5;

    EXPECT_EQ(LocalTime::Now().ToString(), "2026-05-06T07:09:10");
}

TEST_F(LocalTimeTest, WithoutAClockSaysSoInsteadOfInventingATime) {
    LocalTime::Install(&clock_);
    LocalTime::Install(nullptr);

    EXPECT_THROW(LocalTime::Now(), std::logic_error);
}
} // namespace
