/*
 * Checks how the program answers its command line: help goes to standard output with exit code 0,
 * while words it cannot accept give a message on standard error and exit code 2. Two tables drive
 * most of it, one of help requests with the words their usage must contain, one of commands given
 * an empty data directory. Single tests cover a stray option and an unknown command. Every case is
 * a process of its own, so the rows share no state and their order does not matter.
 */
#include "e2e/E2eRunner.h"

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

// PrintToStringParamName takes the test's name from this output, so a row's name must be unique in
// its table and made of letters, digits and underscores.
void PrintTo(const HelpCase& row, std::ostream* os) {
    *os << row.name;
}

class CommandHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(CommandHelp, PrintsThatCommandsUsageAndExits0) {
    const E2eRun run = E2eRunner::Run(GetParam().words);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Help that was asked for is no error, so nothing may appear on standard error.
    EXPECT_EQ(run.err, "");
    for (const std::string& mention : GetParam().mentions) {
        EXPECT_NE(run.out.find(mention), std::string::npos) << mention << " in\n" << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandHelp,
    ::testing::Values(
        HelpCase{"Program",
                 {"--help"},
                 {"usage: skipstone", "play", "run", "level", "bot", "report", "prefs"}},
        HelpCase{
            "Play", {"play", "--help"}, {"usage: skipstone [play]", "--window", "--fullscreen"}},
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
                  "remote"}},
        HelpCase{"RunHelpAfterOptions", {"run", "--dt", "0.02", "-h"}, {"usage: skipstone run"}},
        HelpCase{"Level", {"level", "--help"}, {"usage: skipstone level N", "--png FILE"}},
        HelpCase{
            "Bot", {"bot", "--help"}, {"usage: skipstone bot", "--levels", "--from", "--trace"}},
        HelpCase{"Report",
                 {"report", "--help"},
                 {"usage: skipstone report", "--levels A..B", "--out DIR", "--attempts",
                  "--reaction-ms", "--drag-speed", "--aim-noise", "--seed"}},
        HelpCase{"Prefs", {"prefs", "--help"}, {"usage: skipstone prefs", "set-text"}}),
    ::testing::PrintToStringParamName());

TEST(CommandLine, BadWordsOfACommandPrintThatCommandsUsageAndExit2) {
    // The count is valid, so the complaint can only be about the last word.
    const E2eRun run = E2eRunner::Run({"bot", "--levels", "1", "--bogus"});

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("unexpected argument: --bogus"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: skipstone bot"), std::string::npos) << run.err;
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
    // The arguments reach the program without a shell, so the empty string arrives as a word of
    // its own. The input gives a run that did start a script to read.
    const E2eRun run = E2eRunner::Run(GetParam().words, "dump\n");

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--data-dir needs a directory name"), std::string::npos) << run.err;
    // Nothing on standard output means the command was refused before it reported anything.
    EXPECT_EQ(run.out, "");
}

// The other words of each row are well formed, which leaves the empty name as the reason for the
// refusal. The Prefs row has the option ahead of its verb, the others after the command.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandEmptyDataDir,
    ::testing::Values(EmptyDataDir{"Play", {"play", "--data-dir", ""}},
                      EmptyDataDir{"Run", {"run", "--data-dir", ""}},
                      EmptyDataDir{"Bot", {"bot", "--levels", "1", "--data-dir", ""}},
                      EmptyDataDir{"Prefs", {"prefs", "--data-dir", "", "set", "Diamonds", "5"}}),
    ::testing::PrintToStringParamName());

TEST(CommandLine, UnknownCommandPrintsTheProgramsUsageAndExits2) {
    const E2eRun run = E2eRunner::Run({"fly"});

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("unknown command: fly"), std::string::npos) << run.err;
    // No command was recognised, so the usage has to be the program's own and not that of one
    // command.
    EXPECT_NE(run.err.find("usage: skipstone [COMMAND]"), std::string::npos) << run.err;
}
} // namespace
