/*
 * Checks the heads-up display: its labels, settings panel, switches, diamond badge, combo label,
 * progress bar, theme colours and privacy button. Most tests start a ScreensSession with chosen
 * saved integers, act through button presses or direct calls on the HUD, and read the widgets
 * back. Where writes or notices matter, the trace is marked first and the records since then are
 * compared as whole lists, so an extra or misplaced one fails the test. Each session has its own
 * start-up, which is where the stored settings are applied.
 */
#include "ui/GameHUD.h"

#include "core/Player_Handler.h"
#include "fx/ColorThemeManager.h"
#include "level/Platform_Manager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PrefsStore.h"
#include "platform/tween/TweenScale.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/Widget.h"
#include "script/TapControl.h"
#include "services/Custom_Ostra.h"
#include "support/RowName.h"
#include "support/ScreensSession.h"
#include "support/TempDir.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {
using nlohmann::json;

GameHUD& Hud() {
    // Looked up anew on each call, so tests that build several sessions in turn reach the HUD of
    // the current one.
    return *GameHUD::instance;
}

bool Shown(const GameObject* object) {
    return object->activeInHierarchy();
}

bool ShownByName(Engine& engine, const std::string& name) {
    // Being found by name stands for being shown: the run test depends on the scene's Find
    // returning null for the hidden menu.
    return engine.scene().Find(name) != nullptr;
}

float SoundBtnScale() {
    // The panel's state is read from this scale: 0 is closed, 1 is fully open, and values between
    // mean it is still growing.
    return Hud().soundBtnTweenScale->transform().localScale().x;
}

TEST(GameHUDTest, AFreshInstallShowsLevelsOneAndTwoNoBestScoreAndNoDiamonds) {
    ScreensSession game;

    EXPECT_EQ(Hud().leftLevelNoLabel->text(), "1");
    EXPECT_EQ(Hud().rightLevelNoLabel->text(), "2");
    EXPECT_EQ(Hud().BestScoreLabel->text(), "Best : 0");
    EXPECT_EQ(Hud().DiamondLable->text(), "0");
    EXPECT_TRUE(Shown(&Hud().BestScoreLabel->gameObject()));
    EXPECT_TRUE(Shown(Hud().PlayBtnObj));
    EXPECT_TRUE(ShownByName(game.engine(), "MainMenu_Handler"));
    EXPECT_FALSE(Shown(Hud().LeaderboardBtnObj));
    EXPECT_EQ(SoundBtnScale(), 0.0f);
}

std::vector<json> FirstStartWrites(const std::vector<json>& prefs) {
    std::vector<json> writes;
    // Keeps the order of the trace and drops writes to other keys, so the result can be compared
    // as an exact list. Each record must have a "key" entry, since the lookup on a constant object
    // cannot add one.
    for (const json& record : prefs) {
        for (const char* key :
             {"FirstTime", "LastSavedDateTime", "Char_0", "CurrentSelectedChar"}) {
            if (record["key"] == key) {
                writes.push_back(record);
            }
        }
    }
    return writes;
}

TEST(GameHUDTest, TheFirstStartWritesItsKeysInOrderAndLaterStartsDoNot) {
    // Declared before the sessions so that the directory outlives both of them.
    TempDir dir;
    SessionOptions options;
    options.dataDir = dir.Path();
    options.localClockStart = *DateTime::Parse("2026-03-04T05:06:07");
    std::vector<json> first;
    {
        // The first session ends with this block, before the second opens the same data directory
        // and finds FirstTime already stored.
        ScreensSession game({}, options);
        first = FirstStartWrites(game.Since("pref"));
    }
    ScreensSession again({}, options);

    EXPECT_EQ(first,
              (std::vector<json>{{{"key", "FirstTime"}, {"int", 1}},
                                 {{"key", "LastSavedDateTime"}, {"text", "2026-03-04T05:06:07"}},
                                 {{"key", "Char_0"}, {"int", 1}},
                                 {{"key", "CurrentSelectedChar"}, {"int", 0}}}));
    EXPECT_EQ(FirstStartWrites(again.Since("pref")), std::vector<json>{});
}

class GameHUDLevelLabels : public ::testing::TestWithParam<int> {};

TEST_P(GameHUDLevelLabels, ShowTheLevelAndTheNext) {
    const int level = GetParam();
    ScreensSession game({{"CurrentLevelNumber", level}});

    EXPECT_EQ(Hud().leftLevelNoLabel->text(), std::to_string(level));
    // The sum is done in 64 bits because the largest level would overflow an int: 2147483647 must
    // show 2147483648 as the next level.
    EXPECT_EQ(Hud().rightLevelNoLabel->text(), std::to_string(std::int64_t{level} + 1));
}

INSTANTIATE_TEST_SUITE_P(Levels, GameHUDLevelLabels,
                         ::testing::Values(1, 7, 99, 12345, std::numeric_limits<int>::max()),
                         [](const auto& row) {
                             const auto& p = row.param;
                             return RowName("level", p);
                         });

struct Toggle {
    const char* control;
    const char* key;
    // The cross over the button, shown while the setting is off.
    UISprite* GameHUD::*cross;
};

void PrintTo(const Toggle& r, std::ostream* out) {
    *out << RowName(r.key);
}

class GameHUDToggles : public ::testing::TestWithParam<Toggle> {};

TEST_P(GameHUDToggles, FromAFreshInstallGoOffThenOnWithTheCrossFollowing) {
    const Toggle toggle = GetParam();
    ScreensSession game;
    game.OpenSettings();
    GameObject& cross = (Hud().*toggle.cross)->gameObject();
    EXPECT_FALSE(Shown(&cross));
    game.Mark();

    game.Press(toggle.control);
    const bool crossAfterFirst = Shown(&cross);
    game.Press(toggle.control);

    // Two presses must give exactly two writes, off and then on, which also shows that the fresh
    // default is on.
    EXPECT_EQ(game.WritesSince(toggle.key), (std::vector<json>{{{"key", toggle.key}, {"int", 0}},
                                                               {{"key", toggle.key}, {"int", 1}}}));
    EXPECT_TRUE(crossAfterFirst);
    EXPECT_FALSE(Shown(&cross));
}

INSTANTIATE_TEST_SUITE_P(Switches, GameHUDToggles,
                         ::testing::Values(Toggle{"SoundBtn", "Sound", &GameHUD::soundCrossSprite},
                                           Toggle{"HapticBtn", "Haptic",
                                                  &GameHUD::hapticCrossSprite}),
                         ::testing::PrintToStringParamName());

TEST(GameHUDTest, AStoredSwitchOffShowsItsCrossAtStartUp) {
    ScreensSession game({{"Sound", 0}, {"Haptic", 0}});

    EXPECT_TRUE(Shown(&Hud().soundCrossSprite->gameObject()));
    EXPECT_TRUE(Shown(&Hud().hapticCrossSprite->gameObject()));
}

// One press of the mode button: the value stored before it, if there was one, then the value, icon
// and colour expected after it.
struct DayNight {
    std::optional<int> stored;
    int storedAfter;
    const char* icon;
    Color look;
};

void PrintTo(const DayNight& r, std::ostream* out) {
    *out << (r.stored ? RowName("stored", *r.stored) : "nothing_stored");
}

class GameHUDDayNight : public ::testing::TestWithParam<DayNight> {};

TEST_P(GameHUDDayNight, ThePressStoresTheOtherModeRecoloursAndNotifiesOnce) {
    const DayNight c = GetParam();
    ScreensSession::SavedInts saved;
    // With nothing stored the key is left out altogether, so the HUD's default is tested and not a
    // saved value.
    if (c.stored) {
        saved.push_back({"DayMode", *c.stored});
    }
    ScreensSession game(saved);
    int notifications = 0;
    // Subscribed after start-up, so the notice sent then is not counted and the press alone must
    // account for the one expected.
    Subscription counter = Hud().OnDarkModeChanged().Subscribe([&] { ++notifications; });
    game.OpenSettings();
    game.Mark();

    game.Press("DarkModeBtn");

    EXPECT_EQ(game.WritesSince("DayMode"),
              (std::vector<json>{{{"key", "DayMode"}, {"int", c.storedAfter}}}));
    EXPECT_EQ(Hud().darkModeSprite->spriteName(), c.icon);
    EXPECT_EQ(RenderSettings::fogColor(), c.look);
    EXPECT_EQ(game.engine().scene().FindObjectOfType<Camera>()->backgroundColor(), c.look);
    EXPECT_EQ(notifications, 1);
}

// A missing value acts as day, so the press stores 0 and turns to night. The value 5 is treated
// like 0, not like day: the press stores 1 and shows the sun.
INSTANTIATE_TEST_SUITE_P(Modes, GameHUDDayNight,
                         ::testing::Values(DayNight{std::nullopt, 0, "night", Color::Black()},
                                           DayNight{0, 1, "sun", Color::White()},
                                           DayNight{5, 1, "sun", Color::White()}),
                         ::testing::PrintToStringParamName());

// The menu's buttons listen from before the HUD has started; its start-up notice reaches
// them, grey backgrounds by day and white ones by night.
TEST(GameHUDTest, TheMenusDayAndNightWidgetsTakeTheStoredLookAtStartUp) {
    const std::pair<int, Color> looks[] = {{1, Color::FromBytes(83, 83, 83)}, {0, Color::White()}};
    for (const auto& [dayMode, background] : looks) {
        ScreensSession game({{"DayMode", dayMode}});
        GameObject* button = game.engine().scene().Find("SettingsBtn");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetComponent<Widget>()->color(), background) << "DayMode " << dayMode;
        // The gear takes the colour its background does not have: white on grey by day, grey on
        // white by night.
        EXPECT_EQ(button->Find("GearIcon")->GetComponent<Widget>()->color(),
                  dayMode == 1 ? Color::White() : Color::FromBytes(83, 83, 83))
            << "DayMode " << dayMode;
    }
}

TEST(GameHUDTest, NightStoredShowsTheNightLookAtStartUp) {
    ScreensSession game({{"DayMode", 0}});

    EXPECT_EQ(Hud().darkModeSprite->spriteName(), "night");
    EXPECT_EQ(RenderSettings::fogColor(), Color::Black());
}

// Off on a fresh install; a press stripes the tiles of the spike role and hides the cross,
// a second takes the stripes away again.
TEST(GameHUDTest, TheColourBlindSwitchStartsOffAndTurnsTheSpikeStripesOnAndOff) {
    ScreensSession game;
    game.OpenSettings();
    GameObject& cross = Hud().colourBlindCrossSprite->gameObject();
    // Unlike sound and haptics, this switch is off on a fresh install, so its cross is visible
    // from the start.
    EXPECT_TRUE(Shown(&cross));
    EXPECT_EQ(RenderSettings::tagPattern("Spike"), SurfacePattern::None);
    game.Mark();

    game.Press("ColourBlindBtn");
    const bool crossWhileOn = Shown(&cross);
    const SurfacePattern whileOn = RenderSettings::tagPattern("Spike");
    game.Press("ColourBlindBtn");

    EXPECT_EQ(game.WritesSince("ColourBlindPattern"),
              (std::vector<json>{{{"key", "ColourBlindPattern"}, {"int", 1}},
                                 {{"key", "ColourBlindPattern"}, {"int", 0}}}));
    EXPECT_FALSE(crossWhileOn);
    EXPECT_EQ(whileOn, SurfacePattern::Stripes);
    EXPECT_TRUE(Shown(&cross));
    EXPECT_EQ(RenderSettings::tagPattern("Spike"), SurfacePattern::None);
    // The trace holds one pattern change for each press, so a repeated or needless change would
    // fail here even though the final state were right.
    EXPECT_EQ(game.Since("pattern"), (std::vector<json>{{{"tag", "Spike"}, {"value", "stripes"}},
                                                        {{"tag", "Spike"}, {"value", "none"}}}));
}

TEST(GameHUDTest, AStoredColourBlindSwitchStripesTheSpikesFromStartUp) {
    ScreensSession game({{"ColourBlindPattern", 1}});

    // No press is made: the stored 1 alone must bring the stripes and hide the cross.
    EXPECT_EQ(RenderSettings::tagPattern("Spike"), SurfacePattern::Stripes);
    EXPECT_FALSE(Shown(&Hud().colourBlindCrossSprite->gameObject()));
}

TEST(GameHUDTest, TheSettingsButtonPressedTwiceOpensAndClosesThePanel) {
    ScreensSession game;

    game.OpenSettings();
    const float opened = SoundBtnScale();
    game.Press("SettingsBtn");

    EXPECT_EQ(opened, 1.0f);
    for (TweenScale* tween :
         {Hud().soundBtnTweenScale, Hud().hapticBtnTweenScale, Hud().darkModeTweenScale,
          Hud().colourBlindTweenScale, Hud().privacyPolicyTweenScale}) {
        // A scale of zero is not enough by itself. A tween left enabled could go on changing the
        // scale after the panel was closed, so each must be off too.
        EXPECT_EQ(tween->transform().localScale(), glm::vec3(0.0f)) << tween->gameObject().name();
        EXPECT_FALSE(tween->enabled()) << tween->gameObject().name();
    }
}

TEST(GameHUDTest, ASettingsPressWhileTheButtonsAreStillGrowingClosesThePanel) {
    ScreensSession game;
    game.Press("SettingsBtn");
    // Three frames stop the opening partway, which the checks for a scale strictly between 0 and 1
    // confirm.
    game.Frames(3);
    const float growing = SoundBtnScale();

    game.Press("SettingsBtn");
    // Thirty more frames give a growth that was not cancelled time to open the buttons again.
    game.Frames(30);

    EXPECT_GT(growing, 0.0f);
    EXPECT_LT(growing, 1.0f);
    EXPECT_EQ(SoundBtnScale(), 0.0f);
}

TEST(GameHUDTest, PanelButtonsCannotBeTappedWhileThePanelIsClosed) {
    ScreensSession game;

    // A value means that the tap was refused, so the closed panel is expected to give one and the
    // open panel none.
    EXPECT_TRUE(TapControl(game.engine(), "SoundBtn").has_value());
    game.Press("SettingsBtn");
    game.Seconds(1.0);
    EXPECT_FALSE(TapControl(game.engine(), "SoundBtn").has_value());
}

struct Badge {
    int diamonds;
    bool shown;
};

void PrintTo(const Badge& r, std::ostream* out) {
    *out << RowName(r.diamonds, "diamonds");
}

class GameHUDBadge : public ::testing::TestWithParam<Badge> {};

TEST_P(GameHUDBadge, ShowsFromTheCharacterPriceOn) {
    ScreensSession game({{"Diamonds", GetParam().diamonds}});

    EXPECT_EQ(Shown(Hud().notifObj), GetParam().shown);
    EXPECT_EQ(Hud().DiamondLable->text(), std::to_string(GetParam().diamonds));
}

// The badge begins at exactly 100 diamonds: 99 hides it and 100 shows it.
INSTANTIATE_TEST_SUITE_P(Balances, GameHUDBadge,
                         ::testing::Values(Badge{0, false}, Badge{99, false}, Badge{100, true},
                                           Badge{250, true}),
                         ::testing::PrintToStringParamName());

TEST(GameHUDTest, TheBadgeFollowsTheBalanceOnlyWhenTheDiamondLabelIsUpdated) {
    ScreensSession game({{"Diamonds", 99}});
    // The balance is written straight to the store, past the HUD. The frames after it show that
    // the badge is not polled and changes only through UpdateDiamondLabel.
    game.engine().prefs().SetInt("Diamonds", 100);
    game.Frames(2);
    const bool before = Shown(Hud().notifObj);

    Hud().UpdateDiamondLabel();

    EXPECT_FALSE(before);
    EXPECT_TRUE(Shown(Hud().notifObj));
    EXPECT_EQ(Hud().DiamondLable->text(), "100");
}

glm::vec3 ComboPosition() {
    return Hud().comboLabel->transform().localPosition();
}

TEST(GameHUDTest, AComboPopsOnScreenThenFadesAndIsParkedOffScreen) {
    ScreensSession game;

    Hud().UpdateComboLevel(3, true);
    const glm::vec3 shownAt = ComboPosition();
    game.Frames(2);
    const bool popping = Hud().comboLabelTweenScale->enabled();
    // Hiding starts a fade and does not move the label at once. The label is parked when the fade
    // has run out, which the two seconds below allow for.
    Hud().UpdateComboLevel(0, false);
    const bool fading = Hud().comboLabelTweenAlpha->enabled();
    game.Seconds(2.0);

    // The hiding call was given level 0, yet the text still reads 3: only a showing call rewrites
    // it, so the label fades with its last number.
    EXPECT_EQ(Hud().comboLabel->text(), "Combo x 3");
    EXPECT_EQ(shownAt, glm::vec3(0.0f, 240.0f, 0.0f));
    EXPECT_TRUE(popping);
    EXPECT_TRUE(fading);
    EXPECT_EQ(ComboPosition(), glm::vec3(500.0f, 240.0f, 0.0f));
    EXPECT_EQ(Hud().comboLabel->alpha, 0.0f);
}

TEST(GameHUDTest, AComboIsFullyOpaqueWhenShownEvenAfterAFade) {
    ScreensSession game;
    Hud().UpdateComboLevel(2, true);
    Hud().UpdateComboLevel(0, false);
    game.Seconds(2.0);

    // The earlier fade left the alpha at 0 and the label off to the side, so showing it again has
    // to restore the alpha, the position and the text.
    Hud().UpdateComboLevel(4, true);

    EXPECT_EQ(Hud().comboLabel->alpha, 255.0f);
    EXPECT_EQ(Hud().comboLabel->text(), "Combo x 4");
    EXPECT_EQ(ComboPosition(), glm::vec3(0.0f, 240.0f, 0.0f));
}

TEST(GameHUDTest, AFadeWhileTheComboLabelIsParkedDoesNothing) {
    ScreensSession game;
    // Calling the handler for the fade's end parks the label without waiting for a fade. The alpha
    // is then set to 1 so that a wrongly started fade would be seen to lower it.
    Hud().ComboLabelTweenAlphaOver();
    Hud().comboLabel->alpha = 1.0f;

    Hud().UpdateComboLevel(9, false);
    game.Seconds(2.0);

    EXPECT_FALSE(Hud().comboLabelTweenAlpha->enabled());
    EXPECT_EQ(Hud().comboLabel->alpha, 1.0f);
    EXPECT_EQ(ComboPosition(), glm::vec3(500.0f, 240.0f, 0.0f));
}

struct Progress {
    int currentStep;
    int totalStepCount;
    float fill;
};

void PrintTo(const Progress& r, std::ostream* out) {
    *out << RowName("step", r.currentStep, "of", r.totalStepCount);
}

class GameHUDProgressionBar : public ::testing::TestWithParam<Progress> {};

TEST_P(GameHUDProgressionBar, FillsFromTheFirstStepToTheLastButOne) {
    ScreensSession game;
    Player_Handler::instance->currentStep = GetParam().currentStep;
    Platform_Manager::instance->totalStepCount = GetParam().totalStepCount;

    Hud().UpdateProgressionBar();

    EXPECT_FLOAT_EQ(Hud().progressionBar->fillAmount(), GetParam().fill);
}

// The fills fit (step - 2) / (total - 3), held between 0 and 1: step 42 of 83 gives 40/80 = 0.5,
// step 90 gives 88/80 and is cut to 1, and step 0 is raised to 0. With 3 steps in all the divisor
// is zero, and the bar must be empty.
INSTANTIATE_TEST_SUITE_P(Steps, GameHUDProgressionBar,
                         ::testing::Values(Progress{2, 83, 0.0f}, Progress{42, 83, 0.5f},
                                           Progress{82, 83, 1.0f}, Progress{90, 83, 1.0f},
                                           Progress{0, 83, 0.0f}, Progress{2, 3, 0.0f}),
                         ::testing::PrintToStringParamName());

TEST(GameHUDTest, TheLevelStartEmptiesTheBarShortlyAfter) {
    ScreensSession game;
    Hud().progressionBar->SetFillAmount(0.7f);

    Hud().ShowBestScore();
    // The reset comes with a delay: the old fill is still there after one frame and gone after
    // three. A check made right after the call would see the old value.
    game.Frames(1);
    const float early = Hud().progressionBar->fillAmount();
    game.Frames(2);

    EXPECT_FLOAT_EQ(early, 0.7f);
    EXPECT_FLOAT_EQ(Hud().progressionBar->fillAmount(), 0.0f);
}

TEST(GameHUDTest, AThemeChangeColoursTheCirclesAndTheBar) {
    ScreensSession game;
    ThemeElement theme;
    theme.color1 = Color::FromBytes(10, 20, 30);
    theme.color2 = Color::FromBytes(200, 100, 50);
    // With one theme in the list ChangeTheme has no other to pick, so the expected colours are
    // known.
    ColorThemeManager::instance->themes = {theme};

    ColorThemeManager::instance->ChangeTheme();

    EXPECT_EQ(Hud().leftCircleSprite->color(), theme.color1);
    EXPECT_EQ(Hud().progressionBar->color(), theme.color1);
    EXPECT_EQ(Hud().rightCircleSprite->color(), theme.color2);
    EXPECT_EQ(Hud().ProgressBG->color(), theme.color2);
}

TEST(GameHUDTest, TheLevelStartsInTheThemeColours) {
    ScreensSession game;
    const ThemeElement& theme = ColorThemeManager::instance->currentTheme;

    EXPECT_EQ(Hud().leftCircleSprite->color(), theme.color1);
    EXPECT_EQ(Hud().ProgressBG->color(), theme.color2);
}

TEST(GameHUDTest, ThePrivacyButtonFollowsTheRegionAndLogsIt) {
    const std::pair<const char*, bool> regions[] = {{"US", false}, {"DE", true}};
    for (const auto& [country, shown] : regions) {
        SessionOptions options;
        options.country = country;
        ScreensSession game({}, options);
        game.Mark();

        // The event is fired by hand after the mark, so the log compared below holds just its one
        // line and nothing from start-up. The two spaces in that line are part of the expected
        // text.
        Custom_Ostra::instance()->FireGDPREvent();

        EXPECT_EQ(Shown(Hud().GDPRBtnObj), shown) << country;
        EXPECT_EQ(
            game.Since("log"),
            (std::vector<json>{{{"text", shown ? "GDPR Btn Obj  True" : "GDPR Btn Obj  False"}}}))
            << country;
    }
}

TEST(GameHUDTest, ARunHidesTheBetweenRunsStateAndTheNextLevelStartShowsIt) {
    ScreensSession game;
    // The panel is opened before the run so that the last check can tell whether it was closed:
    // from a closed panel, a scale of 0 would prove nothing.
    game.OpenSettings();

    game.Press("PlayBtn");
    game.Frames(3);
    const bool bestDuringRun = Shown(&Hud().BestScoreLabel->gameObject());
    const bool menuDuringRun = ShownByName(game.engine(), "MainMenu_Handler");
    const bool playDuringRun = Shown(Hud().PlayBtnObj);
    // Called directly in place of reaching the next level. It must undo what starting the run hid:
    // the best score, the menu and the play button.
    Hud().ShowBestScore();

    EXPECT_FALSE(bestDuringRun);
    EXPECT_FALSE(menuDuringRun);
    EXPECT_FALSE(playDuringRun);
    EXPECT_TRUE(Shown(&Hud().BestScoreLabel->gameObject()));
    EXPECT_TRUE(ShownByName(game.engine(), "MainMenu_Handler"));
    EXPECT_TRUE(Shown(Hud().PlayBtnObj));
    EXPECT_EQ(SoundBtnScale(), 0.0f) << "the panel reopens closed";
}

TEST(GameHUDTest, TheScoreLabelShowsThePlainNumber) {
    ScreensSession game;

    Hud().UpdateScore(1234);

    // Four digits are used so that a thousands separator or padding would show.
    EXPECT_EQ(Hud().ScoreLabel->text(), "1234");
}

TEST(GameHUDTest, TheBestScoreLabelReadsTheStoredBest) {
    ScreensSession game({{"BestScore", 321}});

    EXPECT_EQ(Hud().BestScoreLabel->text(), "Best : 321");
}
} // namespace
