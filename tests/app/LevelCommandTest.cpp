/*
 * Checks the level command in two ways: bad argument lists are passed to LevelCommand directly and
 * must throw UsageError, while output and exit codes are taken from the built binary run through a
 * shell.
 */
#include "Commands.h"
#include "LevelTrack.h"
#include "UsageError.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {
// The code is -1 when the pipe could not be opened or the process did not exit normally.
struct Outcome {
    int code;
    std::string out;
};

// The arguments reach the shell unquoted, and error output is dropped, so out holds standard
// output alone.
Outcome RunBinary(const std::string& args) {
    const std::string command = std::string(SKIPSTONE_BINARY) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    Outcome run{-1, {}};
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    // Reads until the end of the stream before pclose, so a long track cannot block the child on a
    // full pipe.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class BadLevel : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadLevel, IsAUsageError) {
    EXPECT_THROW(LevelCommand(CommandContext{SKIPSTONE_BINARY, GetParam()}), UsageError);
}

// 2147483648 is one more than a 32-bit int holds; the last two rows have a word too many.
INSTANTIATE_TEST_SUITE_P(
    Words, BadLevel,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"0"},
                      std::vector<std::string>{"-1"}, std::vector<std::string>{"-2147483648"},
                      std::vector<std::string>{"2147483648"}, std::vector<std::string>{"abc"},
                      std::vector<std::string>{"1.5"}, std::vector<std::string>{"7x"},
                      std::vector<std::string>{"1", "2"}, std::vector<std::string>{"3", "--fast"}));

TEST(LevelCommandTest, PrintsTheTrackOfTheLevel) {
    const Outcome run = RunBinary("level 9");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, FormatTrack(GenerateLevelTrack(9, SKIPSTONE_ASSET_DIR)));
}

// The largest int shows that the track's length stays within 80 to 110 steps however high the
// level.
TEST(LevelCommandTest, TheHighestLevelHasATrackToo) {
    const Outcome run = RunBinary("level 2147483647");
    ASSERT_EQ(run.code, 0);
    const auto track = nlohmann::json::parse(run.out);
    EXPECT_EQ(track["level"], 2147483647);
    EXPECT_GE(track["totalStepCount"], 80);
    EXPECT_LE(track["totalStepCount"], 110);
}

TEST(LevelCommandTest, ABadLevelNumberExitsWithTwo) {
    for (const char* word : {"0", "-4", "x"}) {
        const Outcome run = RunBinary(std::string("level ") + word);
        EXPECT_EQ(run.code, 2) << word;
        EXPECT_TRUE(run.out.empty()) << word;
    }
}
} // namespace
