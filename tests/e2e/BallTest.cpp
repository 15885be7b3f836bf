/*
 * Runs the built program as a child process with real command lines and checks its exit code,
 * output and trace records. One test plays a scripted drag, two let the bot play, and a table of
 * wrong bot arguments checks the refusals. Tests that need a data directory take a fresh one from
 * the fixture, which keeps it until the test ends. The playing tests assert the exit code before
 * they parse the output, so a failed start shows the program's error text.
 */
#include "e2e/E2eRunner.h"
#include "support/RowName.h"
#include "support/TempDir.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using nlohmann::json;

class Ball : public ::testing::Test {
protected:
    // Each call makes another directory, so a test whose runs must share a store has to call this
    // once and keep the path.
    std::string DataDir() {
        dirs_.push_back(std::make_unique<TempDir>());
        return (dirs_.back()->Path() / "data").string();
    }

private:
    std::vector<std::unique_ptr<TempDir>> dirs_;
};

TEST_F(Ball, AScriptThatPressesPlayAndDragsPlaysTheLevelToItsEnd) {
    const E2eRun run = E2eRunner::Run({"run", "--data-dir", DataDir(), "--script",
                                       E2eRunner::Script("steer-right.script").string()});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> states = run.Records("state");
    ASSERT_EQ(states.size(), 2u);
    // 98 * 11 / 1080 is about 0.998; the steering value and the ball's first coordinate must both
    // match it in the first state record, within 0.00001.
    const float dragged = 98.0f * 11.0f / 1080.0f;
    EXPECT_NEAR(states[0]["steerX"].get<float>(), dragged, 1e-5f);
    EXPECT_NEAR(states[0]["ball"][0].get<float>(), dragged, 1e-5f);
    const std::vector<json> landings = run.Records("landing");
    ASSERT_GE(landings.size(), 2u);
    EXPECT_EQ(landings[0]["currentStep"], 3);
    EXPECT_EQ(landings[1]["currentStep"], 4);
    // A tag that is not a string counts as not End, and the expected screen is then
    // LevelFailScreen. The size check above makes back() valid.
    const std::string last = landings.back()["tag"].is_string() ? landings.back()["tag"] : "";
    const std::string screen = states[1]["screen"];
    EXPECT_EQ(screen, last == "End" ? "LevelClearScreen" : "LevelFailScreen") << last;
}

std::vector<json> WithoutWallTime(const std::string& out) {
    std::vector<json> lines = TraceRecords(out);
    for (json& line : lines) {
        // Real elapsed time differs between two runs, so the records can be compared for equality
        // once it is gone.
        line.erase("wallMs");
    }
    return lines;
}

TEST_F(Ball, TheBotClearsNineOfTheFirstTenLevelsTheSameWayEveryTime) {
    const E2eRun first = E2eRunner::Run({"bot", "--levels", "10"});
    const E2eRun second = E2eRunner::Run({"bot", "--levels", "10", "--data-dir", DataDir()});

    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::vector<json> lines = WithoutWallTime(first.out);
    ASSERT_EQ(lines.size(), 10u);
    int cleared = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["level"], static_cast<int>(i) + 1);
        cleared += lines[i]["outcome"] == "cleared" ? 1 : 0;
        EXPECT_GT(lines[i]["gameSeconds"].get<double>(), 5.0);
    }
    EXPECT_GE(cleared, 9);
    EXPECT_EQ(WithoutWallTime(second.out), lines);
}

TEST_F(Ball, TheBotStartsFromTheLevelItIsGivenAndKeepsItsStateWhereTold) {
    const std::string data = DataDir();
    const E2eRun run = E2eRunner::Run({"bot", "--levels", "2", "--from", "7", "--data-dir", data});
    const E2eRun saved = E2eRunner::Run({"prefs", "get", "CurrentLevelNumber", "--data-dir", data});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> lines = TraceRecords(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["level"], 7);
    EXPECT_EQ(lines[1]["level"], 8);
    // Starting at 7 and playing two levels covers 7 and 8, so the stored number has to be 9.
    EXPECT_EQ(saved.out, "9\n");
}

struct BadWords {
    std::vector<std::string> args;
    std::string message;
};

// PrintToStringParamName builds the test name from this text, so it must be unique per row and
// hold nothing but letters, digits and underscores.
void PrintTo(const BadWords& r, std::ostream* out) {
    *out << RowName(r.args);
}

class BotUsage : public ::testing::TestWithParam<BadWords> {};

TEST_P(BotUsage, BadWordsPointToTheUsageAndExit2) {
    const E2eRun run = E2eRunner::Run(GetParam().args);

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Try 'skipstone bot --help'."), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Words, BotUsage,
    ::testing::Values(BadWords{{"bot"}, "--levels"}, BadWords{{"bot", "--levels", "0"}, "--levels"},
                      BadWords{{"bot", "--levels", "ten"}, "--levels"},
                      BadWords{{"bot", "--levels", "2", "--from", "-3"}, "--from"},
                      BadWords{{"bot", "--levels", "2", "--dt", "0.5"}, "--dt"},
                      BadWords{{"bot", "--levels", "2", "--fast"}, "--fast"}),
    ::testing::PrintToStringParamName());
} // namespace
