/*
 * These tests check that the static local time call follows the running engine's device, and
 * throws when an engine has none.
 */
#include "platform/sdk/LocalTime.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/storage/PrefsStore.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {
TEST(LocalTimeTest, ReadsTheRunningEnginesClockAsGameTimePasses) {
    Engine engine(nullptr);
    DesktopDeviceOptions options;
    options.localClockStart = *DateTime::Parse("2026-05-06T07:08:09");
    DesktopDevice device(engine, options);
    // 61.5 seconds count as 61, taking 07:08:09 to 07:09:10.
    engine.Step(61.5f);

    EXPECT_EQ(LocalTime::Now().ToString(), "2026-05-06T07:09:10");
}

TEST(LocalTimeTest, WithoutServicesSaysSoInsteadOfInventingATime) {
    Engine engine(nullptr);

    EXPECT_THROW(LocalTime::Now(), std::logic_error);
}
} // namespace
