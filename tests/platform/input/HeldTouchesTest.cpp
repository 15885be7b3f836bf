/*
 * Checks how contacts, known by a finger's id or kMouse, become touches numbered from 0 in the
 * order they go down. Each case drives a fresh HeldTouches on a fresh TouchInput and compares the
 * full queue, so order, numbers and positions all count. The expected Up and Cancel events carry
 * no position, so a contact that ends somewhere new sends a MoveTo first.
 */
#include "platform/input/HeldTouches.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {
using Raw = TouchInput::RawEvent;
using Kind = TouchInput::Kind;
constexpr auto kMouse = HeldTouches::kMouse;
const glm::vec2 kHere(10, 20);
const glm::vec2 kThere(30, 40);

struct TouchCase {
    const char* name;
    std::function<void(HeldTouches&)> feed;
    std::vector<Raw> sent;
};

TEST(HeldTouchesTest, EachContactDownHoldsATouchOfItsOwnUntilItLetsGo) {
    const TouchCase cases[] = {
        {"a finger down, moved and lifted",
         [](HeldTouches& held) {
             held.Down(5, kHere);
             held.Move(5, kThere);
             held.Lift(5, kHere);
         },
         {{Kind::Down, 0, kHere},
          {Kind::MoveTo, 0, kThere},
          {Kind::MoveTo, 0, kHere},
          {Kind::Up, 0, {}}}},
        {"a finger down twice, then moved once lifted",
         [](HeldTouches& held) {
             held.Down(5, kHere);
             // Contact 5 is still down, so this moves touch 0 instead of starting a second one.
             held.Down(5, kThere);
             // The touch is already at kThere, so no MoveTo comes before the Up. The Move and Lift
             // that follow find no contact and send nothing.
             held.Lift(5, kThere);
             held.Move(5, kHere);
             held.Lift(5, kHere);
         },
         {{Kind::Down, 0, kHere}, {Kind::MoveTo, 0, kThere}, {Kind::Up, 0, {}}}},
        {"a finger cancelled",
         [](HeldTouches& held) {
             held.Down(5, kHere);
             held.Lift(5, kThere, true);
         },
         {{Kind::Down, 0, kHere}, {Kind::MoveTo, 0, kThere}, {Kind::Cancel, 0, {}}}},
        {"the mouse beside a finger put down again",
         [](HeldTouches& held) {
             held.Down(kMouse, kHere);
             held.Down(5, kHere);
             held.Lift(5, kThere);
             // The finger has the same id as before but gets touch 2, since number 1 was used up
             // by its first contact.
             held.Down(5, kThere);
             EXPECT_TRUE(held.IsDown(kMouse));
             EXPECT_FALSE(held.IsDown(6));
         },
         {{Kind::Down, 0, kHere},
          {Kind::Down, 1, kHere},
          {Kind::MoveTo, 1, kThere},
          {Kind::Up, 1, {}},
          {Kind::Down, 2, kThere}}},
        {"everything cancelled, the fingers first",
         [](HeldTouches& held) {
             held.Down(kMouse, kHere);
             held.Down(9, kHere);
             held.Down(3, kHere);
             // The cancels come as touches 2, 1 and 0: finger 3, finger 9, then the mouse,
             // although the mouse went down first.
             held.CancelAll();
             EXPECT_FALSE(held.IsDown(kMouse));
             EXPECT_FALSE(held.IsDown(9));
         },
         {{Kind::Down, 0, kHere},
          {Kind::Down, 1, kHere},
          {Kind::Down, 2, kHere},
          {Kind::Cancel, 2, {}},
          {Kind::Cancel, 1, {}},
          {Kind::Cancel, 0, {}}}},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        TouchInput input;
        HeldTouches held(input);
        c.feed(held);
        EXPECT_EQ(input.queued(), c.sent);
    }
}
} // namespace
