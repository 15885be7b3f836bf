/*
 * Checks what the program prints and which exit code it gives when asked for help or given words
 * it cannot use. Each table row holds one command line, which E2eRunner runs as a separate
 * process. Help must succeed on standard output with nothing on standard error; a refusal must
 * exit with 2, explain itself on standard error and leave standard output untouched. Rows of the
 * parameterised suites become tests of their own, while the table of bad words is walked inside a
 * single test.
 */
#include "e2e/E2eRunner.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {
struct HelpCase {
    const char* name;
    std::vector<std::string> words;
    // Lines of the usage the command prints, each a word a user would look for.
    std::vector<std::string> mentions;
};

// The name printed here also becomes the test's name through PrintToStringParamName, so names must
// be unique and made of letters, digits or underscores.
void PrintTo(const HelpCase& row, std::ostream* os) {
    *os << row.name;
}

class CommandHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(CommandHelp, PrintsThatCommandsUsageAndExits0) {
    const E2eRun run = E2eRunner::Run(GetParam().words);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const std::string& mention : GetParam().mentions) {
        EXPECT_NE(run.out.find(mention), std::string::npos) << mention << " in\n" << run.out;
    }
}

// RunHelpAfterOptions puts -h behind an option that has taken its value, so help must win even
// when it is not the first word after the command.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandHelp,
    ::testing::Values(
        HelpCase{"Program",
                 {"--help"},
                 {"usage: skipstone", "play", "run", "level", "bot", "report", "prefs"}},
        HelpCase{
            "Play",
            {"play", "--help"},
            {"usage: skipstone [play]", "--window", "--fullscreen", "--verbose", "skipstone.log"}},
        HelpCase{"Run",
                 {"run", "--help"},
                 {"usage: skipstone run",
                  "--script",
                  "--trace",
                  "--data-dir",
                  "--dt",
                  "--screen",
                  "--clock",
                  "--screenshot",
                  "--audio",
                  "--country",
                  "--offline",
                  "--ads",
                  "wait",
                  "press",
                  "touch down",
                  "finger2",
                  "frame-time",
                  "pause",
                  "dump",
                  "quit",
                  "ad ready",
                  "network",
                  "remote",
                  "--log FILE",
                  "--verbose",
                  "key NAME down|up"}},
        HelpCase{"RunHelpAfterOptions", {"run", "--dt", "0.02", "-h"}, {"usage: skipstone run"}},
        HelpCase{"Level", {"level", "--help"}, {"usage: skipstone level N", "--png FILE"}},
        HelpCase{
            "Bot",
            {"bot", "--help"},
            {"usage: skipstone bot", "--levels", "--from", "--trace", "--log FILE", "--verbose"}},
        HelpCase{"Report",
                 {"report", "--help"},
                 {"usage: skipstone report", "--levels A..B", "--out DIR", "--attempts",
                  "--reaction-ms", "--drag-speed", "--aim-noise", "--seed"}},
        HelpCase{"Prefs", {"prefs", "--help"}, {"usage: skipstone prefs", "set-text"}}),
    ::testing::PrintToStringParamName());

struct BadCommandLine {
    std::vector<std::string> words;
    // The whole error output: what was wrong, then where the usage is.
    std::string err;
};

// As GNU programs do: one line that says what was wrong and the way to the whole usage, not
// the usage itself.
TEST(CommandLine, ABadWordIsOneLineAndThePointerToThatCommandsHelp) {
    // Gives the prefs row a directory of its own, which lives until the last row has run.
    const TempDir data;
    // The last line of each message depends on how far the command was recognised: --window
    // without a command points to play's help, and the unknown word fly to the help of the whole
    // program.
    const std::vector<BadCommandLine> cases = {
        {{"bot", "--levels", "1", "--bogus"},
         "skipstone: unexpected argument: --bogus\nTry 'skipstone bot --help'.\n"},
        {{"run", "--dt"}, "skipstone: --dt needs a value\nTry 'skipstone run --help'.\n"},
        {{"--window", "wide"},
         "skipstone: --window must look like WIDTHxHEIGHT, not 'wide'\n"
         "Try 'skipstone play --help'.\n"},
        {{"level", "0"},
         "skipstone: the level number must be a whole number from 1 to 2147483647, not '0'\n"
         "Try 'skipstone level --help'.\n"},
        {{"fly"}, "skipstone: unknown command: fly\nTry 'skipstone --help'.\n"},
        {{"prefs", "--data-dir", data.Path().string(), "delete", "BestScore"},
         "prefs: unknown verb 'delete'; expected list, get KEY, set KEY INT or set-text KEY "
         "TEXT\nTry 'skipstone prefs --help'.\n"},
    };
    for (const BadCommandLine& c : cases) {
        SCOPED_TRACE(c.words.front());
        const E2eRun run = E2eRunner::Run(c.words);

        EXPECT_EQ(run.exitCode, 2);
        // Compared as a whole, so extra lines such as the full usage would fail here.
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

struct EmptyDataDir {
    const char* name;
    std::vector<std::string> words;
};

void PrintTo(const EmptyDataDir& row, std::ostream* os) {
    *os << row.name;
}

class CommandEmptyDataDir : public ::testing::TestWithParam<EmptyDataDir> {};

TEST_P(CommandEmptyDataDir, IsRefusedWithExit2RatherThanPlayedInMemory) {
    const E2eRun run = E2eRunner::Run(GetParam().words, "dump\n");

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--data-dir needs a directory name"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// The prefs row gives the option before its verb, so the refusal has to come even when a complete
// set command follows.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandEmptyDataDir,
    ::testing::Values(EmptyDataDir{"Play", {"play", "--data-dir", ""}},
                      EmptyDataDir{"Run", {"run", "--data-dir", ""}},
                      EmptyDataDir{"Bot", {"bot", "--levels", "1", "--data-dir", ""}},
                      EmptyDataDir{"Prefs", {"prefs", "--data-dir", "", "set", "Diamonds", "5"}}),
    ::testing::PrintToStringParamName());

} // namespace
