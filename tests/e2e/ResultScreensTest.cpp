/*
 * Plays the game through E2eRunner, by script or with the built-in bot, and judges the result
 * screens by exit code, error text and traced JSON records. Values and IntWrites reduce a trace to
 * the ordered values of one object or one stored key, so a test can compare whole sequences. The
 * fixture gives each test its own data directory, so saved levels and scores do not carry over.
 */
#include "e2e/E2eRunner.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"
#include "support/TraceRecords.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {
using nlohmann::json;

// The values of one kind of record for one object, in trace order, after start-up.
std::vector<json> Values(const std::vector<json>& records, const std::string& ev,
                         const std::string& name, const std::string& field) {
    std::vector<json> values;
    for (const json& record : records) {
        // A const json cannot add a missing key, so "ev" and "t" must be in the records; "name"
        // may be absent, as value() then yields an empty string that matches no object asked for
        // here. A record at exactly 0.1 still counts as start-up.
        if (record["ev"] == ev && record.value("name", "") == name && record["t"] > 0.1) {
            values.push_back(record[field]);
        }
    }
    return values;
}

// Unlike Values this has no time limit, so writes made during start-up count too; an empty result
// means the trace holds no write of the key.
std::vector<json> IntWrites(const std::vector<json>& records, const std::string& key) {
    std::vector<json> values;
    for (const json& record : records) {
        if (record["ev"] == "pref" && record["key"] == key) {
            values.push_back(record["int"]);
        }
    }
    return values;
}

class ResultScreens : public ::testing::Test {
protected:
    std::string DataDir() { return (dir_.Path() / "data").string(); }

private:
    TempDir dir_;
};

TEST_F(ResultScreens, ALostLevelShowsHowFarItGotAndRetryReplaysTheSameLevel) {
    const E2eRun run = E2eRunner::Run({"run", "--data-dir", DataDir(), "--script",
                                       E2eRunner::Script("lose-and-retry.script").string()});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> records = run.Records();
    const std::vector<json> progress = Values(records, "label", "LevelCompletedLabel", "text");
    ASSERT_EQ(progress.size(), 1u);
    const std::string text = progress[0].get<std::string>();
    const std::string suffix = "% Completed";
    // Strictly longer than the suffix, so a number has room before it and the unsigned subtraction
    // below cannot wrap round.
    ASSERT_GT(text.size(), suffix.size());
    EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix);
    // stoi stops at the first character that is not a digit: "37% Completed" gives 37.
    EXPECT_GT(std::stoi(text), 0) << text;
    EXPECT_EQ(Values(records, "active", "LevelFailScreen", "value"),
              (std::vector<json>{true, false}));
    const std::vector<json> states = run.Records("state");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["screen"], "LevelFailScreen");
    EXPECT_EQ(states[1]["screen"], "MainMenu_Handler");
    EXPECT_EQ(states[1]["currentStep"], 2) << "the ball waits on the first platform";
    EXPECT_EQ(states[2]["screen"], "none");
    for (const json& state : states) {
        EXPECT_EQ(state["level"], 1);
    }
    // Losing must not store a level at all, not even the same one again.
    EXPECT_EQ(IntWrites(records, "CurrentLevelNumber"), std::vector<json>{});
    EXPECT_EQ(IntWrites(records, "BestScore").size(), 1u);
}

TEST_F(ResultScreens, AResultScreenControlCannotBeTappedWhileItsScreenIsHidden) {
    const E2eRun run =
        E2eRunner::Run({"run", "--data-dir", DataDir()}, "wait 0.5\npress NextLevelBtn\n");

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("script line 2: cannot tap NextLevelBtn: it is inactive"),
              std::string::npos)
        << run.err;
}

struct EarlyTap {
    std::string control;
    std::string screen;
};

class ResultScreensBeforeTheFirstFrame : public ResultScreens,
                                         public ::testing::WithParamInterface<EarlyTap> {};

// The screens are built hidden: before any frame none is up, traced as shown or tappable.
TEST_P(ResultScreensBeforeTheFirstFrame, ItsControlCannotBeTappedAndNoScreenIsUp) {
    const std::string press = "press " + GetParam().control;
    const E2eRun run = E2eRunner::Run({"run", "--data-dir", DataDir()}, "dump\n" + press + "\n");

    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("script line 2: cannot tap " + GetParam().control + ": it is inactive"),
              std::string::npos)
        << run.err;
    const std::vector<json> states = run.Records("state");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["screen"], "MainMenu_Handler");
    // Reads the raw records, since Values would drop everything this early. A record of either
    // name fails the test, even one that says the object is hidden.
    for (const json& record : run.Records("active")) {
        EXPECT_NE(record["name"], GetParam().screen) << record;
        EXPECT_NE(record["name"], GetParam().control) << record;
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, ResultScreensBeforeTheFirstFrame,
                         ::testing::Values(EarlyTap{"RestartBtn", "LevelFailScreen"},
                                           EarlyTap{"NextLevelBtn", "LevelClearScreen"},
                                           EarlyTap{"ContinueCancelBtn", "ContinueScreen"},
                                           EarlyTap{"ContinueAdBtn", "ContinueScreen"}),
                         [](const ::testing::TestParamInfo<EarlyTap>& row) {
                             // Test names must be unique and plain, so the control serves:
                             // ContinueScreen stands in two rows.
                             return row.param.control;
                         });

// Clearing a level takes steering that sees the track, so the built-in player plays; it
// leaves every screen through the screen's own control, as a person would.
TEST_F(ResultScreens, AClearedLevelIsPassedAndItsNextControlStartsTheNextLevelKeepingTheScore) {
    const std::string trace =
        (std::filesystem::path(DataDir()).parent_path() / "bot.jsonl").string();
    const E2eRun run =
        E2eRunner::Run({"bot", "--levels", "10", "--data-dir", DataDir(), "--trace", trace});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::optional<json> cleared;
    for (const json& line : TraceRecords(run.out)) {
        if (line["outcome"] == "cleared" && !cleared) {
            cleared = line;
        }
    }
    ASSERT_TRUE(cleared) << run.out;
    const int level = (*cleared)["level"];
    const std::vector<json> records = TraceRecords(ReadFile(trace));
    const std::string passed = "Level " + std::to_string(level) + " Passed";
    auto shown = std::find_if(records.begin(), records.end(), [&](const json& r) {
        return r["ev"] == "label" && r["name"] == "LevelClearLabel" && r["text"] == passed;
    });
    ASSERT_NE(shown, records.end()) << passed;
    // Cutting the trace at the label leaves out the stored levels and screens of earlier play.
    std::vector<json> after(shown, records.end());
    // If level 3 was cleared, the label read "Level 3 Passed", the stored number must be 4 and the
    // level label "4".
    EXPECT_EQ(IntWrites(after, "CurrentLevelNumber").front(), level + 1);
    EXPECT_EQ(Values(after, "label", "leftLevelNoLabel", "text").front(),
              std::to_string(level + 1));
    const std::vector<json> screen = Values(after, "active", "LevelClearScreen", "value");
    // The bot may clear more levels and show the screen again, so only the first showing and
    // hiding are judged.
    ASSERT_GE(screen.size(), 2u);
    EXPECT_EQ(screen[0], true);
    EXPECT_EQ(screen[1], false);
    EXPECT_EQ(Values(after, "active", "PlayBtn", "value").front(), true);
    const std::vector<json> scores = Values(after, "label", "ScoreLabel", "text");
    // The label need not be written again after the clear; if it is, the score may have grown but
    // not dropped.
    if (!scores.empty()) {
        EXPECT_GE(std::stoi(scores.front().get<std::string>()), (*cleared)["score"].get<int>());
    }
}
} // namespace
