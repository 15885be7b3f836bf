/*
 * Plays ranges of levels with a simulated player and checks the difficulty report made from the
 * outcomes. Some tests call DifficultyReport directly, to compare clear rates and counts; others
 * go through the report command, to check that its files are repeatable, that bad words are
 * refused and that an existing file is left alone. The simulated runs must be repeatable, since
 * one test compares the written files byte for byte.
 */
#include "report/DifficultyReport.h"

#include "commands/Commands.h"
#include "commands/UsageError.h"
#include "e2e/E2eRunner.h"
#include "platform/storage/RegularFile.h"
#include "support/RowName.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {
// Gives an empty text when the file cannot be read, so a caller that compares two files must also
// check that they are not empty.
std::string Contents(const std::filesystem::path& file) {
    constexpr std::size_t kLargestReport = 64 * 1024 * 1024;
    return RegularFile::Read(file, kLargestReport).value_or("");
}

// Plays levels 4 to 6 twice each and returns the plain mean of the three clear rates. Rates of 1,
// 0.5 and 0 would give 0.5. Only the reaction time differs between calls, so a change in the
// result comes from it.
double MeanClearRate(float reactionSeconds) {
    ReportOptions options;
    options.assetDir = SKIPSTONE_ASSET_DIR;
    options.firstLevel = 4;
    options.lastLevel = 6;
    options.attempts = 2;
    options.reflexes.reactionSeconds = reactionSeconds;
    const std::vector<LevelOutcome> outcomes = DifficultyReport(options).Run({});
    double sum = 0.0;
    for (const LevelOutcome& outcome : outcomes) {
        sum += outcome.ClearRate();
    }
    return sum / static_cast<double>(outcomes.size());
}

TEST(DifficultyReport, ASlowerPlayerNeverClearsMoreOnAverage) {
    std::vector<double> rates;
    for (float reaction : {0.0f, 0.15f, 0.3f, 0.45f}) {
        rates.push_back(MeanClearRate(reaction));
    }

    // Compares each delay with the one before it; equal rates are allowed here.
    for (std::size_t i = 1; i < rates.size(); ++i) {
        EXPECT_LE(rates[i], rates[i - 1]) << "reaction step " << i;
    }
    // Without this strict check, a delay that had no effect at all would pass the loop above.
    EXPECT_LT(rates.back(), rates.front()) << "the delay makes a difference at all";
}

TEST(DifficultyReport, CountsTheTrackAndEveryAttempt) {
    ReportOptions options;
    options.assetDir = SKIPSTONE_ASSET_DIR;
    options.firstLevel = 40;
    options.lastLevel = 40;
    options.attempts = 3;
    const DifficultyReport report(options);
    const auto json = report.ToJson(report.Run({}));
    const auto& level = json["perLevel"].at(0);

    EXPECT_EQ(level["level"], 40);
    EXPECT_EQ(level["platforms"], 80);
    EXPECT_EQ(level["tanks"], 7);
    EXPECT_EQ(level["sliding"], 8);
    EXPECT_EQ(level["attempts"].size(), 3u);
    // The counts above are exact for this level, while the obstacle rate only has to lie between
    // 0.3 and 0.7.
    EXPECT_GT(level["obstacleRate"].get<double>(), 0.3);
    EXPECT_LT(level["obstacleRate"].get<double>(), 0.7);
    // Attempts at the same level need different seeds, or repeating them would add no information.
    EXPECT_NE(level["attempts"][0]["seed"], level["attempts"][1]["seed"]);
}

TEST(ReportCommand, TheSameOptionsWriteTheSameBytes) {
    TempDir dir;
    // Both runs share these words and differ only in the output folder, so the folder's name must
    // not appear in the files either.
    const std::vector<std::string> words = {"report", "--levels",    "4..5", "--attempts",
                                            "2",      "--aim-noise", "0.4"};
    std::vector<std::string> first = words, second = words;
    first.insert(first.end(), {"--out", (dir.Path() / "a").string()});
    second.insert(second.end(), {"--out", (dir.Path() / "b").string()});

    const E2eRun a = E2eRunner::Run(first);
    const E2eRun b = E2eRunner::Run(second);

    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_TRUE(a.err.empty()) << "no progress bar when standard error is no terminal";
    for (const char* file : {"report.json", "difficulty.svg"}) {
        // Two missing files would both read as empty and compare equal, so the content is checked
        // first.
        EXPECT_FALSE(Contents(dir.Path() / "a" / file).empty()) << file;
        EXPECT_EQ(Contents(dir.Path() / "a" / file), Contents(dir.Path() / "b" / file)) << file;
    }
    const auto json = nlohmann::json::parse(Contents(dir.Path() / "a" / "report.json"));
    EXPECT_EQ(json["perLevel"].size(), 2u);
    // Compared as a double: a value that had passed through a float would come out near
    // 0.400000006 and fail.
    EXPECT_EQ(json["player"]["aimNoise"], 0.4);
}

class BadReportWords : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadReportWords, IsAUsageError) {
    EXPECT_THROW(ReportCommand(CommandContext{SKIPSTONE_BINARY, GetParam()}), UsageError);
}

// The first two rows each lack a required option. The others break one thing at a time: a range
// that is reversed, starts at 0, is not numeric, has no end or is too long, an empty output path,
// a bad option value, or an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Words, BadReportWords,
    ::testing::Values(
        std::vector<std::string>{"--out", "x"}, std::vector<std::string>{"--levels", "1..3"},
        std::vector<std::string>{"--levels", "5..3", "--out", "x"},
        std::vector<std::string>{"--levels", "0..3", "--out", "x"},
        std::vector<std::string>{"--levels", "a..b", "--out", "x"},
        std::vector<std::string>{"--levels", "1..", "--out", "x"},
        std::vector<std::string>{"--levels", "1..20000", "--out", "x"},
        std::vector<std::string>{"--levels", "1", "--out", ""},
        std::vector<std::string>{"--levels", "1", "--out", "x", "--attempts", "0"},
        std::vector<std::string>{"--levels", "1", "--out", "x", "--reaction-ms", "-5"},
        std::vector<std::string>{"--levels", "1", "--out", "x", "--drag-speed", "fast"},
        std::vector<std::string>{"--levels", "1", "--out", "x", "--fast"}),
    [](const auto& row) { return RowName("given", row.param); });

TEST(ReportCommand, AnOutputThatIsAFileIsAClearError) {
    TempDir dir;
    const auto file = dir.Path() / "taken";
    std::ofstream(file) << "mine";

    // The output has to be a folder, but a file already has that name. The words themselves are
    // valid, so the code is 1 and not 2.
    const E2eRun run = E2eRunner::Run({"report", "--levels", "1", "--out", file.string()});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the report into"), std::string::npos) << run.err;
    // The file that was in the way must keep its content.
    EXPECT_EQ(Contents(file), "mine");
}
} // namespace
