/*
 * Plays whole game sessions to check when the rating box opens and what its buttons do. Levels are
 * cleared through the clear screen, and the tests then read what the session recorded after its
 * latest Mark: boxes shown, settings written, labels and opened addresses. Whether the box has
 * been shown is kept in saved state, so some tests start a second session on the same data.
 */
#include "platform/storage/PlayerPrefs.h"
#include "script/TapControl.h"
#include "support/RowName.h"
#include "support/ScreensSession.h"
#include "support/TempDir.h"
#include "ui/LevelClearScreen.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {
using nlohmann::json;

// Clears levels as a player does, through the clear screen's next-level control.
void ClearLevels(ScreensSession& game, int count) {
    for (int i = 0; i < count; ++i) {
        LevelClearScreen::instance->EnableScreen(true);
        game.Frames(1);
        game.Press("NextLevelBtn");
        game.Frames(1);
    }
}

struct StoredCase {
    const char* name;
    int stored;
    bool opens;
};

// googletest builds the row's test name from this output, and names such as "never shown" contain
// a space, which it does not accept there.
void PrintTo(const StoredCase& r, std::ostream* out) {
    *out << RowName(r.name);
}

class RateBoxOnTheFourthClear : public ::testing::TestWithParam<StoredCase> {};

// Only a stored 1 keeps the box shut; 2 opens it just as 0 does. Opening writes the setting once,
// as 1, and a box that stays shut leaves the stored value untouched.
TEST_P(RateBoxOnTheFourthClear, OpensUnlessTheInstallHasShownItAlready) {
    ScreensSession game({{"ReviewPopupOpen", GetParam().stored}});
    ClearLevels(game, 3);
    // Marks after three clears so that the showing must come from the fourth.
    game.Mark();

    ClearLevels(game, 1);

    EXPECT_EQ(game.ShownSince("RateBox"),
              GetParam().opens ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(game.WritesSince("ReviewPopupOpen").size(), GetParam().opens ? 1u : 0u);
    EXPECT_EQ(PlayerPrefs::GetInt("ReviewPopupOpen", 0), GetParam().opens ? 1 : GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Stored, RateBoxOnTheFourthClear,
                         ::testing::Values(StoredCase{"never shown", 0, true},
                                           StoredCase{"shown", 1, false},
                                           StoredCase{"another value", 2, true}),
                         ::testing::PrintToStringParamName());

// The box of an install that keeps its saved state between starts.
class RateBoxTest : public ::testing::Test {
protected:
    // Sessions made with these options within one test share a directory, so the second finds what
    // the first saved.
    SessionOptions Stored() const {
        SessionOptions options;
        options.dataDir = dir_.Path();
        return options;
    }
    static void RemoteFrequency(ScreensSession& game, const std::string& value) {
        game.session().remoteSettings().Deliver("RateFrequency", value);
        game.Frames(1);
    }

    TempDir dir_;
};

TEST_F(RateBoxTest, OpensAtTheRemoteFrequencyOverTheGameAndYesLeadsToTheStore) {
    ScreensSession game({}, Stored());
    RemoteFrequency(game, "2");
    game.Mark();

    ClearLevels(game, 2);

    EXPECT_EQ(game.ShownSince("RateBox"), std::vector<bool>{true});
    bool yesLabel = false;
    for (const json& label : game.Since("label")) {
        yesLabel = yesLabel || (label["name"] == "Text" && label["text"] == "Rate Skipstone");
    }
    EXPECT_TRUE(yesLabel) << "the yes label is not the product's";
    // An answer here is the reason the tap was refused; an empty one would mean the play button
    // was tapped through the box.
    const std::optional<std::string> covered = TapControl(game.engine(), "PlayBtn");
    ASSERT_TRUE(covered.has_value()) << "the play button was tappable under the box";
    EXPECT_NE(covered->find("RateShade"), std::string::npos) << *covered;

    // A box that comes up by itself refuses taps for a short guard time, so the press has to wait
    // it out.
    game.Seconds(0.35);
    game.Press("YesBtn");
    game.Frames(1);

    EXPECT_EQ(game.ShownSince("RateBox"), (std::vector<bool>{true, false}));
    const std::vector<json> urls = game.Since("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["address"], "market://details?id=com.skipstone.game");
    EXPECT_EQ(game.engine().scene().Find("RateBox"), nullptr);
}

TEST_F(RateBoxTest, NoClosesItAndItNeverOpensAgainOnThisInstall) {
    {
        // The inner scope ends this session before the next one starts on the same directory.
        ScreensSession game({}, Stored());
        ClearLevels(game, 4);
        game.Seconds(0.35);
        game.Press("NoBtn");
        game.Frames(1);
        EXPECT_TRUE(game.Since("url").empty());
        EXPECT_EQ(game.engine().scene().Find("RateBox"), nullptr);
    }
    ScreensSession again({}, Stored());
    again.Mark();

    ClearLevels(again, 4);

    EXPECT_TRUE(again.ShownSince("RateBox").empty());
}

// The count stands at 3 when the frequency drops to 2. Five more clears pass 4, 6 and 8 and still
// open nothing, so the box waits for the exact count, not for a multiple or for any count beyond
// it.
TEST_F(RateBoxTest, AFrequencyChangedPastTheCountOpensNothingThisRun) {
    ScreensSession game;
    ClearLevels(game, 3);
    RemoteFrequency(game, "2");
    game.Mark();

    ClearLevels(game, 5);

    EXPECT_TRUE(game.ShownSince("RateBox").empty());
}
} // namespace
