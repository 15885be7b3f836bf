/*
 * Checks how queued key events turn into what a frame sees. Down and Up queue; BeginFrame takes
 * the queue in, and IsHeld and WasPressed then answer for that frame. Live plays a series of
 * frames for one key, while the later tests look at the order of presses, at IsDown and at the
 * names of keys.
 */
#include "platform/input/KeyInput.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
struct Frame {
    const char* fed;
    std::function<void(KeyInput&)> before;
    bool held;
    bool pressed;
};

// One key's life, frame by frame: what is fed before each frame and what the frame sees of it.
void Live(const std::vector<Frame>& frames) {
    // One KeyInput lasts through all the frames, so what a frame expects depends on what the
    // earlier ones left behind.
    KeyInput keys;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.fed);
        frame.before(keys);
        keys.BeginFrame();
        EXPECT_EQ(keys.IsHeld(Key::Enter), frame.held);
        EXPECT_EQ(keys.WasPressed(Key::Enter), frame.pressed);
    }
}

const auto kNothing = [](KeyInput&) {};
const auto kDown = [](KeyInput& k) { k.Down(Key::Enter); };
const auto kUp = [](KeyInput& k) { k.Up(Key::Enter); };

TEST(KeyInputTest, AKeyIsPressedInTheFrameItGoesDownAndHeldUntilItGoesUp) {
    Live({{"down", kDown, true, true},
          {"nothing", kNothing, true, false},
          {"up", kUp, false, false},
          {"nothing", kNothing, false, false}});
}

TEST(KeyInputTest, AQuickPressBetweenTwoFramesIsSeenAndLetGoInTheNext) {
    Live({{"down and up",
           [](KeyInput& k) {
               k.Down(Key::Enter);
               // Taken in together with its press, this lift would leave the frame with a key that
               // is pressed but not held. It waits a frame instead, so the next one sees the key
               // up with nothing new fed.
               k.Up(Key::Enter);
           },
           true, true},
          {"nothing", kNothing, false, false}});
}

TEST(KeyInputTest, DownAgainBeforeItsLiftIsTakenInStaysHeld) {
    Live({{"down, up, down",
           [](KeyInput& k) {
               k.Down(Key::Enter);
               k.Up(Key::Enter);
               // The new press outdates the lift before it, so the next frame finds the key held,
               // but not pressed anew.
               k.Down(Key::Enter);
           },
           true, true},
          {"nothing", kNothing, true, false}});
}

TEST(KeyInputTest, AKeyAlreadyDownIsNotPressedAgainAndALiftWithoutAPressIsNothing) {
    Live({{"up alone", kUp, false, false},
          {"down", kDown, true, true},
          {"down again", kDown, true, false},
          {"up", kUp, false, false}});
}

TEST(KeyInputTest, PressesComeInTheOrderTheKeysWentDown) {
    KeyInput keys;
    keys.Down(Key::Tab);
    keys.Down(Key::Enter);
    // Tab is already down, so this neither adds a second press nor moves Tab behind Enter.
    keys.Down(Key::Tab);
    keys.BeginFrame();

    EXPECT_EQ(keys.pressed(), (std::vector<Key>{Key::Tab, Key::Enter}));
}

// What a device must let go of when it goes away: held and not lifted, or going down.
TEST(KeyInputTest, IsDownCountsWhatIsQueued) {
    KeyInput keys;
    keys.Down(Key::Left);
    EXPECT_TRUE(keys.IsDown(Key::Left));
    keys.BeginFrame();
    // The last frame still has Left held, yet IsDown turns false as soon as the lift is queued.
    keys.Up(Key::Left);
    EXPECT_FALSE(keys.IsDown(Key::Left));
    keys.Down(Key::Right);
    keys.Up(Key::Right);
    keys.BeginFrame();
    EXPECT_FALSE(keys.IsDown(Key::Right)) << "its lift waits for the next frame";
    EXPECT_TRUE(keys.IsHeld(Key::Right));
}

TEST(KeyInputTest, EveryKeyHasANameThatLeadsBackToIt) {
    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Enter, Key::Tab, Key::BackTab,
                    Key::Escape}) {
        const std::string name(KeyInput::Name(key));
        EXPECT_EQ(KeyInput::Named(name), key) << name;
    }
    EXPECT_EQ(KeyInput::Name(Key::BackTab), "Shift+Tab");
    // A name that belongs to no key gives nullopt, and case counts: "left" is not taken for Left.
    EXPECT_EQ(KeyInput::Named("left"), std::nullopt);
    EXPECT_EQ(KeyInput::Named("M"), std::nullopt);
}
} // namespace
