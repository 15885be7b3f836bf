/*
 * Checks how touches, scripted taps and keys reach a button through UIRoot, by driving the engine
 * frame by frame and then reading the latest hit, the focus and the log of clicks. A test places
 * controls on the canvas, queues finger or key events on the engine, and looks for their effect
 * once Step has run. Tap skips that queue and acts at once. Handlers append to one log shared
 * through the fixture, cleared by hand where a test needs a fresh count. The focus tests extend
 * the same fixture with drawn controls, since a bare widget is no stop for the keys.
 */
#include "platform/ui/UIRoot.h"

#include "platform/event/Subscription.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIModal.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/Widget.h"
#include "support/Presses.h"
#include "support/UiTestScene.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
class UIRootTest : public UiTestScene {
protected:
    UIRootTest() : root(scene.CreateObject("UIRoot").AddComponent<UIRoot>()) {}

    // A 100x100 control centred at the canvas point that logs its name when clicked.
    GameObject& Control(const std::string& name, glm::vec2 at = {0, 0}, int depth = 0,
                        GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.transform().SetLocalPosition({at, 0});
        // Width and height stay at Widget's own defaults. The 50 and 51 offsets in the hit table
        // count on that default being 100, so changing it breaks those rows.
        object.AddComponent<Widget>().depth = depth;
        Presses& presses = object.AddComponent<Presses>();
        presses.log = &clicks;
        object.AddComponent<UIButton>().Bind(presses, "Press");
        return object;
    }

    // Asks for the hit directly, with no finger and no frame, so it leaves the latest hit and the
    // clicks out of the matter. A miss reads as "none", a name no control here may take.
    std::string HitName(glm::vec2 at) {
        UIButton* hit = root.HitTest(Pixel(at));
        return hit != nullptr ? hit->gameObject().name() : "none";
    }

    UIRoot& root;
    // The Presses components hold a pointer to this log, so it must outlive any Step or Tap that
    // can run a handler. Names stand in the order of the clicks.
    std::vector<std::string> clicks;
};

using Clicks = std::vector<std::string>;

// A second root made while the first lives does not take over, and it is not promoted when the
// first goes: the instance falls to null although Second is still in the scene.
TEST_F(UIRootTest, TheFirstRootIsTheInstanceUntilItIsDestroyed) {
    scene.CreateObject("Second").AddComponent<UIRoot>();
    EXPECT_EQ(UIRoot::instance, &root);
    scene.Destroy(root.gameObject());
    Step();
    EXPECT_EQ(UIRoot::instance, nullptr);
}

struct Layer {
    std::string name;
    int depth;
    // Runs right after its own control is created and before the next layer exists, so a later
    // layer can reach back to an earlier one but not the other way round. The default does
    // nothing, which lets plain rows leave it out.
    std::function<void(GameObject&)> change = [](GameObject&) {};
};

struct HitCase {
    std::string scenario;
    std::vector<Layer> layers;
    std::string hit;
};

// The controls of a row all start at the canvas centre and the centre is what gets tested, so
// depth, creation order and each row's change alone decide the winner.
TEST_F(UIRootTest, HitTestPicksTheTopmostTappableControl) {
    const HitCase cases[] = {
        {"higher depth wins", {{"A", 1}, {"B", 0}}, "A"},
        {"same depth: latest created wins", {{"A", 2}, {"B", 2}}, "B"},
        {"negative depths order too", {{"A", -1}, {"B", -2}}, "A"},
        {"an inactive control is passed over",
         {{"A", 0}, {"B", 5, [](GameObject& o) { o.SetActive(false); }}},
         "A"},
        {"a transparent control is passed over",
         {{"A", 0}, {"B", 5, [](GameObject& o) { o.GetComponent<Widget>()->alpha = 0; }}},
         "A"},
        {"a control scaled to nothing is passed over",
         {{"A", 0},
          {"B", 5,
           [](GameObject& o) {
               o.transform().SetLocalScale({0, 0, 0});
           }}},
         "A"},
        {"a disabled button is passed over",
         {{"A", 0}, {"B", 5, [](GameObject& o) { o.GetComponent<UIButton>()->SetEnabled(false); }}},
         "A"},
        {"a control shown again is hit again",
         {{"A", 0},
          {"B", 5,
           [](GameObject& o) {
               o.SetActive(false);
               o.SetActive(true);
           }}},
         "B"},
        {"same depth: latest created wins though it went live first",
         {{"A", 2, [](GameObject& o) { o.SetActive(false); }},
          {"B", 2, [](GameObject& o) { o.parent()->Find("A")->SetActive(true); }}},
         "B"},
        {"a control moved away is missed",
         {{"A", 0,
           [](GameObject& o) {
               // The control reaches 50 to each side of its centre, so from x = 51 it covers 1 to
               // 101 and misses the tested point at 0.
               o.transform().SetLocalPosition({51, 0, 0});
           }}},
         "none"},
        {"the edge still hits",
         {{"A", 0,
           [](GameObject& o) {
               // From x = 50 the left edge falls exactly on 0; the bounds are inclusive, so this
               // is a hit.
               o.transform().SetLocalPosition({50, 0, 0});
           }}},
         "A"},
        {"scale grows the area",
         {{"A", 0,
           [](GameObject& o) {
               // At scale 2 the half width is 100, so the area runs from -10 to 190 and takes in
               // 0. Unscaled it would start at 40 and miss.
               o.transform().SetLocalPosition({90, 0, 0});
               o.transform().SetLocalScale({2, 2, 1});
           }}},
         "A"},
    };
    for (const HitCase& c : cases) {
        GameObject& group = scene.CreateObject("Group");
        for (const Layer& layer : c.layers) {
            layer.change(Control(layer.name, {0, 0}, layer.depth, &group));
        }
        EXPECT_EQ(HitName({0, 0}), c.hit) << c.scenario;
        // The row's controls go with their group. Without this and the Step after it they would
        // still lie at the centre and could win the next row's hit test.
        scene.Destroy(group);
        Step();
    }
}

// Both controls are live and under the point tested, so only the clip region can turn a hit into a
// miss. Shifting it by 300 carries its 200 width off x = 0, and Inside is then lost as Outside
// was.
TEST_F(UIRootTest, APanelClipsTheAreaItDoesNotShow) {
    GameObject& view = scene.CreateObject("View");
    UIPanel& panel = view.AddComponent<UIPanel>();
    panel.clipping = true;
    panel.clipSize = {200, 200};
    Control("Inside", {0, 0}, 0, &view);
    Control("Outside", {300, 0}, 0, &view);
    EXPECT_EQ(HitName({0, 0}), "Inside");
    EXPECT_EQ(HitName({300, 0}), "none");
    panel.clipOffset = {300, 0};
    EXPECT_EQ(HitName({0, 0}), "none");
}

// The two halves of a tap come at different times: the hit is recorded when the finger lands, the
// click follows when it lifts. A small drift in between, still on the control, does not spoil the
// tap.
TEST_F(UIRootTest, ATouchDownOverAControlRecordsItAndLiftingOverItTaps) {
    GameObject& play = Control("PlayBtn", {0, -200});
    engine.input().Down(0, Pixel({10, -190}));
    Step();
    EXPECT_EQ(root.lastHit(), &play);
    EXPECT_EQ(clicks, Clicks{});
    engine.input().MoveBy(0, {6, 0});
    Step();
    engine.input().Up(0);
    Step();
    EXPECT_EQ(clicks, Clicks{"PlayBtn"});
    EXPECT_EQ(root.lastHit(), &play);
}

// The lift must be over the control that was pressed. Here it comes over SettingsBtn, which gets
// no click either, and the latest hit stays with PlayBtn because it was set when the finger went
// down.
TEST_F(UIRootTest, LiftingAwayFromThePressedControlDoesNotTap) {
    GameObject& play = Control("PlayBtn");
    Control("SettingsBtn", {200, 0});
    engine.input().Down(0, Pixel({0, 0}));
    Step();
    engine.input().MoveTo(0, Pixel({200, 0}));
    engine.input().Up(0);
    Step();
    EXPECT_EQ(clicks, Clicks{});
    EXPECT_EQ(root.lastHit(), &play);
}

TEST_F(UIRootTest, ATouchOnNoControlSetsTheLatestHitToNone) {
    GameObject& settings = Control("SettingsBtn");
    // Gives the latest hit a value first; otherwise the null at the end would hold even if an
    // empty touch changed nothing.
    ASSERT_TRUE(root.Tap(settings));
    engine.input().Down(0, Pixel({0, 400}));
    Step();
    EXPECT_EQ(root.lastHit(), nullptr);
}

// Both events are queued before a single Step, so the press must not be lost although the finger
// is already up. The click is looked for only after a second Step, while the hit is there after
// the first.
TEST_F(UIRootTest, AFingerDownAndUpWithinOneFrameStillTaps) {
    GameObject& next = Control("NextLevelBtn");
    engine.input().Down(0, Pixel({0, 0}));
    engine.input().Up(0);
    Step();
    EXPECT_EQ(root.lastHit(), &next);
    Step();
    EXPECT_EQ(clicks, Clicks{"NextLevelBtn"});
    EXPECT_EQ(root.lastHit(), &next);
}

// Finger 0 stays down on empty canvas throughout. Presses are followed per finger, so finger 1 can
// complete a tap of its own without the first one lifting.
TEST_F(UIRootTest, ASecondFingerTapsAControlWhileTheFirstIsHeld) {
    Control("SoundBtn", {200, 0});
    engine.input().Down(0, Pixel({0, 300}));
    Step();
    engine.input().Down(1, Pixel({200, 0}));
    engine.input().Up(1);
    Step();
    Step();
    EXPECT_EQ(clicks, Clicks{"SoundBtn"});
}

// A cancel ends the touch like a lift does, over the same control, yet it must not count as a
// release.
TEST_F(UIRootTest, ACanceledTouchDoesNotTap) {
    Control("PlayBtn");
    engine.input().Down(0, Pixel({0, 0}));
    Step();
    engine.input().Cancel(0);
    Step();
    EXPECT_EQ(clicks, Clicks{});
}

// Unlike a disabled button, which the hit test passes over, one set not interactable still stops
// the touch. DiamondBtn at depth 5 becomes the latest hit and PlayBtn beneath it gets no click, so
// a press on a button that is not ready cannot set off what lies behind it.
TEST_F(UIRootTest, AControlNotInteractableTakesTheTouchAndTapsNothingUntilItIs) {
    Control("PlayBtn", {0, 0}, 0);
    GameObject& buy = Control("DiamondBtn", {0, 0}, 5);
    UIButton& button = *buy.GetComponent<UIButton>();
    button.SetNotInteractable("not ready");
    engine.input().Down(0, Pixel({0, 0}));
    engine.input().Up(0);
    Step();
    Step();
    EXPECT_EQ(root.lastHit(), &buy);
    EXPECT_EQ(clicks, Clicks{});

    button.SetInteractable();
    engine.input().Down(0, Pixel({0, 0}));
    engine.input().Up(0);
    Step();
    Step();
    EXPECT_EQ(clicks, Clicks{"DiamondBtn"});
}

// A finger that went down before the control was ready was not meant for it.
TEST_F(UIRootTest, AFingerDownOnAControlNotYetInteractableNeitherTapsNorRepeatsOnceItIs) {
    GameObject& plus = Control("PitchVolUpBtn");
    UIButton& button = *plus.GetComponent<UIButton>();
    button.repeatsWhileHeld = true;
    button.SetNotInteractable("not ready");
    engine.input().Down(0, Pixel({0, 0}));
    Step();
    button.SetInteractable();
    // Far beyond the 0.4 s at which a held button first repeats, so a repeat wrongly started by
    // SetInteractable would show in the log.
    Step(60);
    engine.input().Up(0);
    Step();
    EXPECT_EQ(clicks, Clicks{});
    EXPECT_EQ(root.lastHit(), &plus);
}

// No Step stands between the call and the checks: the handler has run and the hit is recorded by
// the time Tap returns.
TEST_F(UIRootTest, TapRecordsTheControlAndRunsItsHandlerAtOnce) {
    GameObject& retry = Control("RestartBtn", {0, 900});
    EXPECT_TRUE(root.Tap(retry));
    EXPECT_EQ(clicks, Clicks{"RestartBtn"});
    EXPECT_EQ(root.lastHit(), &retry);
}

struct RefusalCase {
    std::string scenario;
    std::function<void(GameObject& control, GameObject& parent)> change;
};

// Each row spoils one condition on the control or on its parent, and Tap must refuse it without
// running the handler. A refusal also leaves the latest hit alone, in contrast to a finger on a
// button that is not interactable, which does record it.
TEST_F(UIRootTest, TapRefusesAControlThatCannotBeSeen) {
    const RefusalCase cases[] = {
        {"inactive", [](GameObject& c, GameObject&) { c.SetActive(false); }},
        {"parent inactive", [](GameObject&, GameObject& p) { p.SetActive(false); }},
        {"widget hidden",
         [](GameObject& c, GameObject&) { c.GetComponent<Widget>()->SetEnabled(false); }},
        {"scaled to nothing",
         [](GameObject& c, GameObject&) {
             c.transform().SetLocalScale({0, 0, 0});
         }},
        {"one axis at 0",
         [](GameObject& c, GameObject&) {
             c.transform().SetLocalScale({1, 0, 1});
         }},
        {"parent scaled to nothing",
         [](GameObject&, GameObject& p) {
             p.transform().SetLocalScale({0, 0, 0});
         }},
        {"alpha 0", [](GameObject& c, GameObject&) { c.GetComponent<Widget>()->alpha = 0; }},
        {"panel alpha 0", [](GameObject&, GameObject& p) { p.AddComponent<UIPanel>().alpha = 0; }},
        {"button disabled",
         [](GameObject& c, GameObject&) { c.GetComponent<UIButton>()->SetEnabled(false); }},
        {"not interactable",
         [](GameObject& c, GameObject&) {
             c.GetComponent<UIButton>()->SetNotInteractable("not ready");
         }},
    };
    // A known latest hit to compare with, so that a refused Tap that cleared or replaced it would
    // be noticed. Its own click is cleared from the log at once.
    GameObject& earlier = Control("Earlier");
    ASSERT_TRUE(root.Tap(earlier));
    clicks.clear();
    for (const RefusalCase& c : cases) {
        GameObject& parent = scene.CreateObject("Screen");
        GameObject& control = Control("Btn", {0, 0}, 0, &parent);
        c.change(control, parent);
        EXPECT_FALSE(root.Tap(control)) << c.scenario;
        EXPECT_EQ(root.lastHit(), &earlier) << c.scenario;
    }
    EXPECT_EQ(clicks, Clicks{});
}

// A widget alone is not enough to be tapped; the object also needs a UIButton.
TEST_F(UIRootTest, TapRefusesAnObjectThatIsNoControl) {
    GameObject& label = scene.CreateObject("ScoreLabel");
    label.AddComponent<Widget>();
    EXPECT_FALSE(root.Tap(label));
    EXPECT_EQ(root.lastHit(), nullptr);
}

TEST_F(UIRootTest, DestroyingTheLatestHitControlLeavesNone) {
    GameObject& dialog = scene.CreateObject("RateBox");
    GameObject& yes = Control("YesBtn", {0, 0}, 0, &dialog);
    ASSERT_TRUE(root.Tap(yes));
    // Destroys the parent, not the button itself, so the latest hit must also let go of a control
    // that dies along with its box.
    scene.Destroy(dialog);
    Step();
    EXPECT_EQ(root.lastHit(), nullptr);
}

// A finger held on a control for a time, in frames of the length given, then lifted; the
// clicks seen once each frame has run, frame by frame.
struct HoldCase {
    std::string scenario;
    bool repeats;
    double seconds;
    float frameTime;
    std::size_t clicks;
};

// The first repeat comes at 0.4 s and the next ones 0.1 s apart. Held 1 s, that is 0.4, 0.5 and so
// on to 1.0, or 7 clicks; held 3 s it is 1 + 2.6 / 0.1 = 27. Lifting adds a click only if no
// repeat has fired, which is why holds of 0.38 s and 0.4 s both give 1.
TEST_F(UIRootTest, AHeldControlThatRepeatsTapsAfterPointFourSecondsThenTenTimesASecond) {
    const HoldCase cases[] = {
        {"a tap", true, 0.0, kDt, 1},
        {"held 0.2 s", true, 0.2, kDt, 1},
        {"held just short of 0.4 s", true, 0.38, kDt, 1},
        {"held 0.4 s: the repeat is the tap", true, 0.4, kDt, 1},
        {"held 0.5 s", true, 0.5, kDt, 2},
        {"held 1 s", true, 1.0, kDt, 7},
        {"held 1 s at 20 frames a second", true, 1.0, 0.05f, 7},
        {"held 3 s", true, 3.0, kDt, 27},
        {"held 1 s, no repeat", false, 1.0, kDt, 1},
    };
    for (const HoldCase& c : cases) {
        GameObject& plus = Control("PitchVolUpBtn");
        plus.GetComponent<UIButton>()->repeatsWhileHeld = c.repeats;
        clicks.clear();
        engine.input().Down(0, Pixel({0, 0}));
        // This frame takes in the touch. The hold is counted from the frames after it, so a row of
        // 0 seconds still has its finger down for one frame.
        engine.Step(c.frameTime);
        // Rounds because the quotient can fall just under a whole number: 1.0 / 0.05f is slightly
        // less than 20, and a plain cast would drop a frame.
        const int frames = static_cast<int>(std::lround(c.seconds / c.frameTime));
        for (int i = 0; i < frames; ++i) {
            engine.Step(c.frameTime);
        }
        engine.input().Up(0);
        engine.Step(c.frameTime);
        EXPECT_EQ(clicks.size(), c.clicks) << c.scenario;
        scene.Destroy(plus);
        Step();
    }
}

TEST_F(UIRootTest, AFingerSlidOffAHeldControlPausesItsRepeatsWithoutABurstOnReturn) {
    GameObject& plus = Control("PitchVolUpBtn");
    plus.GetComponent<UIButton>()->repeatsWhileHeld = true;
    engine.input().Down(0, Pixel({0, 0}));
    // One frame for the touch to land and thirty to hold it up to the second repeat.
    Step(31);
    EXPECT_EQ(clicks.size(), 2u) << "at 0.4 and 0.5 s";
    engine.input().MoveTo(0, Pixel({0, 300}));
    Step(60);
    EXPECT_EQ(clicks.size(), 2u) << "off the control";
    engine.input().MoveTo(0, Pixel({0, 0}));
    // The finger was off for far longer than a repeat interval. If that time counted, repeats
    // would be due the moment it came back; instead the wait picks up where it stopped and the
    // third click comes within the six frames after these.
    Step(2);
    EXPECT_EQ(clicks.size(), 2u) << "the time off does not count";
    Step(6);
    EXPECT_EQ(clicks.size(), 3u);
    engine.input().Up(0);
    Step();
    EXPECT_EQ(clicks.size(), 3u);
}

// Each note carries the size of the click log at the moment of the announcement. "RestartBtn after
// 1" therefore proves that the handler's own click was already in the log when the listener was
// called.
TEST_F(UIRootTest, EveryTapIsAnnouncedAfterItsHandlerRan) {
    std::vector<std::string> tapped;
    Subscription heard = root.OnTapped().Subscribe([&](GameObject& control) {
        tapped.push_back(control.name() + " after " + std::to_string(clicks.size()));
    });
    GameObject& retry = Control("RestartBtn", {0, 300});
    GameObject& plus = Control("PitchVolUpBtn");
    plus.GetComponent<UIButton>()->repeatsWhileHeld = true;
    // This button takes a touch but does not tap, so it must not be announced.
    Control("NoBtn", {0, -300}).GetComponent<UIButton>()->SetNotInteractable("not ready");

    root.Tap(retry);
    engine.input().Down(0, Pixel({0, -300}));
    engine.input().Up(0);
    Step(2);
    // Pressed on RestartBtn and lifted over PitchVolUpBtn: a tap of neither, and no announcement.
    engine.input().Down(0, Pixel({0, 300}));
    Step();
    engine.input().MoveTo(0, Pixel({0, 0}));
    engine.input().Up(0);
    Step();
    engine.input().Down(0, Pixel({0, 0}));
    // Long enough for two repeats, each announced by itself. The lift after them adds neither a
    // click nor a third note.
    Step(31);
    engine.input().Up(0);
    Step();

    EXPECT_EQ(tapped, (std::vector<std::string>{"RestartBtn after 1", "PitchVolUpBtn after 2",
                                                "PitchVolUpBtn after 3"}));
}

TEST_F(UIRootTest, AControlDestroyedWhilePressedIsNotTappedOnRelease) {
    GameObject& yes = Control("YesBtn");
    engine.input().Down(0, Pixel({0, 0}));
    Step();
    scene.Destroy(yes);
    // Puts a new control where the pressed one was, before the finger lifts. The press must not
    // pass to it, though the release lands on it.
    Control("NoBtn");
    Step();
    engine.input().Up(0);
    Step();
    EXPECT_EQ(clicks, Clicks{});
}

// Controls the keys can reach: a sprite each, so they draw, laid out as a box's buttons are.
class UIRootFocusTest : public UIRootTest {
protected:
    // Differs from Control in drawing a sprite, with its size given here. GetComponent<Widget>
    // finds the sprite too, which is how the box test sets its depth.
    GameObject& Shown(const std::string& name, glm::vec2 at, GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.transform().SetLocalPosition({at, 0});
        UISprite& sprite = object.AddComponent<UISprite>();
        sprite.width = 100;
        sprite.height = 100;
        sprite.SetSpriteName("rect");
        Presses& presses = object.AddComponent<Presses>();
        presses.log = &clicks;
        object.AddComponent<UIButton>().Bind(presses, "Press");
        return object;
    }

    // Keys pressed one frame each, then the name of the control in focus.
    std::string After(const std::vector<Key>& keys) {
        for (const Key key : keys) {
            engine.keys().Down(key);
            engine.keys().Up(key);
            Step();
        }
        GameObject* focused = root.focused();
        return focused != nullptr ? focused->name() : "none";
    }
};

// The controls are created in a different order from the one expected, so position must decide:
// higher rows first, then left to right. The checks build on each other, each starting from the
// focus the last one left. The round has an empty stop after the last control, so two Ups from
// there end on TopRight, the second from the end.
TEST_F(UIRootFocusTest, TabGoesThroughTheControlsInReadingOrderAndRoundAgain) {
    Shown("Bottom", {0, -200});
    Shown("TopRight", {150, 200});
    Shown("TopLeft", {-150, 200});
    Control("Invisible", {0, 0});

    EXPECT_EQ(After({Key::Tab}), "TopLeft");
    EXPECT_EQ(After({Key::Tab}), "TopRight");
    EXPECT_EQ(After({Key::Down}), "Bottom");
    EXPECT_EQ(After({Key::Tab}), "none") << "past the last, where Enter plays again";
    EXPECT_EQ(After({Key::Tab}), "TopLeft");
    EXPECT_EQ(After({Key::BackTab}), "none");
    EXPECT_EQ(After({Key::Up, Key::Up}), "TopRight");
    EXPECT_EQ(After({Key::Right}), "TopRight") << "off a box, Left and Right are the steering's";
    EXPECT_EQ(clicks, Clicks{});
}

// A box takes the focus for its own controls; Enter presses the one in focus, so a hand on the
// keyboard alone can answer it.
TEST_F(UIRootFocusTest, OnABoxTheFocusStaysOnItsControlsAndEnterPressesTheOne) {
    Shown("Beneath", {0, 0});
    GameObject& box = scene.CreateObject("Box");
    UISprite& shade = box.AddComponent<UISprite>();
    shade.width = 4000;
    shade.height = 4000;
    // Lies above Beneath at depth 0 and below the two buttons at 11, so the shade covers the
    // screen but not its own controls.
    shade.depth = 10;
    box.AddComponent<UIModal>();
    Shown("Accept", {-150, -100}, &box).GetComponent<Widget>()->depth = 11;
    Shown("Reject", {150, -100}, &box).GetComponent<Widget>()->depth = 11;

    EXPECT_EQ(After({Key::Enter}), "Accept") << "Enter with nothing in focus only shows where";
    EXPECT_EQ(After({Key::Right}), "Reject");
    // On a box the round has no empty stop: Right from the last control leads straight back to the
    // first.
    EXPECT_EQ(After({Key::Right}), "Accept");
    EXPECT_EQ(After({Key::Left, Key::Enter}), "Reject");
    EXPECT_EQ(clicks, Clicks{"Reject"});
}

// Enter goes to the focused control if there is one and to its bound control otherwise, while
// Escape keeps its binding either way. The first keys give Play and Settings; after Tab, Escape
// gives Settings and Enter presses the focused Settings rather than Play. Play draws no sprite, so
// a bound key can tap what Tab does not visit.
TEST_F(UIRootFocusTest, EnterWithNothingInFocusTapsItsControlAndEscapeItsOwn) {
    Shown("Settings", {-300, 500});
    Control("Play", {0, 0});
    root.BindKey(Key::Enter, "Play");
    root.BindKey(Key::Escape, "Settings");

    EXPECT_EQ(After({Key::Enter, Key::Escape}), "none");
    EXPECT_EQ(After({Key::Tab, Key::Escape, Key::Enter}), "Settings");
    EXPECT_EQ(clicks, (Clicks{"Play", "Settings", "Settings", "Settings"}));
    EXPECT_EQ(root.lastHit()->name(), "Settings");
}

TEST_F(UIRootFocusTest, AFingerOnTheScreenEndsTheFocusAndAControlThatGoesTakesItAlong) {
    GameObject& first = Shown("First", {0, 200});
    Shown("Second", {0, -200});
    ASSERT_EQ(After({Key::Tab}), "First");
    // Lands beside both controls, so it is the touch itself that ends the focus, not a hit on
    // another button.
    engine.input().Down(0, Pixel({300, 0}));
    Step();
    EXPECT_EQ(root.focused(), nullptr);

    ASSERT_EQ(After({Key::Tab}), "First");
    // No Step follows before the check: a control that is hidden must drop out of focus at once.
    first.SetActive(false);
    EXPECT_EQ(root.focused(), nullptr);
    EXPECT_EQ(After({Key::Tab}), "Second");
    scene.Destroy(first);
    Step();
    // Second is the only stop left, so Tab steps past it to none and then back to it.
    EXPECT_EQ(After({Key::Tab}), "none");
    EXPECT_EQ(After({Key::Tab}), "Second");
}
} // namespace
