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

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandHelp,
    ::testing::Values(
        HelpCase{
            "Program", {"--help"}, {"usage: skipstone", "play", "run", "level", "bot", "prefs"}},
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
        HelpCase{"Level", {"level", "--help"}, {"usage: skipstone level N"}},
        HelpCase{
            "Bot", {"bot", "--help"}, {"usage: skipstone bot", "--levels", "--from", "--trace"}},
        HelpCase{"Prefs", {"prefs", "--help"}, {"usage: skipstone prefs", "set-text"}}),
    ::testing::PrintToStringParamName());

TEST(CommandLine, BadWordsOfACommandPrintThatCommandsUsageAndExit2) {
    const E2eRun run = E2eRunner::Run({"bot", "--levels", "1", "--bogus"});

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("unexpected argument: --bogus"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: skipstone bot"), std::string::npos) << run.err;
}

TEST(CommandLine, UnknownCommandPrintsTheProgramsUsageAndExits2) {
    const E2eRun run = E2eRunner::Run({"fly"});

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("unknown command: fly"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: skipstone [COMMAND]"), std::string::npos) << run.err;
}
} // namespace
