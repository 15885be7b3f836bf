/*
 * Checks how a modal card shields what lies under it, both from touches and from taps made by
 * object. The fixture stacks a large control, a card and the card's own control around the canvas
 * centre, and their clicks go to one shared log. The depths are chosen to conflict: the card's
 * control has a lower depth than the card itself, so depth alone would leave it unreachable.
 */
#include "platform/ui/UIModal.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "support/Presses.h"
#include "support/UiTestScene.h"

#include <string>
#include <vector>

namespace {
using Clicks = std::vector<std::string>;

// A full-width control at depth -10 under a 400x400 modal card at depth 20 holding its own
// control at depth 5, as a screen over the play area is built.
class UIModalTest : public UiTestScene {
protected:
    UIModalTest()
        : root(scene.CreateObject("UIRoot").AddComponent<UIRoot>()),
          play(Control("PlayBtn", {720, 2000}, -10)), card(Card()),
          own(Control("CollectBtn", {100, 60}, 5, &card)) {}

    GameObject& Control(const std::string& name, glm::vec2 size, int depth,
                        GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        Widget& widget = object.AddComponent<Widget>();
        widget.width = size.x;
        widget.height = size.y;
        widget.depth = depth;
        Presses& presses = object.AddComponent<Presses>();
        presses.log = &clicks;
        object.AddComponent<UIButton>().Bind(presses, "Press");
        return object;
    }

    GameObject& Card() {
        GameObject& object = scene.CreateObject("Card");
        Widget& widget = object.AddComponent<Widget>();
        widget.width = 400;
        widget.height = 400;
        widget.depth = 20;
        object.AddComponent<UIModal>();
        return object;
    }

    // The step between press and release lets the root record the pressed control before the
    // finger lifts.
    void TapAt(glm::vec2 canvas) {
        engine.input().Down(0, Pixel(canvas));
        Step();
        engine.input().Up(0);
        Step();
    }

    // Members are initialised in this order, and own is created as a child of card, so card must
    // stay declared before it.
    UIRoot& root;
    Clicks clicks;
    GameObject& play;
    GameObject& card;
    GameObject& own;
};

TEST_F(UIModalTest, ATouchOnTheCardIsTheCardsAndReachesNothingBeneath) {
    // The card covers 200 each way from the centre and its own control just 50 by 30, so this
    // point hits the bare card.
    TapAt({150, 150});

    EXPECT_EQ(clicks, Clicks{});
    EXPECT_EQ(root.lastHit(), &card);
}

TEST_F(UIModalTest, TheCardsOwnControlsStayTappableWhateverTheirDepth) {
    TapAt({0, 0});

    EXPECT_EQ(clicks, Clicks{"CollectBtn"});
    EXPECT_EQ(root.lastHit(), &own);
}

TEST_F(UIModalTest, OutsideTheCardTheControlBeneathStillTakesTheTouch) {
    // At y 500 the touch is past the card's edge at 200 but still on the control beneath, which
    // reaches 1000.
    TapAt({0, 500});

    EXPECT_EQ(clicks, Clicks{"PlayBtn"});
}

TEST_F(UIModalTest, AControlUnderTheCardCannotBeTappedByName) {
    // The control sticks out past the card, where a touch would reach it, yet a tap by object is
    // refused.
    EXPECT_FALSE(root.Tap(play));
    EXPECT_EQ(UIModal::WhyCovered(*play.GetComponent<Widget>()),
              "it lies under the modal screen Card");
    EXPECT_TRUE(root.Tap(own));
    EXPECT_EQ(clicks, Clicks{"CollectBtn"});
}

TEST_F(UIModalTest, OfTwoCardsOverAControlTheFirstInTheSceneIsNamed) {
    // Hiding the first card while the second is made means the second goes live earlier. The first
    // is still named, so scene order counts and not the order of activation.
    card.SetActive(false);
    GameObject& curtain = Card();
    curtain.SetName("Curtain");
    card.SetActive(true);
    EXPECT_EQ(UIModal::WhyCovered(*play.GetComponent<Widget>()),
              "it lies under the modal screen Card");
    card.SetActive(false);
    EXPECT_EQ(UIModal::WhyCovered(*play.GetComponent<Widget>()),
              "it lies under the modal screen Curtain");
}

TEST_F(UIModalTest, AHiddenOrShrunkCardTakesNothing) {
    card.SetActive(false);
    TapAt({150, 150});
    card.SetActive(true);
    card.transform().SetLocalScale(glm::vec3(0.0f));
    TapAt({150, 150});

    EXPECT_EQ(clicks, (Clicks{"PlayBtn", "PlayBtn"}));
}

TEST_F(UIModalTest, AControlAboveTheCardOutsideItStaysTappable) {
    // Depth 30 beats the card's 20, so a control that is not the card's child still wins when it
    // lies above.
    Control("Toast", {100, 100}, 30);
    TapAt({0, 0});

    EXPECT_EQ(clicks, Clicks{"Toast"});
}
} // namespace
