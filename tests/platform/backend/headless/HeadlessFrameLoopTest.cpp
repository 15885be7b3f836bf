/*
 * Checks how a HeadlessFrameLoop turns seconds into whole frames and steps an Engine by them. The
 * parameterised suite asks FramesFor for counts without running a frame, while the later tests run
 * frames and read the result from the engine's clock. Each test builds its own Engine on in-memory
 * preferences, and the loop works on that engine by reference, so the engine is declared first.
 */
#include "platform/backend/headless/HeadlessFrameLoop.h"

#include "platform/engine/Engine.h"
#include "platform/storage/PrefsStore.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {
struct Span {
    double seconds;
    float frameTime;
    std::int64_t frames;
};

// The text becomes the test's name through PrintToStringParamName, so rows must print differently.
void PrintTo(const Span& r, std::ostream* out) {
    *out << RowName(r.seconds, "s_at", 1.0f / r.frameTime, "fps");
}

class HeadlessFrameLoopSpan : public ::testing::TestWithParam<Span> {};

TEST_P(HeadlessFrameLoopSpan, CoversTheTimeWithWholeFrames) {
    Engine engine(PrefsStore::InMemory());
    HeadlessFrameLoop loop(engine, GetParam().frameTime);

    EXPECT_EQ(loop.FramesFor(GetParam().seconds), GetParam().frames);
}

// A part frame counts as a whole one: 0.25 s at 0.1 s is 2.5 frames, so 3. Float error must not
// add a frame: 0.9 / 0.03f is slightly over 30 and stays 30. The last row's quotient is too large
// for 64 bits, and the count stops at 9000000000000000000.
INSTANTIATE_TEST_SUITE_P(Times, HeadlessFrameLoopSpan,
                         ::testing::Values(Span{1.0, 1.0f / 60, 60}, Span{0.1, 1.0f / 60, 6},
                                           Span{0.5, 1.0f / 60, 30}, Span{0.3, 0.1f, 3},
                                           Span{0.7, 0.1f, 7}, Span{0.9, 0.03f, 30},
                                           Span{0.0, 1.0f / 60, 0}, Span{0.001, 1.0f / 60, 1},
                                           Span{0.0167, 1.0f / 60, 2}, Span{0.25, 0.1f, 3},
                                           Span{86400.0, 1.0f / 60, 5184000},
                                           Span{86400.0, 0.03f, 2880000}, Span{3600.0, 0.1f, 36000},
                                           Span{1.0, 1e-4f, 10000},
                                           Span{86400.0, 1.4e-45f, 9000000000000000000}),
                         ::testing::PrintToStringParamName());

TEST(HeadlessFrameLoop, RunsFramesOfTheCurrentLength) {
    Engine engine(PrefsStore::InMemory());
    HeadlessFrameLoop loop(engine, 0.25f);

    loop.RunFor(1.0);
    loop.SetFrameTime(0.5f);
    loop.RunFrames(2);

    // Four frames of 0.25 s, then two of 0.5 s: 6 frames and 2.0 s.
    EXPECT_EQ(engine.clock().frameCount(), 6u);
    EXPECT_DOUBLE_EQ(engine.clock().time(), 2.0);
    EXPECT_FLOAT_EQ(engine.clock().deltaTime(), 0.5f);
}

TEST(HeadlessFrameLoop, RefusesAFrameOfNoTime) {
    Engine engine(PrefsStore::InMemory());
    HeadlessFrameLoop loop(engine, 0.1f);

    EXPECT_THROW(loop.SetFrameTime(0.0f), std::invalid_argument);
    EXPECT_THROW(loop.SetFrameTime(-0.1f), std::invalid_argument);
    // A refused length leaves the earlier one in force.
    EXPECT_FLOAT_EQ(loop.frameTime(), 0.1f);
}
} // namespace
