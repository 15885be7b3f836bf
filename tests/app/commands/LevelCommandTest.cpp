/*
 * Checks the level command in two ways. Bad words are given to LevelCommand inside the test
 * process, where the UsageError itself can be seen, while the other tests run the program through
 * E2eRunner and look at exit code, output and error text.
 */
#include "commands/Commands.h"
#include "commands/UsageError.h"
#include "content/LevelTrack.h"
#include "e2e/E2eRunner.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
class BadLevel : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadLevel, IsAUsageError) {
    EXPECT_THROW(LevelCommand(CommandContext{SKIPSTONE_BINARY, GetParam()}), UsageError);
}

// The rows cover no word, zero, negatives, text that is not a whole number, one word too many and
// an unknown option. 2147483648 is one more than the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Words, BadLevel,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"0"},
                      std::vector<std::string>{"-1"}, std::vector<std::string>{"-2147483648"},
                      std::vector<std::string>{"2147483648"}, std::vector<std::string>{"abc"},
                      std::vector<std::string>{"1.5"}, std::vector<std::string>{"7x"},
                      std::vector<std::string>{"1", "2"}, std::vector<std::string>{"3", "--fast"}),
    [](const auto& row) {
        const auto& p = row.param;
        // An empty row has no words to build a test name from, so it gets a fixed one.
        return p.empty() ? std::string("nothing") : RowName("given", p);
    });

TEST(LevelCommandTest, PrintsTheTrackOfTheLevel) {
    const E2eRun run = E2eRunner::Run({"level", "9"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The expected text is generated in this process from the same assets, so the two must agree
    // to the byte.
    EXPECT_EQ(run.out, FormatTrack(GenerateLevelTrack(9, SKIPSTONE_ASSET_DIR)));
}

TEST(LevelCommandTest, TheHighestLevelHasATrackToo) {
    const E2eRun run = E2eRunner::Run({"level", "2147483647"});
    // Stops here on failure, because parsing output that is not JSON would throw.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto track = nlohmann::json::parse(run.out);
    EXPECT_EQ(track["level"], 2147483647);
    EXPECT_GE(track["totalStepCount"], 80);
    EXPECT_LE(track["totalStepCount"], 110);
}

TEST(LevelCommandTest, ABadLevelNumberExitsWithTwoAndPointsToTheUsage) {
    for (const char* word : {"0", "-4", "x"}) {
        const E2eRun run = E2eRunner::Run({"level", word});
        EXPECT_EQ(run.exitCode, 2) << word;
        EXPECT_TRUE(run.out.empty()) << word;
        EXPECT_NE(run.err.find("Try 'skipstone level --help'."), std::string::npos) << word;
    }
}
} // namespace
