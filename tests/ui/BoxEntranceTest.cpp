/*
 * Checks that a box which comes up by itself ignores a tap begun too soon after it appears, so
 * that a finger already on its way does not answer it. Each row joins a box with a delay and the
 * outcome expected. The test opens the box, takes from the trace the time it was shown, and puts a
 * finger down at that time plus the delay. A refused touch must also stop at the box and not reach
 * the game behind it.
 */
#include "core/PlayerParent_Handler.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "services/AppRater.h"
#include "support/RowName.h"
#include "support/ScreensSession.h"
#include "ui/ContinueScreen.h"
#include "ui/DailyGift.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {
// A box that comes up without the player asking, how it is brought up, the control tapped
// and what shows that the control answered.
struct Box {
    // Serves both as the scene object's name and as the name in the trace's "active" records, so
    // the two have to agree.
    const char* name;
    const char* control;
    // Handed to the session before it starts, since it decides whether consent is asked.
    std::string country;
    std::function<void()> open;
    // Looks at records since the mark, so the test has to set the mark before opening the box.
    std::function<bool(const ScreensSession&)> answered;
};

struct BoxTap {
    Box box;
    // Seconds from the moment the box is shown to the moment the finger goes down.
    double after;
    bool answers;
};

void PrintTo(const BoxTap& row, std::ostream* out) {
    *out << RowName(row.box.name, static_cast<int>(row.after * 100 + 0.5), "cs");
}

constexpr float kFrame = 0.02f;

const Box kRateBox{"RateBox", "YesBtn", "US", [] { AppRater::instance()->ShowRatePopup(); },
                   [](const ScreensSession& game) { return !game.Since("url").empty(); }};
const Box kGift{"DailyGift", "CollectBtn", "US", [] { DailyGift::instance->EnableGift(true); },
                [](const ScreensSession& game) { return !game.WritesSince("Diamonds").empty(); }};
const Box kContinue{"ContinueScreen", "ContinueCancelBtn", "US",
                    [] {
                        PlayerParent_Handler::instance->StopPlayerMovement();
                        ContinueScreen::instance->EnableScreen(true);
                    },
                    [](const ScreensSession& game) {
                        // Comparing the whole list demands that the fail screen was shown exactly
                        // once and not hidden again.
                        return game.ShownSince("LevelFailScreen") == std::vector<bool>{true};
                    }};
// Up from the first frame, where consent must be asked.
const Box kConsent{
    "GDPR", "AcceptBtn", "DE", [] {},
    [](const ScreensSession& game) { return !game.WritesSince("GDPR_Consent").empty(); }};

class SelfOpeningBox : public ::testing::TestWithParam<BoxTap> {
protected:
    static SessionOptions In(const std::string& country) {
        SessionOptions options;
        options.country = country;
        return options;
    }

    // The screen pixel at the centre of the control as it is drawn now.
    glm::vec2 PixelOf(GameObject& control) {
        const Engine& engine = game.engine();
        const glm::vec2 canvas = UICanvas::SizeFor(engine.screenWidth(), engine.screenHeight());
        const float pixelsPerUnit = static_cast<float>(engine.screenWidth()) / canvas.x;
        // Adding half the canvas moves the origin from the middle to the corner. With 1080 pixels
        // across 720 units the scale is 1.5, so x = -100 becomes 260 units and then pixel 390.
        return (control.GetComponent<Widget>()->worldRect().center + canvas * 0.5f) * pixelsPerUnit;
    }

    // A finger that goes down on the control at game time `when` and comes up a frame later.
    void TapAt(GameObject& control, double when) {
        Engine& engine = game.engine();
        // Stops once `when` is at most a frame away, leaving the rest to the shorter frame below.
        // The clock must not have passed `when` already, or that frame's length would be negative.
        while (engine.clock().time() + kFrame < when - 1e-6) {
            game.Frames(1, kFrame);
        }
        engine.input().Down(0, PixelOf(control));
        // This frame ends exactly at `when`, so the touch is handled with the clock at that time.
        // Frames of 0.02 s alone could miss it and blur the 0.34 and 0.36 rows.
        game.Frames(1, static_cast<float>(when - engine.clock().time()));
        engine.input().Up(0);
        game.Frames(3, kFrame);
    }

    // Climbs from the object through its parents. The root counts as within itself, and a null
    // object, as when nothing was hit, gives false.
    static bool Within(const GameObject* object, const GameObject& root) {
        for (; object != nullptr; object = object->parent()) {
            if (object == &root) {
                return true;
            }
        }
        return false;
    }

    // Built before the test body runs, so in the consent row the box is already up when the body
    // starts.
    ScreensSession game{{}, In(GetParam().box.country)};
};

TEST_P(SelfOpeningBox, ATapBeginningWithinTheGuardDoesNothingAndDoesNotFallThrough) {
    const BoxTap& row = GetParam();
    game.Mark();
    row.box.open();
    GameObject* box = game.engine().scene().Find(row.box.name);
    ASSERT_NE(box, nullptr);
    // The time comes from the whole trace and not from the mark on, because the consent box was
    // shown before Mark() was called.
    const std::optional<double> shownAt = game.LastShownAt(row.box.name);
    ASSERT_TRUE(shownAt.has_value());
    GameObject& control = *box->Find(row.box.control);
    // Noted before the tap, because a box may come up while the player is not waiting to start.
    // The check at the end then applies just where a stray touch could have begun a run.
    const bool wasReady =
        PlayerParent_Handler::instance->thisUpdate == &PlayerParent_Handler::StartInput;

    TapAt(control, *shownAt + row.after);

    EXPECT_EQ(row.box.answered(game), row.answers);
    // The box is expected to close when it answers and to stay up when it does not.
    EXPECT_EQ(game.engine().scene().Find(row.box.name) != nullptr, !row.answers);
    if (!row.answers) {
        EXPECT_TRUE(Within(UIRoot::instance->lastHit(), *box)) << "the touch fell through the box";
    }
    if (wasReady) {
        EXPECT_EQ(PlayerParent_Handler::instance->thisUpdate, &PlayerParent_Handler::StartInput)
            << "the tap started a run";
    }
}

// The rows at 0.34 and 0.36 s pin the end of the guard between them for each box, and 0.1 s stands
// for a tap well inside it.
INSTANTIATE_TEST_SUITE_P(
    Taps, SelfOpeningBox,
    ::testing::Values(BoxTap{kRateBox, 0.1, false}, BoxTap{kRateBox, 0.34, false},
                      BoxTap{kRateBox, 0.36, true}, BoxTap{kGift, 0.1, false},
                      BoxTap{kGift, 0.34, false}, BoxTap{kGift, 0.36, true},
                      BoxTap{kContinue, 0.1, false}, BoxTap{kContinue, 0.34, false},
                      BoxTap{kContinue, 0.36, true}, BoxTap{kConsent, 0.1, false},
                      BoxTap{kConsent, 0.34, false}, BoxTap{kConsent, 0.36, true}),
    ::testing::PrintToStringParamName());
} // namespace
