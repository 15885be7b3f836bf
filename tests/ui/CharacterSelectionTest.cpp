/*
 * Tests the character screen in an assembled game: opening and centring, the carousel, and the
 * three ways to get a character, which are selecting, buying with diamonds and watching a video.
 * Controls are tapped by name or by pixel, and the results are read from the "pref" and "log"
 * records, from which buttons are shown, and from which of the ball's characters is active. The
 * helpers reach the game through static instances, so a session must be alive when they are
 * called. Most tests start from Opened, which sets the mark after the screen has settled.
 */
#include "ui/CharacterSelection.h"

#include "core/Player_Handler.h"
#include "platform/input/Screen.h"
#include "platform/input/TouchInput.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "script/TapControl.h"
#include "support/RowName.h"
#include "support/ScreensSession.h"
#include "support/TempDir.h"
#include "ui/GameHUD.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {
using nlohmann::json;
using Result = Custom_Ostra::RewardedVideoAdResult;
using Purpose = Custom_Ostra::RewardedVideoAdPurpose;

// A video shown for that purpose ends so, as the ads service reports it to the facade.
void VideoEnds(Result result, Purpose purpose) {
    Custom_Ostra& facade = *Custom_Ostra::instance();
    // The completion call carries a result but no purpose, so the purpose has to be in place
    // before it.
    facade.rewardVideoPurpose = purpose;
    facade.RewardedVideoComplete(result);
}

// Shares its name with the platform's Screen class. Screen::width() still means the class, because
// a name before :: is never looked up as a function.
CharacterSelection& Screen() {
    return *CharacterSelection::instance;
}

bool Shown(const GameObject* object) {
    return object->activeInHierarchy();
}

bool ScreenShown() {
    return Shown(&Screen().gameObject());
}

// The ball's character in view.
int Worn() {
    // Gives the index of the first active character, or -1 when none is active. The index is the
    // number used in the "Char_" keys and in CurrentSelectedChar.
    const auto& characters = Player_Handler::instance->characters;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i]->activeSelf()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A game past its first start, the character screen open and centred on `cell`.
struct Opened {
    explicit Opened(ScreensSession::SavedInts saved = {}, std::optional<int> cell = std::nullopt)
        : game(WithFirstStart(std::move(saved))) {
        game.Press("CharacterBtn");
        // These frames let the opening centring take place. The cell is chosen after them, so that
        // the opening does not move the view back to the character in use.
        game.Frames(2);
        if (cell) {
            // No frame follows, so the tests that look at the buttons straight away rely on
            // CenterOn updating them at once. A cell number out of range throws from at().
            Screen().centerOnChildObj->CenterOn(*Screen().characters.at(*cell));
        }
        // Set last, so that records made by starting the game and opening the screen do not count
        // as results of the test.
        game.Mark();
    }

    static ScreensSession::SavedInts WithFirstStart(ScreensSession::SavedInts saved) {
        // Put in front because the session writes the keys in list order: a value the test gives
        // for the same key is written later and replaces this one.
        saved.insert(saved.begin(), {{"FirstTime", 1}, {"Char_0", 1}});
        return saved;
    }

    ScreensSession game;
};

// The screen pixel of a canvas point.
glm::vec2 Pixel(glm::vec2 canvas) {
    const glm::vec2 screen(static_cast<float>(Screen::width()),
                           static_cast<float>(Screen::height()));
    // The reverse of the canvas scaling, with the origin moved from the middle to the corner. For
    // a 720x1280 canvas on 1080x1920 pixels, (-220, -160) becomes (-330, -240) and then (210,
    // 720).
    return canvas / UICanvas::unitsPerPixel() + screen * 0.5f;
}

// Compares whole records, so it works on the output of Since(), where "text" is what remains; a
// record still holding "t" would not match.
bool Logged(const std::vector<json>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), json{{"text", text}}) != lines.end();
}

struct EarlyTap {
    const char* control;
    // A pointer to member and not an object, because the rows are built before there is a screen.
    // Control() applies it to the instance of the running test.
    GameObject* CharacterSelection::*field;
    // Where on the canvas the control is the topmost one while the three overlap.
    glm::vec2 at;
};

void PrintTo(const EarlyTap& r, std::ostream* out) {
    *out << RowName(r.control);
}

class CharacterSelectionBeforeCentring : public ::testing::TestWithParam<EarlyTap> {
protected:
    // The screen opened on a locked character with diamonds enough to buy it; the centring
    // is still to come.
    CharacterSelectionBeforeCentring()
        : game({{"FirstTime", 1}, {"Char_0", 1}, {"CurrentSelectedChar", 3}, {"Diamonds", 150}}) {
        // Unlike Opened, no frames are asked for after the press, as they would bring on the
        // centring and end the state under test.
        game.Press("CharacterBtn");
        game.Mark();
    }

    GameObject& Control() { return *(Screen().*GetParam().field); }

    ScreensSession game;
};

TEST_P(CharacterSelectionBeforeCentring, AScriptedTapIsRefusedAndTakesNothing) {
    EXPECT_EQ(TapControl(game.engine(), GetParam().control),
              std::string("cannot tap ") + GetParam().control + ": no character is centred yet");
    // Gives a tap that was wrongly let through a frame to act in before the checks.
    game.Frames(1);

    EXPECT_TRUE(game.Since("pref").empty());
    EXPECT_TRUE(game.Since("ads").empty());
    EXPECT_FALSE(Logged(game.Since("log"), "ShowRewardedVideo Ads"));
    EXPECT_TRUE(ScreenShown());
}

TEST_P(CharacterSelectionBeforeCentring, AFingerTapIsTakenByTheControlAndDoesNothing) {
    // Makes sure the point belongs to the control of this row. The three buttons overlap at this
    // stage, so a wrong point would test another one.
    ASSERT_EQ(UIRoot::instance->HitTest(Pixel(GetParam().at)), Control().GetComponent<UIButton>());
    TouchInput& finger = game.engine().input();

    // Within the delay of the centring, as on a fast machine.
    finger.Down(0, Pixel(GetParam().at));
    finger.Up(0);
    // Two frames of 0.004 s pass just 8 ms, which keeps the touch ahead of the centring. The
    // normal frame after them gives a late reaction the chance to show up.
    game.Frames(2, 0.004f);
    game.Frames(1);

    EXPECT_EQ(UIRoot::instance->lastHit(), &Control()) << "the touch fell through";
    EXPECT_TRUE(game.Since("pref").empty());
    EXPECT_TRUE(game.Since("ads").empty());
    EXPECT_FALSE(Logged(game.Since("log"), "ShowRewardedVideo Ads"));
    EXPECT_TRUE(ScreenShown());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, CharacterSelectionBeforeCentring,
    ::testing::Values(EarlyTap{"DiamondBtn", &CharacterSelection::diamondBtn, {-220, -160}},
                      EarlyTap{"SelectBtn", &CharacterSelection::selectBtn, {0, -160}},
                      EarlyTap{"VideoAdBtn", &CharacterSelection::videoAdBtn, {220, -160}}),
    ::testing::PrintToStringParamName());

TEST(CharacterSelectionTest, OpeningCentresOnTheCharacterInUseAndOffersToSelectIt) {
    Opened open({{"Char_2", 1}, {"CurrentSelectedChar", 2}});

    EXPECT_TRUE(ScreenShown());
    EXPECT_TRUE(Shown(Screen().UIRoot3D));
    ASSERT_NE(Screen().centerOnChildObj->centeredObject(), nullptr);
    // The cells are named after their character number, so "2" is the character saved as in use.
    EXPECT_EQ(Screen().centerOnChildObj->centeredObject()->name(), "2");
    EXPECT_TRUE(Shown(Screen().selectBtn));
    EXPECT_FALSE(Shown(Screen().diamondBtn));
    EXPECT_FALSE(Shown(Screen().videoAdBtn));
}

TEST(CharacterSelectionTest, ALockedCellOffersDiamondsAndAVideoWhateverTheBalance) {
    // No diamonds are saved, yet both offers are expected; whether the balance suffices is settled
    // when the button is pressed.
    Opened open({}, 4);

    EXPECT_FALSE(Shown(Screen().selectBtn));
    EXPECT_TRUE(Shown(Screen().diamondBtn));
    EXPECT_TRUE(Shown(Screen().videoAdBtn));
}

TEST(CharacterSelectionTest, CellsStand180ApartInTheOrderOfTheSequenceWithOwnMaterials) {
    ScreensSession game;

    for (std::size_t i = 0; i < Screen().sequence.size(); ++i) {
        // The sequence turns a place in the row into a character number, so the distance follows
        // the place: the third cell stands at 360 whichever character it holds.
        const GameObject& cell = *Screen().characters.at(Screen().sequence[i]);
        EXPECT_EQ(cell.transform().localPosition().x, 180.0f * static_cast<float>(i));
        EXPECT_FALSE(cell.GetChild(1)->activeSelf()) << "the name stays hidden";
    }
}

struct Offset {
    float offset;
    float scale;
};

void PrintTo(const Offset& r, std::ostream* out) {
    *out << RowName("offset", r.offset);
}

class CharacterSelectionCarousel : public ::testing::TestWithParam<Offset> {};

TEST_P(CharacterSelectionCarousel, ACellShrinksWithItsDistanceFromTheCentre) {
    const Offset row = GetParam();
    Opened open;
    UIPanel& view = *Screen().characters[0]->parent()->parent()->GetComponent<UIPanel>();
    // With no strength the spring cannot pull the view back to the centred cell before the scale
    // is read.
    Screen().centerOnChildObj->springStrength = 0.0f;

    // Moving the view left by the offset is the same as moving the cell right by it, hence the
    // minus.
    view.clipOffset.x = -row.offset;
    open.game.Frames(1);

    EXPECT_FLOAT_EQ(Screen().characters[0]->transform().localScale().x, row.scale);
    EXPECT_FLOAT_EQ(Screen().characters[0]->transform().localScale().z, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, CharacterSelectionCarousel,
                         ::testing::Values(Offset{0.0f, 1.0f}, Offset{90.0f, 0.7f},
                                           Offset{200.0f, 0.4f}, Offset{-45.0f, 153.0f / 180.0f},
                                           Offset{0.75f, 1.0f}, Offset{2.5f, 178.0f / 180.0f},
                                           Offset{-7.5f, 176.0f / 180.0f}),
                         ::testing::PrintToStringParamName());

struct Purchase {
    int diamonds;
    bool bought;
};

void PrintTo(const Purchase& r, std::ostream* out) {
    *out << RowName(r.diamonds, "diamonds");
}

class CharacterSelectionBuy : public ::testing::TestWithParam<Purchase> {};

TEST_P(CharacterSelectionBuy, BuysTheCentredCharacterForAHundredDiamonds) {
    const Purchase row = GetParam();
    Opened open({{"Diamonds", row.diamonds}}, 3);

    open.game.Press("DiamondBtn");

    if (!row.bought) {
        EXPECT_TRUE(open.game.Since("pref").empty());
        EXPECT_TRUE(ScreenShown());
        // The refusal leaves one log line and nothing else: no write, the screen still open, and
        // the ball still wearing character 0.
        EXPECT_EQ(open.game.Since("log"), (std::vector<json>{{{"text", "not enough diamond"}}}));
        EXPECT_EQ(Worn(), 0);
        return;
    }
    // The whole list is compared, which fixes the order of the writes as well: the price is taken,
    // the character is unlocked, then it is selected. Any further write fails the test.
    EXPECT_EQ(open.game.Since("pref"),
              (std::vector<json>{{{"key", "Diamonds"}, {"int", row.diamonds - 100}},
                                 {{"key", "Char_3"}, {"int", 1}},
                                 {{"key", "CurrentSelectedChar"}, {"int", 3}}}));
    EXPECT_FALSE(ScreenShown());
    EXPECT_FALSE(Shown(Screen().UIRoot3D));
    EXPECT_EQ(Worn(), 3);
    EXPECT_EQ(GameHUD::instance->DiamondLable->text(), std::to_string(row.diamonds - 100));
    // The notice stays lit while what is left would still pay for another character: 250 leaves
    // 150 and shows it, 100 leaves 0 and hides it.
    EXPECT_EQ(GameHUD::instance->notifObj->activeInHierarchy(), row.diamonds - 100 >= 100);
}

// 100 and 99 stand on either side of the price, and the negative balance must be refused like any
// other that is too small.
INSTANTIATE_TEST_SUITE_P(Balances, CharacterSelectionBuy,
                         ::testing::Values(Purchase{100, true}, Purchase{99, false},
                                           Purchase{250, true}, Purchase{-5, false}),
                         ::testing::PrintToStringParamName());

struct Video {
    const char* name;
    Result result;
    Purpose purpose;
    bool unlocks;
};

void PrintTo(const Video& r, std::ostream* out) {
    *out << RowName(r.name);
}

class CharacterSelectionVideo : public ::testing::TestWithParam<Video> {};

TEST_P(CharacterSelectionVideo, OnlyAWatchedCharacterVideoUnlocksAndSelects) {
    const Video row = GetParam();
    Opened open({}, 5);
    open.game.Press("VideoAdBtn");

    // Overwrites whatever purpose the press left in the facade, which is how one button press can
    // serve the rows meant for the gift and the continue.
    VideoEnds(row.result, row.purpose);

    EXPECT_EQ(open.game.WritesSince("Char_5").size(), row.unlocks ? 1u : 0u);
    EXPECT_EQ(ScreenShown(), !row.unlocks);
    EXPECT_EQ(Worn(), row.unlocks ? 5 : 0);
    if (!row.unlocks) {
        EXPECT_TRUE(open.game.Since("pref").empty());
    }
}

// The first row has both the right result and the right purpose; the others change one of the two
// and must unlock nothing.
INSTANTIATE_TEST_SUITE_P(
    Results, CharacterSelectionVideo,
    ::testing::Values(Video{"watched", Result::Success, Purpose::Character, true},
                      Video{"closed early", Result::Fail, Purpose::Character, false},
                      Video{"for the gift", Result::Success, Purpose::Gift, false},
                      Video{"for a continue", Result::Success, Purpose::CountinueGame, false}),
    ::testing::PrintToStringParamName());

TEST(CharacterSelectionTest, AVideoFinishingAfterTheScreenClosedUnlocksNothing) {
    Opened open({}, 5);
    open.game.Press("BackBtn");

    // The same result and purpose unlock the character in the "watched" row, so the closed screen
    // is what makes the difference here.
    VideoEnds(Result::Success, Purpose::Character);

    EXPECT_FALSE(ScreenShown());
    EXPECT_TRUE(open.game.Since("pref").empty());
}

TEST(CharacterSelectionTest, SelectingAnUnlockedCharacterWearsItAtOnce) {
    Opened open({{"Char_6", 1}}, 6);

    open.game.Press("SelectBtn");

    // One write is expected, for the selection; the character is already owned, so neither its key
    // nor the balance is touched.
    EXPECT_EQ(open.game.Since("pref"),
              (std::vector<json>{{{"key", "CurrentSelectedChar"}, {"int", 6}}}));
    EXPECT_EQ(Worn(), 6);
    EXPECT_FALSE(ScreenShown());
}

TEST(CharacterSelectionTest, ABoughtCharacterIsWornAgainAfterARestart) {
    // Declared before both sessions, so the directory is removed after they have gone.
    TempDir dir;
    SessionOptions options;
    options.dataDir = dir.Path();
    {
        // The inner block ends this session before the next one starts on the same directory, so
        // Worn() afterwards looks at the second game.
        ScreensSession game({{"Diamonds", 100}}, options);
        game.Press("CharacterBtn");
        game.Frames(2);
        Screen().centerOnChildObj->CenterOn(*Screen().characters.at(4));
        game.Press("DiamondBtn");
    }
    // Gets no saved keys of its own, so character 4 can come from nothing but the data directory.
    ScreensSession restarted({}, options);

    EXPECT_EQ(Worn(), 4);
}

TEST(CharacterSelectionTest, AStoredCharacterOutsideTheSequenceOpensOnTheFirstCell) {
    // No cell carries 42, so the screen has to fall back to a cell that exists.
    Opened open({{"CurrentSelectedChar", 42}});

    EXPECT_EQ(Screen().centerOnChildObj->centeredObject()->name(), "0");
    EXPECT_TRUE(open.game.Since("pref").empty());
}

TEST(CharacterSelectionTest, ASwipeOnTheCarouselScrollsItAndStartsNoRun) {
    Opened open;
    ScreensSession& game = open.game;
    TouchInput& finger = game.engine().input();

    finger.Down(0, {540.0f, 1100.0f});
    game.Frames(1);
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 30 pixels make 300, which is 200 canvas units at 1.5 pixels each and so
        // more than the 180 between cells. A frame after each step lets the game see a moving
        // finger and not a single jump.
        finger.MoveBy(0, {-30.0f, 0.0f});
        game.Frames(1);
    }
    finger.Up(0);
    // Leaves the carousel time to settle on a cell before the centred one is read.
    game.Seconds(1.0);

    EXPECT_NE(Screen().centerOnChildObj->centeredObject()->name(), "0");
    EXPECT_TRUE(game.ShownSince("BestScoreLabel").empty()) << "a run started";
    // TapControl returns a text when it refuses, so a value here means that the play button cannot
    // be reached behind the screen.
    EXPECT_TRUE(TapControl(game.engine(), "PlayBtn").has_value());
    EXPECT_TRUE(ScreenShown());
}
} // namespace
