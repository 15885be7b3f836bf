/*
 * Feeds finger events into the touch input and checks what each frame then sees. Events are
 * gathered between frames, and BeginFrame turns them into a list of touches with a phase, a
 * position and the movement since the last frame. The tests therefore follow one pattern: feed
 * events, begin a frame, look. The last test goes through a whole engine and the static Input,
 * which reads the same touches.
 */
#include "platform/input/TouchInput.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/storage/PrefsStore.h"

#include <functional>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {
struct Seen {
    int count;
    TouchPhase phase; // of index 0, when count > 0
    glm::vec2 position;
    glm::vec2 delta;
};

struct PhaseCase {
    const char* name;
    // Feeds the events that arrive between the previous frame and this one.
    std::function<void(TouchInput&)> before;
    Seen expected;
};

// One finger's life, frame by frame: what is fed before each frame and what the frame sees.
class TouchInputLifeTest : public ::testing::Test {
protected:
    TouchInput input;
};

// The rows share one input, and each starts where the one before it ended, so their order matters
// and a row can't be moved or removed alone.
TEST_F(TouchInputLifeTest, AFingerGoesBeganStationaryMovedEndedThenGone) {
    std::vector<PhaseCase> frames = {
        {"down",
         [](TouchInput& in) {
             in.Down(0, {100, 200});
         },
         {1, TouchPhase::Began, {100, 200}, {0, 0}}},
        {"held", [](TouchInput&) {}, {1, TouchPhase::Stationary, {100, 200}, {0, 0}}},
        {"moved",
         [](TouchInput& in) {
             in.MoveBy(0, {5, -3});
         },
         {1, TouchPhase::Moved, {105, 197}, {5, -3}}},
        {"two moves in a frame",
         [](TouchInput& in) {
             in.MoveBy(0, {1, 1});
             // The delta covers the whole frame, not the last event. From (105, 197) the first
             // move leads to (106, 198) and this one to (110, 190), which gives (5, -7).
             in.MoveTo(0, {110, 190});
         },
         {1, TouchPhase::Moved, {110, 190}, {5, -7}}},
        {"moved by nothing",
         [](TouchInput& in) {
             // An event without movement does not make the finger Moved.
             in.MoveBy(0, {0, 0});
         },
         {1, TouchPhase::Stationary, {110, 190}, {0, 0}}},
        {"up", [](TouchInput& in) { in.Up(0); }, {1, TouchPhase::Ended, {110, 190}, {0, 0}}},
        {"gone", [](TouchInput&) {}, {0, TouchPhase::Began, {}, {}}},
        {"events of a lifted finger",
         [](TouchInput& in) {
             // The finger is no longer tracked, so the move is ignored and does not bring it back.
             in.MoveBy(0, {3, 3});
         },
         {0, TouchPhase::Began, {}, {}}},
    };
    for (const PhaseCase& frame : frames) {
        frame.before(input);
        input.BeginFrame();
        // Stops the test on a wrong count, since GetTouch below would have no touch to give.
        ASSERT_EQ(input.touchCount(), frame.expected.count) << frame.name;
        if (frame.expected.count > 0) {
            const Touch& touch = input.GetTouch(0);
            EXPECT_EQ(touch.fingerId, 0) << frame.name;
            EXPECT_EQ(touch.phase, frame.expected.phase) << frame.name;
            EXPECT_EQ(touch.position, frame.expected.position) << frame.name;
            EXPECT_EQ(touch.deltaPosition, frame.expected.delta) << frame.name;
        }
    }
}

TEST_F(TouchInputLifeTest, AMoveInTheFrameOfTheDownKeepsItBeganWithItsDelta) {
    input.Down(0, {10, 10});
    // Began wins over Moved, so the start of a touch is not lost. The position already includes
    // the move, 10 + 4 = 14, and the delta still tells of it.
    input.MoveBy(0, {4, 0});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(14, 10));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(4, 0));
}

TEST_F(TouchInputLifeTest, ACanceledFingerIsSeenOnceAsCanceled) {
    input.Down(3, {1, 1});
    input.BeginFrame();
    input.Cancel(3);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    // The touch stays in the list for this one frame to report its end, but the finger no longer
    // counts as down.
    EXPECT_FALSE(input.IsDown(3));
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

// An index is a place in the order of going down, not a finger. The lifted finger keeps index 0
// for its Ended frame, and only in the next does finger 1 move up from index 1. Code that follows
// a finger must compare fingerId.
TEST_F(TouchInputLifeTest, IndexZeroIsTheFirstFingerDownAndTheSecondTakesItsPlace) {
    input.Down(0, {10, 10});
    input.BeginFrame();
    input.Down(1, {500, 500});
    // Belongs to the frame of the down, so the finger is Began at 500 + 8 = 508.
    input.MoveBy(1, {0, 8});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(500, 508));
    input.Up(0);
    input.MoveBy(1, {2, 0});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_TRUE(input.IsDown(1));
    EXPECT_FALSE(input.IsDown(0));
}

TEST_F(TouchInputLifeTest, AQuickTapBetweenTwoFramesIsSeenAsBeganThenEnded) {
    input.Down(0, {10, 10});
    // The lift is held back for one frame. Reported together, either the Began or the Ended would
    // be lost to code that looks once a frame.
    input.Up(0);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(TouchInputLifeTest, ASecondDownOfAHeldFingerChangesNothing) {
    input.Down(0, {10, 10});
    input.BeginFrame();
    // Neither moves the finger to (90, 90) nor starts a new touch. It must be lifted first.
    input.Down(0, {90, 90});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 10));
}

TEST(InputTest, TheFacadeSeesTheEnginesTouchesOnceAFrameHasBegun) {
    Engine engine(PrefsStore::InMemory());
    engine.input().Down(0, {540, 960});
    // The event is in the engine's input but no frame has begun, so the facade shows nothing yet.
    EXPECT_EQ(Input::touchCount(), 0);
    engine.Step(1.0f / 60.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(540, 960));
    // One touch means index 0 is the last valid one.
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}
} // namespace
