#include "platform/backend/headless/RealTimePacer.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {
// Only a lower bound: a busy machine may take longer, never shorter.
TEST(RealTimePacer, FramesTakeAtLeastTheirLengthInAll) {
    RealTimePacer pacer;
    pacer.Wait(0.0f);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) {
        pacer.Wait(0.025f);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    EXPECT_GE(took.count(), 0.1 - 1e-3);
}
} // namespace
