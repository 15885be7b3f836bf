/*
 * Feeds hand-made SDL events to an SdlInputMapper and reads the touches from a TouchInput. Handle
 * passes on what an event means and returns whether it took the event; the touches change when
 * BeginFrame starts the next frame. So each test handles events, calls Frame and then looks.
 * Positions come out in pixels from the bottom left, whereas SDL counts from the top left, in
 * points for the mouse and in fractions of the window for fingers.
 */
#include "platform/backend/sdl/SdlInputMapper.h"

#include <gtest/gtest.h>

namespace {
// A 270 x 480 point window drawn at twice the density: 540 x 960 pixels.
class SdlInputMapperTest : public ::testing::Test {
protected:
    SdlInputMapperTest() { mapper.SetGeometry({270, 480}, {540, 960}); }

    // SDL_Event is a union, so the type decides whether the motion or the button part is filled
    // in. Buttons are the left one unless a test changes it afterwards.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }

    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    void Frame() { input.BeginFrame(); }

    TouchInput input;
    SdlInputMapper mapper{input};
};

TEST_F(SdlInputMapperTest, MouseDragIsOneTouchThroughItsPhasesInPixelsFromBottomLeft) {
    mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 40));
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // Twice 100 is 200 across, and 960 - 2 * 40 is 880 up from the bottom.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(200, 880));

    mapper.Handle(Mouse(SDL_MOUSEMOTION, 110, 40));
    mapper.Handle(Mouse(SDL_MOUSEMOTION, 125, 35));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // Both moves fall in one frame and are summed: 25 points right and 5 up, doubled to pixels.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(50, 10));

    // A frame without events turns a held touch stationary and clears its delta.
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));

    mapper.Handle(Mouse(SDL_MOUSEBUTTONUP, 125, 35));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one frame and then dropped.
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputMapperTest, MouseMovingWithoutTheButtonTouchesNothing) {
    // The event is taken even though it makes no touch.
    EXPECT_TRUE(mapper.Handle(Mouse(SDL_MOUSEMOTION, 10, 10)));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputMapperTest, MouseEventsMadeUpFromTouchesAreIgnored) {
    EXPECT_TRUE(mapper.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)));
    // SDL also reports a finger as a mouse with this id. Taking both would count one finger twice,
    // so these events are refused.
    EXPECT_FALSE(mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(mapper.Handle(Mouse(SDL_MOUSEMOTION, 140, 240, SDL_TOUCH_MOUSEID)));
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(270, 480));
}

TEST_F(SdlInputMapperTest, TwoFingersAreTwoTouchesInTheOrderTheyWentDown) {
    mapper.Handle(Finger(SDL_FINGERDOWN, 11, 0.25f, 0.75f));
    mapper.Handle(Finger(SDL_FINGERDOWN, 22, 0.75f, 0.25f));
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    // 0.25 * 540 is 135, and 0.75 down from the top leaves 0.25 * 960 = 240 from the bottom.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(135, 240));
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(405, 720));

    mapper.Handle(Finger(SDL_FINGERMOTION, 22, 0.80f, 0.25f));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
    // 0.05 of 540 pixels is 27; the fractions are not exact in float, hence the tolerance.
    EXPECT_NEAR(input.GetTouch(1).deltaPosition.x, 27.0f, 1e-3f);

    mapper.Handle(Finger(SDL_FINGERUP, 11, 0.25f, 0.75f));
    Frame();
    // The first frame reports finger 11 as ended and the second drops it, so finger 22 moves up to
    // index 0.
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_NEAR(input.GetTouch(0).position.x, 432.0f, 1e-3f);
}

TEST_F(SdlInputMapperTest, FingerHeldStillStaysStationaryFrameAfterFrame) {
    mapper.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    // Uses up the Began phase, so the loop sees just the held frames.
    Frame();
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        ASSERT_EQ(input.touchCount(), 1);
        EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
        EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));
    }
}

TEST_F(SdlInputMapperTest, QuickTapWithinOneFrameIsStillSeen) {
    mapper.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    mapper.Handle(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    // The same finger id goes down again within the frame and must become a second touch, not
    // revive the first.
    mapper.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    // The release came in the same frame as the press, so it is held back one frame and the tap
    // shows both Began and Ended.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
}

TEST_F(SdlInputMapperTest, LosingFocusCancelsEveryTouch) {
    mapper.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    Frame();
    mapper.CancelAll();
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);
    // The releases arrive after their touches were cancelled and must not bring them back or end
    // them twice.
    mapper.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
    mapper.Handle(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputMapperTest, OtherEventsAndButtonsAreLeftAlone) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(mapper.Handle(key));
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(mapper.Handle(right));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}
} // namespace
