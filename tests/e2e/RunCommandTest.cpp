/*
 * Checks the run command from outside, by its exit code, output streams and the files it leaves.
 * Args builds the command line with a new data directory, the script comes from a file, a pipe or
 * standard input, and the trace is read back as JSON records. The tests tell two failures apart:
 * exit 2 for options, scripts and controls that cannot be used, exit 1 for a data directory or
 * screenshot that cannot be made.
 */
#include "e2e/E2eRunner.h"
#include "platform/log/PrintableText.h"
#include "support/FifoPeer.h"
#include "support/ReadFile.h"
#include "support/RowName.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A run in a data directory of its own, so no run sees what another saved.
class RunCommand : public ::testing::Test {
protected:
    // Each call makes another directory, so two runs share saved data only if they reuse one
    // result. The path stays at index 2, ahead of the extra options, and the stored-key test
    // relies on that.
    std::vector<std::string> Args(const std::vector<std::string>& more = {}) {
        dirs_.push_back(std::make_unique<TempDir>());
        return With({"run", "--data-dir", (dirs_.back()->Path() / "data").string()}, more);
    }

private:
    // Kept until the test ends, as files in them are used after Args returns; held by pointer, so
    // growth of the vector moves no TempDir.
    std::vector<std::unique_ptr<TempDir>> dirs_;
};

TEST_F(RunCommand, SameScriptAndOptionsGiveTheSameTraceByteForByte) {
    const std::vector<std::string> options = {
        "--script",  E2eRunner::Script("every-command.script").string(),
        "--dt",      "0.025",
        "--screen",  "720x1280",
        "--clock",   "2026-03-04T05:06:07",
        "--country", "DE"};
    const E2eRun first = E2eRunner::Run(Args(options));
    const E2eRun second = E2eRunner::Run(Args(options));

    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    // Two empty outputs would also be equal; the two states prove that the script ran.
    EXPECT_EQ(first.Records("state").size(), 2u);
}

TEST_F(RunCommand, ReadsTheScriptFromStandardInputByDefault) {
    const std::string script = ReadFile(E2eRunner::Script("every-command.script"));
    const E2eRun fromFile =
        E2eRunner::Run(Args({"--script", E2eRunner::Script("every-command.script").string()}));
    const E2eRun fromInput = E2eRunner::Run(Args(), script);

    ASSERT_EQ(fromInput.exitCode, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, fromFile.out);
}

TEST_F(RunCommand, TraceFileHoldsWhatStandardOutputWould) {
    TempDir dir;
    const fs::path trace = dir.Path() / "trace.jsonl";
    const std::string script = "wait 0.2\ndump\n";
    const E2eRun toFile = E2eRunner::Run(Args({"--trace", trace.string()}), script);
    const E2eRun toOutput = E2eRunner::Run(Args(), script);

    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(ReadFile(trace), toOutput.out);
}

TEST_F(RunCommand, WaitAdvancesGameTimeInWholeFramesOfTheGivenLength) {
    const E2eRun run = E2eRunner::Run(Args({"--dt", "0.1"}), "wait 0.25\ndump\nframes 2\ndump\n");

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = run.Records("state");
    ASSERT_EQ(states.size(), 2u);
    // 0.25 s at 0.1 s a frame is 2.5 frames, taken as 3, so the time is 0.3; two more frames make
    // it 0.5.
    EXPECT_DOUBLE_EQ(states[0]["t"].get<double>(), 0.3);
    EXPECT_DOUBLE_EQ(states[1]["t"].get<double>(), 0.5);
}

TEST_F(RunCommand, QuitEndsTheRunBeforeTheRestOfTheScript) {
    const E2eRun run = E2eRunner::Run(Args(), "dump\nquit\nwait 1\ndump\n");

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.Records("state").size(), 1u);
}

struct BadScript {
    std::string script;
    std::string where;
};

// PrintToStringParamName builds the test name from this text, so it must be usable as a name and
// differ from row to row. It has to stay in the namespace of BadScript for GoogleTest to find it.
void PrintTo(const BadScript& r, std::ostream* out) {
    *out << RowName(r.script);
}

class RunCommandBadScript : public RunCommand, public ::testing::WithParamInterface<BadScript> {};

// Several rows open with a good wait or dump; the empty output shows that the whole script is
// checked before its first line runs.
TEST_P(RunCommandBadScript, StopsBeforeAnyFrameWithTheLineNumberAndExit2) {
    const E2eRun run = E2eRunner::Run(Args(), GetParam().script);

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(GetParam().where), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RunCommandBadScript,
    ::testing::Values(BadScript{"wait 1\njump\n", "script line 2: unknown command 'jump'"},
                      BadScript{"# setup\n\nwait 1\nframes -3\n", "script line 4: N must be"},
                      BadScript{"clock 2026-02-29T10:00:00\n", "script line 1: '2026-02-29"},
                      BadScript{"wait 1\ndump\nframe-time 0\n", "script line 3: SECONDS"},
                      BadScript{"jump\x1b[2J\x07\n",
                                "script line 1: unknown command 'jump\\x1b[2J\\x07'\n"},
                      BadScript{std::string(200, 'j') + "\n",
                                "command '" + std::string(kMaxWord - 1, 'j') + "\u2026\n"},
                      BadScript{"wait 1\nremote IsAds " + std::string(50000, '[') +
                                    std::string(50000, ']') + "\nwait 5\n",
                                "script line 2: VALUE nests deeper than 8 levels\n"}),
    ::testing::PrintToStringParamName());

TEST_F(RunCommand, ControlThatIsNotThereStopsTheRunWithExit2AfterWhatRan) {
    // The command itself is well formed, so this shows only when the press runs: the first dump is
    // already traced, the second is not reached.
    const E2eRun run = E2eRunner::Run(Args(), "wait 0.1\ndump\npress NoSuchBtn\ndump\n");

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("script line 3: cannot tap NoSuchBtn: no such visible control"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.Records("state").size(), 1u);
}

class RunCommandBadOption : public RunCommand,
                            public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(RunCommandBadOption, PointsToTheUsageAndExits2) {
    const E2eRun run = E2eRunner::Run(Args(GetParam()), "dump\n");

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("Try 'skipstone run --help'."), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// The rows with a lone --dt, --lang or --audio-out work because Args puts them last, leaving no
// value to follow. The tiny --dt values are above zero and must be refused all the same.
INSTANTIATE_TEST_SUITE_P(
    Options, RunCommandBadOption,
    ::testing::Values(
        std::vector<std::string>{"--dt", "0"}, std::vector<std::string>{"--dt", "1.5"},
        std::vector<std::string>{"--dt", "1e-9"}, std::vector<std::string>{"--dt", "1.4e-45"},
        std::vector<std::string>{"--dt", "fast"}, std::vector<std::string>{"--dt"},
        std::vector<std::string>{"--screen", "1080"},
        std::vector<std::string>{"--screen", "0x1920"}, std::vector<std::string>{"--country", "gb"},
        std::vector<std::string>{"--country", "GBR"}, std::vector<std::string>{"--country", "G1"},
        std::vector<std::string>{"--clock", "2026-13-01T00:00:00"},
        std::vector<std::string>{"--clock", "2026-01-01 12:00:00"},
        std::vector<std::string>{"--ads", "sometimes"}, std::vector<std::string>{"--lang", "xx"},
        std::vector<std::string>{"--lang", "DE"}, std::vector<std::string>{"--lang", "de_DE"},
        std::vector<std::string>{"--lang"}, std::vector<std::string>{"--script", "/no/such/script"},
        std::vector<std::string>{"--fast"}, std::vector<std::string>{"extra"},
        std::vector<std::string>{"--audio-out"},
        std::vector<std::string>{"--audio-out", "/no/such/folder/run.wav"},
        std::vector<std::string>{"--audio-out", "/proc"},
        std::vector<std::string>{"--audio", "--audio-out", "/tmp/never-written.wav"}),
    [](const auto& row) {
        const auto& p = row.param;
        return RowName(p);
    });

TEST_F(RunCommand, AudioOutThatCannotBeWrittenSaysWhyAndLeavesNothing) {
    TempDir dir;
    const fs::path file = dir.Path() / "missing" / "run.wav";
    const E2eRun run = E2eRunner::Run(Args({"--audio-out", file.string()}), "dump\n");

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--audio-out: '" + file.string() + "' cannot be written"),
              std::string::npos)
        << run.err;
    // Neither the missing folder nor a partial file may have been made.
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST_F(RunCommand, ScriptThatIsADirectoryIsRefusedWithExit2) {
    TempDir dir;
    const E2eRun run = E2eRunner::Run(Args({"--script", dir.Path().string()}));

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("the script " + dir.Path().string() + " is a directory"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

// A pipe the user names is theirs to give: the script is read from it to its end and the trace
// written into it, as from standard input and to standard output.
TEST_F(RunCommand, ScriptAndTraceMayBeNamedPipes) {
    TempDir dir;
    const fs::path script = dir.Path() / "script";
    const fs::path trace = dir.Path() / "trace";
    ASSERT_EQ(mkfifo(script.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(trace.c_str(), 0600), 0);
    const std::string text = ReadFile(E2eRunner::Script("steer-right.script"));
    const E2eRun plain = E2eRunner::Run(Args(), text);
    // Opening a named pipe normally waits for its other end, so both peers must be in place before
    // the run that uses them.
    FifoWriter writer(script, text);
    FifoReader reader(trace);

    const E2eRun piped =
        E2eRunner::Run(Args({"--script", script.string(), "--trace", trace.string()}));

    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.out, "");
    const std::string through = reader.Take();
    // Compared inside EXPECT_TRUE so that a failure prints two sizes, not two whole traces.
    EXPECT_TRUE(through == plain.out) << through.size() << " bytes through the pipe, "
                                      << plain.out.size() << " to standard output";
}

TEST_F(RunCommand, ScreenshotOntoAPipeIsRefusedWithoutWaitingForAReader) {
    TempDir dir;
    const fs::path pipe = dir.Path() / "shot.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Nobody reads this pipe, so an ordinary open for writing would hang the run and the test with
    // it.
    const E2eRun run = E2eRunner::Run(Args({"--screenshot", pipe.string()}), "dump\n");

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("'" + pipe.string() + "' is not a regular file"), std::string::npos)
        << run.err;
}

TEST_F(RunCommand, AcceptsEveryOptionItKnows) {
    TempDir dir;
    // 2028 is a leap year, so this clock is valid where 29 February 2026 is not.
    const E2eRun run =
        E2eRunner::Run(Args({"--dt", "0.05", "--screen", "1080x2340", "--country", "US", "--clock",
                             "2028-02-29T23:59:59", "--offline", "--ads", "none", "--lang", "fr",
                             "--screenshot", (dir.Path() / "last.png").string(), "--audio"}),
                       "wait 0.1\ndump\n");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.Records("state").size(), 1u);
}

TEST_F(RunCommand, DataDirectoryThatCannotBeCreatedExits1NamingIt) {
    TempDir dir;
    // A plain file in the parent's place stops the directory from being created even for root,
    // whom permission bits would not hold back. The temporary stream closes the file at the end of
    // this statement.
    std::ofstream(dir.Path() / "plain-file") << "not a directory";
    const fs::path data = dir.Path() / "plain-file" / "data";

    const E2eRun run = E2eRunner::Run({"run", "--data-dir", data.string()}, "dump\n");

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(data.string()), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(RunCommand, StoredKeyThatIsNotUtf8IsSkippedAndEveryRunStillStarts) {
    // Called once and reused, so all three runs share a directory; the first creates the store
    // that the insert needs.
    const std::vector<std::string> args = Args();
    ASSERT_EQ(E2eRunner::Run(args, "dump\n").exitCode, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((fs::path(args[2]) / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    // The cast keeps the bytes as they are: K, then ff, which UTF-8 does not allow, then a line
    // break.
    const char* insert = "INSERT INTO prefs VALUES (CAST(X'4bff0a' AS TEXT), 7, 1, NULL)";
    EXPECT_EQ(sqlite3_exec(db, insert, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    // The second pass shows that the first left the store usable and that the key is logged again.
    for (int run = 0; run < 2; ++run) {
        const E2eRun later = E2eRunner::Run(args, "dump\n");
        ASSERT_EQ(later.exitCode, 0) << later.err;
        // One line break for each parsed record: the one inside the key must not split a log line
        // in two.
        EXPECT_EQ(later.Records().size(),
                  static_cast<std::size_t>(std::count(later.out.begin(), later.out.end(), '\n')));
        bool logged = false;
        for (const auto& record : later.Records("log")) {
            logged |= record["text"].get<std::string>().find("'K\\xff\\x0a'") != std::string::npos;
        }
        EXPECT_TRUE(logged) << later.out;
    }
}
} // namespace
