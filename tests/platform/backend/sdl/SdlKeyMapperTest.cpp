/*
 * Feeds hand-built SDL events to the mapper and compares the key events it queues in KeyInput.
 * Keyboard, controller buttons and the left stick all end in the same few keys, so one key can be
 * held from several sources at once: it goes down with the first and up with the last. The mapper
 * keeps what is held between calls, so the steps within a test build on each other.
 */
#include "platform/backend/sdl/SdlKeyMapper.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using Event = KeyInput::RawEvent;
using Events = std::vector<Event>;
constexpr auto kDown = KeyInput::Kind::Down;
constexpr auto kUp = KeyInput::Kind::Up;

// The event starts zeroed, so fields not set here read as 0. The modifiers matter for a press; a
// release may come with others than its press had.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button, SDL_JoystickID which = 0) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    e.cbutton.which = which;
    return e;
}

SDL_Event Stick(Sint16 value, Uint8 axis = SDL_CONTROLLER_AXIS_LEFTX) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

class SdlKeyMapperTest : public ::testing::Test {
protected:
    // Handles the events in order and returns what they queued. The queue is copied before
    // BeginFrame empties it, so a later call returns just what is new since this one, including
    // events queued in between by other calls on the mapper.
    Events Fed(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events) {
            mapper.Handle(event);
        }
        Events queued = keys.queued();
        keys.BeginFrame();
        return queued;
    }

    // Declared before mapper, which is built from it.
    KeyInput keys;
    SdlKeyMapper mapper{keys};
};

struct KeyCase {
    const char* name;
    SDL_Scancode code;
    Uint16 mod;
    Key key;
};

TEST_F(SdlKeyMapperTest, KeysAreReadByWhereTheySit) {
    const KeyCase cases[] = {
        {"left arrow", SDL_SCANCODE_LEFT, KMOD_NONE, Key::Left},
        {"A", SDL_SCANCODE_A, KMOD_NONE, Key::Left},
        {"right arrow", SDL_SCANCODE_RIGHT, KMOD_NONE, Key::Right},
        {"D", SDL_SCANCODE_D, KMOD_NONE, Key::Right},
        {"up arrow", SDL_SCANCODE_UP, KMOD_NONE, Key::Up},
        {"down arrow", SDL_SCANCODE_DOWN, KMOD_NONE, Key::Down},
        {"space", SDL_SCANCODE_SPACE, KMOD_NONE, Key::Enter},
        {"return", SDL_SCANCODE_RETURN, KMOD_NONE, Key::Enter},
        {"keypad enter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, Key::Enter},
        {"tab", SDL_SCANCODE_TAB, KMOD_NONE, Key::Tab},
        {"shift tab", SDL_SCANCODE_TAB, KMOD_LSHIFT, Key::BackTab},
        {"escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, Key::Escape},
    };
    // Each row releases its key before the next begins. Otherwise Left, still held by the arrow,
    // would swallow the press of A.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fed({KeyEvent(SDL_KEYDOWN, c.code, c.mod)}), (Events{{kDown, c.key}}));
        // The release carries no modifier, even in the Shift+Tab row, and must still name the key
        // that went down.
        EXPECT_EQ(Fed({KeyEvent(SDL_KEYUP, c.code)}), (Events{{kUp, c.key}}));
    }
    EXPECT_FALSE(mapper.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_M)));
    EXPECT_EQ(Fed({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W)}), Events{});
}

TEST_F(SdlKeyMapperTest, RepeatsAreNoPressesAndAKeyHeldTwiceGoesUpWithTheLastHand) {
    // The arrow presses Left, its repeat adds nothing, and A becomes a second source of a key
    // already down. Then the arrow goes up while A holds on and the D-pad joins in. Left goes up
    // once, when A and the D-pad have both let go.
    EXPECT_EQ(Fed({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT),
                   KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT, KMOD_NONE, 1),
                   KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A)}),
              (Events{{kDown, Key::Left}}));
    EXPECT_EQ(Fed({KeyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT),
                   Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT)}),
              Events{});
    EXPECT_EQ(Fed({KeyEvent(SDL_KEYUP, SDL_SCANCODE_A),
                   Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT)}),
              (Events{{kUp, Key::Left}}));
}

// Shift let go first: Tab still goes up as the Shift+Tab it went down as.
TEST_F(SdlKeyMapperTest, AKeyGoesUpAsWhatItWentDownAs) {
    Fed({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_TAB, KMOD_RSHIFT)});

    EXPECT_EQ(Fed({KeyEvent(SDL_KEYUP, SDL_SCANCODE_TAB)}), (Events{{kUp, Key::BackTab}}));
}

TEST_F(SdlKeyMapperTest, AControllersDpadAndAButtonAreKeys) {
    // B has no key: five presses queue four events.
    EXPECT_EQ(
        Fed({Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
             Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
             Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
             Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
             Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B)}),
        (Events{{kDown, Key::Right}, {kDown, Key::Up}, {kDown, Key::Down}, {kDown, Key::Enter}}));
}

// Past half way the stick steers; it lets go only under a third, so a hand at the threshold
// does not flicker.
TEST_F(SdlKeyMapperTest, TheLeftStickSteersPastHalfWayAndLetsGoUnderAThird) {
    // Of a full throw of 32768, 12000 is about 37 %, between the two thresholds. From rest it
    // presses nothing, but after 20000 (61 %) it keeps Left held, until 9000 (27 %) lets go.
    EXPECT_EQ(Fed({Stick(-12000)}), Events{});
    EXPECT_EQ(Fed({Stick(-20000)}), (Events{{kDown, Key::Left}}));
    EXPECT_EQ(Fed({Stick(-12000)}), Events{});
    EXPECT_EQ(Fed({Stick(-9000)}), (Events{{kUp, Key::Left}}));
    EXPECT_EQ(Fed({Stick(32767)}), (Events{{kDown, Key::Right}}));
    // A jump from one side to the other within one event releases the old key before it presses
    // the new one, so Left and Right are not held together.
    EXPECT_EQ(Fed({Stick(-32768)}), (Events{{kUp, Key::Right}, {kDown, Key::Left}}));
    EXPECT_EQ(Fed({Stick(32767, SDL_CONTROLLER_AXIS_LEFTY)}), Events{});
}

TEST_F(SdlKeyMapperTest, ReleaseAllLetsGoOfEveryKeyOnce) {
    // D and the stick both hold Right, Space holds Enter: three sources, but ReleaseAll queues two
    // releases.
    Fed({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D), Stick(30000),
         KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE)});
    mapper.ReleaseAll();

    // The late release of D finds nothing held and adds no event; the two releases returned are
    // those ReleaseAll queued.
    EXPECT_EQ(Fed({KeyEvent(SDL_KEYUP, SDL_SCANCODE_D)}),
              (Events{{kUp, Key::Enter}, {kUp, Key::Right}}));
    EXPECT_FALSE(keys.IsHeld(Key::Right));
    EXPECT_FALSE(keys.IsHeld(Key::Enter));
}
} // namespace
