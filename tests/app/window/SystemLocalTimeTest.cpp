#include "window/SystemLocalTime.h"

#include <gtest/gtest.h>

// The window game's clock must start from the device's date, not a fixed one.
TEST(SystemLocalTimeTest, IsAValidDateOfThisCentury) {
    DateTime now = SystemLocalTime();
    EXPECT_TRUE(now.IsValid());
    EXPECT_GE(now.year, 2024);
    EXPECT_NE(now, (DateTime{2026, 1, 1, 12, 0, 0}));
}
