/*
 * Checks when the daily gift is offered, how it is taken and what its card blocks. A session gets
 * a fixed local clock and a stored LastSavedDateTime before its first frames, because the gift is
 * decided about a second into the game. GiftGame sets this up and runs past that point; the tests
 * then press buttons or report video results and compare the preference, particle, log and
 * visibility records made since the last mark. Other tests cover overlong stored text, a first
 * start, and taps aimed at the play area beneath the card.
 */
#include "ui/DailyGift.h"

#include "platform/input/TouchInput.h"
#include "platform/log/Debug.h"
#include "platform/log/PrintableText.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/UILabel.h"
#include "script/TapControl.h"
#include "support/RowName.h"
#include "support/ScreensSession.h"
#include "ui/GameHUD.h"

#include <algorithm>
#include <climits>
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
    facade.rewardVideoPurpose = purpose;
    facade.RewardedVideoComplete(result);
}

bool GiftShown() {
    return DailyGift::instance->gameObject().activeInHierarchy();
}

SessionOptions At(const char* now) {
    SessionOptions options;
    // The parsed value is used without a check, so `now` has to be a readable date.
    options.localClockStart = *DateTime::Parse(now);
    return options;
}

// A game past its first start, last gift taken at `stored`, started at `now` and run past
// the HUD's check.
struct GiftGame {
    GiftGame(const char* stored, const char* now, ScreensSession::SavedInts saved = {})
        : game(WithFirstStartDone(std::move(saved)), At(now)) {
        // Saved values are integers only, so the date text is written once the session exists. It
        // must be there before time runs, and the mark after it keeps this write out of what the
        // tests compare.
        game.engine().prefs().SetText("LastSavedDateTime", stored);
        game.Mark();
        // The gift comes up a second in and takes taps a moment later.
        game.Seconds(1.4);
    }

    static ScreensSession::SavedInts WithFirstStartDone(ScreensSession::SavedInts saved) {
        // Without this key the start would count as the first one, which stores a
        // LastSavedDateTime of its own over the one under test.
        saved.push_back({"FirstTime", 1});
        return saved;
    }

    ScreensSession game;
};

struct StoredDate {
    const char* name;
    const char* stored;
    const char* now;
    bool offered;
};

void PrintTo(const StoredDate& r, std::ostream* out) {
    *out << RowName(r.name);
}

class DailyGiftCheck : public ::testing::TestWithParam<StoredDate> {};

TEST_P(DailyGiftCheck, OffersTheGiftWhenTheDayOfTheMonthDiffersAndStoresNothing) {
    const StoredDate row = GetParam();
    GiftGame gift(row.stored, row.now);

    EXPECT_EQ(GiftShown(), row.offered);
    // Offering the gift is not taking it: the stored day must stay as it was until the gift is
    // collected.
    EXPECT_TRUE(gift.game.Since("pref").empty());
}

// Only the day number counts. From 31 January to 1 February it differs and the gift is offered;
// from 5 March to 5 April it is 5 both times and nothing is offered. The 30 February row has a day
// number unlike today's, so it shows that an impossible date is rejected and not compared by its
// digits.
INSTANTIATE_TEST_SUITE_P(
    Dates, DailyGiftCheck,
    ::testing::Values(StoredDate{"same day", "2026-03-05T08:00:00", "2026-03-05T23:59:00", false},
                      StoredDate{"next day across a month end", "2026-01-31T22:00:00",
                                 "2026-02-01T07:00:00", true},
                      StoredDate{"same day of the next month", "2026-03-05T08:00:00",
                                 "2026-04-05T08:00:00", false},
                      StoredDate{"day after in the next month", "2026-03-05T08:00:00",
                                 "2026-04-06T08:00:00", true},
                      StoredDate{"unparseable", "yesterday", "2026-04-06T08:00:00", false},
                      StoredDate{"impossible date", "2026-02-30T08:00:00", "2026-03-01T08:00:00",
                                 false},
                      StoredDate{"empty text", "", "2026-03-01T08:00:00", false}),
    ::testing::PrintToStringParamName());

struct LongDate {
    const char* name;
    std::string stored;
};

void PrintTo(const LongDate& r, std::ostream* out) {
    *out << RowName(r.name);
}

class DailyGiftLongDate : public ::testing::TestWithParam<LongDate> {};

// A stored text is outside input: its log line is cut, in the trace as in the log beyond it.
TEST_P(DailyGiftLongDate, IsLoggedOnABoundedLine) {
    const std::string whole = "LastSavedDateTime is no date: " + GetParam().stored;
    const std::string words = PrintableText(whole);
    // The length is measured on the printable form, and the ellipsis is added after the cut, so a
    // cut line is slightly longer than kMaxLine.
    const std::string expected =
        words.size() > Debug::kMaxLine ? words.substr(0, Debug::kMaxLine) + "\u2026" : words;
    std::vector<json> logged;
    std::vector<std::string> echoed;
    // The sink refers to the local `echoed`, so the previous one has to be put back before this
    // function returns. The inner block ends the session first, while this sink is still in place.
    Debug::Sink previous = Debug::SetSink(
        [&echoed](Debug::Level, const std::string& line) { echoed.push_back(line); });
    {
        ScreensSession game({{"FirstTime", 1}}, At("2026-04-06T08:00:00"));
        game.engine().prefs().SetText("LastSavedDateTime", GetParam().stored);
        game.Mark();
        game.Seconds(1.1);
        logged = game.Since("log");
        // This has to stay a check that does not return: leaving here would skip restoring the
        // sink.
        EXPECT_FALSE(GiftShown());
    }
    Debug::SetSink(std::move(previous));

    EXPECT_NE(std::find(logged.begin(), logged.end(), json{{"text", expected}}), logged.end());
    EXPECT_NE(std::find(echoed.begin(), echoed.end(), expected), echoed.end());
}

std::string SpacedDate(std::size_t length) {
    std::string text;
    // Whole pieces of 11 characters are added, so the text may overshoot: for 102400 it ends at
    // 102410. Month 13 and day 45 keep each piece from being a date.
    while (text.size() < length) {
        text += "2026-13-45 ";
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(Stored, DailyGiftLongDate,
                         ::testing::Values(LongDate{"one word of 100 KB",
                                                    std::string(100 * 1024, '7')},
                                           LongDate{"100 KB of words", SpacedDate(100 * 1024)}),
                         ::testing::PrintToStringParamName());

TEST(DailyGiftTest, AFreshInstallIsOfferedNothingOnItsFirstDay) {
    // No FirstTime is saved, so this is a first start. It stores the current day, which leaves no
    // difference in days for the gift to be offered on.
    ScreensSession game({}, At("2026-05-20T10:00:00"));
    game.Seconds(1.1);

    EXPECT_FALSE(GiftShown());
}

struct Taking {
    const char* name;
    int diamonds;
    // Results raised after the double button, in order.
    std::vector<std::pair<Result, Purpose>> videos;
    // Empty when the gift must not be taken; otherwise the balance expected in the store
    // afterwards.
    std::optional<int> stored;
};

void PrintTo(const Taking& r, std::ostream* out) {
    *out << RowName(r.name);
}

class DailyGiftTaking : public ::testing::TestWithParam<Taking> {};

TEST_P(DailyGiftTaking, AddsItsDiamondsOnceStoresTheDayAndCloses) {
    const Taking row = GetParam();
    // The clock runs with game time: the gift is taken a second after the start.
    GiftGame gift("2026-03-05T08:00:00", "2026-03-06T09:30:00", {{"Diamonds", row.diamonds}});
    ScreensSession& game = gift.game;
    ASSERT_TRUE(GiftShown());
    game.Mark();

    // A row without videos stands for the plain collect button.
    if (row.videos.empty()) {
        game.Press("CollectBtn");
    } else {
        game.Press("DoubleBtn");
        for (auto [result, purpose] : row.videos) {
            VideoEnds(result, purpose);
        }
    }

    // A video that failed or served another purpose leaves the card open, with no write and no
    // particles.
    if (!row.stored) {
        EXPECT_TRUE(GiftShown());
        EXPECT_TRUE(game.Since("pref").empty());
        EXPECT_TRUE(game.Since("particle").empty());
        return;
    }
    EXPECT_FALSE(GiftShown());
    // The whole list is compared, so the day must be stored before the balance and each of them
    // only once, even when two results arrive.
    EXPECT_EQ(game.Since("pref"),
              (std::vector<json>{{{"key", "LastSavedDateTime"}, {"text", "2026-03-06T09:30:01"}},
                                 {{"key", "Diamonds"}, {"int", *row.stored}}}));
    EXPECT_EQ(GameHUD::instance->DiamondLable->text(), std::to_string(*row.stored));
    EXPECT_EQ(GameHUD::instance->notifObj->activeInHierarchy(), *row.stored >= 100);
    const std::vector<json> bursts = game.Since("particle");
    // The size is asserted first because the next check indexes the first element.
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]["name"], "diamondGiftParticle");
}

// Collecting adds 25 and doubling adds 50: 10 becomes 35 or 60. The balance is held within limits:
// INT_MAX - 3 plus 25 stops at INT_MAX instead of overflowing, and -40 plus 25 is stored as 0.
INSTANTIATE_TEST_SUITE_P(
    Ways, DailyGiftTaking,
    ::testing::Values(
        Taking{"collect", 10, {}, 35}, Taking{"collect to the badge", 80, {}, 105},
        Taking{"collect near the limit", INT_MAX - 3, {}, INT_MAX},
        Taking{"collect over a negative balance", -40, {}, 0},
        Taking{"double", 10, {{Result::Success, Purpose::Gift}}, 60},
        Taking{"double once for two results",
               10,
               {{Result::Success, Purpose::Gift}, {Result::Success, Purpose::Gift}},
               60},
        Taking{"video for a character", 10, {{Result::Success, Purpose::Character}}, {}},
        Taking{"video for a continue", 10, {{Result::Success, Purpose::CountinueGame}}, {}},
        Taking{"video closed early", 10, {{Result::Fail, Purpose::Gift}}, {}}),
    ::testing::PrintToStringParamName());

TEST(DailyGiftTest, AVideoFinishingWhileNoGiftIsShownAddsNothing) {
    // Both dates fall on the 5th, so no gift is up when the successful gift video is reported.
    GiftGame gift("2026-03-05T08:00:00", "2026-03-05T09:30:00", {{"Diamonds", 10}});
    gift.game.Mark();

    VideoEnds(Result::Success, Purpose::Gift);

    EXPECT_TRUE(gift.game.Since("pref").empty());
}

// A finger tapping the screen's lower left corner, off every control but the play area.
void TapTheBackground(ScreensSession& game) {
    game.engine().input().Down(0, {60.0f, 400.0f});
    game.Frames(1);
    game.engine().input().Up(0);
    game.Seconds(0.2);
}

struct Background {
    const char* name;
    const char* today;
    bool runStarts;
};

void PrintTo(const Background& r, std::ostream* out) {
    *out << RowName(r.name);
}

class DailyGiftBackground : public ::testing::TestWithParam<Background> {};

TEST_P(DailyGiftBackground, TakesTheTapSoNoRunStartsBeneathIt) {
    const Background row = GetParam();
    GiftGame gift("2026-03-05T08:00:00", row.today);
    ASSERT_EQ(GiftShown(), !row.runStarts);
    gift.game.Mark();

    TapTheBackground(gift.game);

    // The best score label is hidden when a run starts, so one false record means the tap got
    // through. The row without a gift proves that the tapped point does start a run when nothing
    // covers it.
    EXPECT_EQ(gift.game.ShownSince("BestScoreLabel"),
              row.runStarts ? std::vector<bool>{false} : std::vector<bool>{});
}

TEST(DailyGiftTest, ThePlayControlUnderTheCardCannotBePressed) {
    GiftGame gift("2026-03-05T08:00:00", "2026-03-06T09:30:00");

    // TapControl returns the reason for refusing a tap, or nothing when the tap is possible.
    const std::optional<std::string> refused = TapControl(gift.game.engine(), "PlayBtn");

    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("under the modal screen Shade"), std::string::npos) << *refused;
    EXPECT_TRUE(GiftShown());
}

INSTANTIATE_TEST_SUITE_P(Screens, DailyGiftBackground,
                         ::testing::Values(Background{"gift shown", "2026-03-06T09:30:00", false},
                                           Background{"no gift", "2026-03-05T09:30:00", true}),
                         ::testing::PrintToStringParamName());
} // namespace
