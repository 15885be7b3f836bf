/*
 * Checks how presses from several named sources merge into one down and one up per key. Each case
 * feeds a fresh HeldKeys that writes to a fresh KeyInput, then compares the whole queue of raw
 * events, so a surplus or misplaced event fails as well as a lacking one. No frame is begun, which
 * keeps the events in the queue for the comparison.
 */
#include "platform/input/HeldKeys.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {
using Events = std::vector<KeyInput::RawEvent>;
constexpr auto kWentDown = KeyInput::Kind::Down;
constexpr auto kWentUp = KeyInput::Kind::Up;

struct HoldCase {
    const char* name;
    std::function<void(HeldKeys&)> feed;
    Events sent;
};

TEST(HeldKeysTest, AKeyGoesDownWithItsFirstSourceAndUpWithItsLast) {
    const HoldCase cases[] = {
        {"one source",
         [](HeldKeys& held) {
             held.Press("key A", Key::Left);
             held.Release("key A");
         },
         {{kWentDown, Key::Left}, {kWentUp, Key::Left}}},
        {"two sources, the first let go first",
         [](HeldKeys& held) {
             held.Press("key A", Key::Left);
             held.Press("pad 0 left", Key::Left);
             held.Release("key A");
             held.Release("pad 0 left");
         },
         {{kWentDown, Key::Left}, {kWentUp, Key::Left}}},
        {"a source pressed twice, let go once",
         [](HeldKeys& held) {
             held.Press("key A", Key::Left);
             // The source already holds Left, so pressing it for Right sends nothing, and its
             // release lifts Left.
             held.Press("key A", Key::Right);
             held.Release("key A");
         },
         {{kWentDown, Key::Left}, {kWentUp, Key::Left}}},
        {"a source let go that held nothing",
         [](HeldKeys& held) { EXPECT_FALSE(held.Release("key A")); },
         {}},
        // In the order of the sources' names: a key goes up with the last of its sources.
        {"everything let go, each key once",
         [](HeldKeys& held) {
             held.Press("key A", Key::Left);
             held.Press("pad 0 left", Key::Left);
             held.Press("key Tab", Key::Tab);
             // The names sort as key A, key Tab, pad 0 left. Letting go of key A sends nothing
             // because the pad still holds Left, so Tab goes up before Left.
             held.ReleaseAll();
             EXPECT_FALSE(held.Release("key A"));
         },
         {{kWentDown, Key::Left},
          {kWentDown, Key::Tab},
          {kWentUp, Key::Tab},
          {kWentUp, Key::Left}}},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyInput keys;
        HeldKeys held(keys);
        c.feed(held);
        EXPECT_EQ(keys.queued(), c.sent);
    }
}
} // namespace
