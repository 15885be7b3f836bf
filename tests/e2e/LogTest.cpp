/*
 * Checks where the game's log lines end up: in a file in the data or state directory for windowed
 * play, in the file given by --log for headless runs, and on the terminal only for warnings or
 * with --verbose. The window tests set up the environment the binary starts in and are skipped
 * where no window can be opened. The headless tests compare the log with the "log" records of the
 * trace, which must not change with the log options.
 */
#include "e2e/E2eRunner.h"
#include "support/OpenAlTestOutput.h"
#include "support/ReadFile.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A machine without GL ES 3 on the offscreen driver cannot open the window at all.
bool NoWindow(const E2eRun& run) {
    // Both signs are needed: a run that ends with another code, or with 1 for some other reason,
    // is not skipped and meets the checks.
    return run.exitCode == 1 && (Holds(run.err, "GL") || Holds(run.err, "video"));
}

mode_t Mode(const fs::path& file) {
    // Zeroed first, so a file that is not there reads as mode 0 and fails the comparison. The mask
    // drops the file type: 0100600 becomes 0600.
    struct stat info {};
    stat(file.c_str(), &info);
    return info.st_mode & 0777;
}

// The window on SDL's offscreen driver for a few frames, sound into a file, in a country
// that asks no consent.
class WindowLog : public ::testing::Test {
protected:
    void SetUp() override { OpenAlTestOutput::Configure(); }

    // Adds no data directory by itself; the state directory tests depend on that.
    E2eRun Play(std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"play", "--window", "270x480"};
        args.insert(args.end(), more.begin(), more.end());
        return E2eRunner::Run(args);
    }

    // The same directory on each call, so two runs of one test share their files.
    std::vector<std::string> DataDir() { return {"--data-dir", data.Path().string()}; }

    // The one line the start-timing hook asks for.
    static bool OnlyTheFrameLine(const std::string& err) {
        const std::vector<std::string> lines = Lines(err);
        // Only the start of the line is compared, since the time after it differs from run to run.
        // The 20 is the frame count the fixture sets below.
        return lines.size() == 1 && lines[0].rfind("skipstone: frame 20 presented at ", 0) == 0;
    }

    TempDir data;
    // These variables hold as long as the fixture does, so they cover every run a test starts.
    ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv frames{"SKIPSTONE_QUIT_AFTER_FRAMES", "20"};
    ScopedEnv locale{"LC_ALL", "en_US.UTF-8"};
};

TEST_F(WindowLog, AStartOnAHealthyMachinePrintsNothingAndTheLogHoldsWhatHappened) {
    const E2eRun play = Play(DataDir());
    // Asked before any check, so a machine without a window skips the test instead of failing it.
    if (NoWindow(play)) {
        GTEST_SKIP() << "no window on the offscreen driver: " << play.err;
    }
    const fs::path log = data.Path() / "skipstone.log";
    const std::string text = ReadFile(log);

    EXPECT_EQ(play.exitCode, 0) << play.err;
    EXPECT_TRUE(OnlyTheFrameLine(play.err)) << play.err;
    // Readable and writable by the owner alone.
    EXPECT_EQ(Mode(log), 0600u);
    EXPECT_TRUE(Holds(text, " skipstone 0.")) << text;
    // The space before the text is the one that follows the time at the start of a log line.
    EXPECT_TRUE(Holds(text, " Android lang: ====================== US\n")) << text;
    EXPECT_TRUE(Holds(text, " no game controller: vibrations are not felt\n")) << text;
    EXPECT_FALSE(Holds(text, "warning")) << text;
}

TEST_F(WindowLog, ADataDirectoryNamedForTheFirstTimeHoldsTheLogsFromTheStart) {
    // Neither "new" nor "data" below it exists yet, so the game has to make both before it can
    // write a log there.
    const fs::path fresh = data.Path() / "new" / "data";
    const E2eRun play = Play({"--data-dir", fresh.string()});
    if (NoWindow(play)) {
        GTEST_SKIP() << "no window on the offscreen driver: " << play.err;
    }

    EXPECT_TRUE(OnlyTheFrameLine(play.err)) << play.err;
    EXPECT_TRUE(Holds(ReadFile(fresh / "skipstone.log"), " Android lang: "));
    EXPECT_TRUE(fs::exists(fresh / "openal.log"));
}

TEST_F(WindowLog, VerboseAlsoPutsTheGamesDebugLinesOnTheTerminal) {
    const E2eRun play = Play(With(DataDir(), {"--verbose"}));
    if (NoWindow(play)) {
        GTEST_SKIP() << "no window on the offscreen driver: " << play.err;
    }

    EXPECT_EQ(play.exitCode, 0) << play.err;
    // On the terminal a line starts with "skipstone: " where the file has a time.
    EXPECT_TRUE(Holds(play.err, "skipstone: Android lang: ====================== US\n"))
        << play.err;
    EXPECT_TRUE(Holds(ReadFile(data.Path() / "skipstone.log"), " Android lang: ")) << play.err;
}

// A machine whose sound device is not there: ALSA and OpenAL Soft say so at length, the player
// is told once that the game runs silent, and the libraries' words go into the logs.
TEST_F(WindowLog, TheSoundLibrariesNoiseGoesIntoTheLogsAndOneWarningOnTheTerminal) {
    const fs::path config = data.Path() / "alsoft.conf";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the game reads it. The made-up device name is what the checks below search for in the
    // logs.
    std::ofstream(config) << "drivers = alsa\n[alsa]\ndevice = skipstone-no-such-pcm\n";
    // Set after SetUp has run, so this configuration is the one that both runs below get.
    const ScopedEnv noisy("ALSOFT_CONF", config.c_str());
    const E2eRun quiet = Play(DataDir());
    if (NoWindow(quiet)) {
        GTEST_SKIP() << "no window on the offscreen driver: " << quiet.err;
    }
    const E2eRun verbose = Play(With(DataDir(), {"--verbose"}));
    // Both files are read after the second run, so the words found in them may come from either
    // one.
    const std::string log = ReadFile(data.Path() / "skipstone.log");
    const std::string openAl = ReadFile(data.Path() / "openal.log");

    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    const std::vector<std::string> lines = Lines(quiet.err);
    // A quiet start already prints the frame line, so with the warning there are two.
    ASSERT_EQ(lines.size(), 2u) << quiet.err;
    EXPECT_EQ(lines[0], "skipstone: warning: no audio output device; the game runs silent");
    EXPECT_TRUE(Holds(log, " ALSA lib ")) << log;
    EXPECT_TRUE(Holds(log, "skipstone-no-such-pcm")) << log;
    EXPECT_TRUE(Holds(openAl, "skipstone-no-such-pcm")) << openAl;
    EXPECT_EQ(Mode(data.Path() / "openal.log"), 0600u);
    EXPECT_TRUE(Holds(verbose.err, "ALSA lib ")) << verbose.err;
}

struct LogPlace {
    const char* name;
    // Whether XDG_STATE_HOME names a place; else HOME's .local/state is used.
    bool stateHome;
    // The directory that should hold skipstone.log, relative to the test's temporary directory.
    const char* where;
};

// GoogleTest finds this by the argument's type, and PrintToStringParamName makes the test's name
// of it, so a row's name must be unique and hold only letters, digits and underscores.
void PrintTo(const LogPlace& row, std::ostream* os) {
    *os << row.name;
}

class WindowLogPlace : public WindowLog, public ::testing::WithParamInterface<LogPlace> {};

// Without --data-dir the log is the user's state, not the game's data.
TEST_P(WindowLogPlace, IsInTheStateDirectory) {
    // Home, data and state all point below the temporary directory, so the log can be looked for
    // in each place. The Home row gives no state directory and expects the log under HOME.
    const ScopedEnv home("HOME", (data.Path() / "home").c_str());
    const ScopedEnv dataHome("XDG_DATA_HOME", (data.Path() / "data").c_str());
    const ScopedEnv stateHome("XDG_STATE_HOME",
                              GetParam().stateHome ? (data.Path() / "state").c_str() : nullptr);
    const E2eRun play = Play();
    if (NoWindow(play)) {
        GTEST_SKIP() << "no window on the offscreen driver: " << play.err;
    }
    const fs::path log = data.Path() / GetParam().where / "skipstone.log";

    EXPECT_EQ(play.exitCode, 0) << play.err;
    EXPECT_TRUE(Holds(ReadFile(log), " Android lang: ")) << log;
    // The directory that holds the log is closed to other users as well.
    EXPECT_EQ(Mode(log.parent_path()), 0700u);
    EXPECT_FALSE(fs::exists(data.Path() / "data" / "skipstone" / "skipstone" / "skipstone.log"));
}

INSTANTIATE_TEST_SUITE_P(Places, WindowLogPlace,
                         ::testing::Values(LogPlace{"XdgStateHome", true, "state/skipstone"},
                                           LogPlace{"Home", false, "home/.local/state/skipstone"}),
                         ::testing::PrintToStringParamName());

// Headless runs, each in a data directory of its own.
class HeadlessLog : public ::testing::Test {
protected:
    // Only builds the words and starts nothing. The data directory is always the third word,
    // args[2], which lets a test put files there before the run.
    std::vector<std::string> Run(const std::string& command, std::vector<std::string> more = {}) {
        dirs_.push_back(std::make_unique<TempDir>());
        return With({command, "--data-dir", (dirs_.back()->Path() / "data").string()}, more);
    }
    // Kept apart from the data directories, so a log found here is there because --log named it.
    fs::path File(const std::string& name) const { return files_.Path() / name; }

private:
    TempDir files_;
    std::vector<std::unique_ptr<TempDir>> dirs_;
};

// Lasts 1.2 + 0.5 = 1.7 seconds of run time, enough for the log line expected at one second.
const std::string kSettingsScript = "wait 1.2\npress SettingsBtn\nwait 0.5\ndump\n";

// The trace keeps its log records whatever the log does; --log FILE gets the same lines, each
// after the run's local date and time, and the terminal none of them.
TEST_F(HeadlessLog, RunWritesItsLogOnlyWhereAskedAndTheTraceStaysTheSame) {
    const E2eRun plain = E2eRunner::Run(Run("run"), kSettingsScript);
    const E2eRun logged =
        E2eRunner::Run(Run("run", {"--log", File("run.log").string()}), kSettingsScript);
    const E2eRun verbose = E2eRunner::Run(Run("run", {"--verbose"}), kSettingsScript);
    std::vector<std::string> texts;
    // The plain run's log records are the measure for both the log file and the verbose terminal.
    for (const auto& record : plain.Records("log")) {
        texts.push_back(record["text"].get<std::string>());
    }
    const std::vector<std::string> lines = Lines(ReadFile(File("run.log")));

    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(logged.err, "");
    EXPECT_TRUE(logged.out == plain.out);
    EXPECT_TRUE(verbose.out == plain.out);
    ASSERT_GE(texts.size(), 3u);
    // Stops the test on a mismatch, since the loop reads both lists by one index and front and
    // back need a line to be there.
    ASSERT_EQ(lines.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The time takes 23 characters, as in "2026-01-01T12:00:00.000", so the rest is a space
        // and the text of the record.
        EXPECT_EQ(lines[i].substr(23), " " + texts[i]) << i;
    }
    // The time is the run's own and not the machine's, which is why a fixed date can be expected:
    // the first line at the start, the last one second in.
    EXPECT_EQ(lines.front().substr(0, 23), "2026-01-01T12:00:00.000");
    EXPECT_EQ(lines.back().substr(0, 23), "2026-01-01T12:00:01.000") << lines.back();
    for (const std::string& text : texts) {
        // Searched for and not compared whole, so other lines on the terminal do no harm.
        EXPECT_TRUE(Holds(verbose.err, "skipstone: " + text + "\n")) << text;
    }
}

TEST_F(HeadlessLog, BotWritesItsLogWhereAsked) {
    const E2eRun bot =
        E2eRunner::Run(Run("bot", {"--levels", "1", "--log", File("bot.log").string()}));

    EXPECT_EQ(bot.exitCode, 0) << bot.err;
    EXPECT_EQ(bot.err, "");
    EXPECT_TRUE(Holds(ReadFile(File("bot.log")), " Android lang: ====================== US\n"));
}

// What the player should know reaches the terminal without --verbose: here, a saved state that
// could not be read and was moved aside.
TEST_F(HeadlessLog, AWarningReachesTheTerminal) {
    const std::vector<std::string> args = Run("run");
    // The directory has to be made here, because opening a file for writing does not create the
    // directories above it.
    fs::create_directories(args[2]);
    std::ofstream(fs::path(args[2]) / "prefs.sqlite3") << "not a database at all, not at all";
    const E2eRun run = E2eRunner::Run(args, "dump\n");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The warning must be the very first thing on the terminal.
    EXPECT_EQ(run.err.rfind("skipstone: warning: ", 0), 0u) << run.err;
    EXPECT_TRUE(Holds(run.err, "moved")) << run.err;
}

TEST_F(HeadlessLog, ALogThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    // The directories "no" and "such" are never made, so the file cannot be opened.
    const std::string nowhere = (File("no") / "such" / "run.log").string();
    const E2eRun run = E2eRunner::Run(Run("run", {"--log", nowhere}), "dump\n");
    const E2eRun same =
        E2eRunner::Run(Run("run", {"--log", File("a").string(), "--trace", File("a").string()}));

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Holds(run.err, nowhere)) << run.err;
    // The script asks for a dump, so empty output shows that it never began. A path that cannot be
    // written gives exit code 1, options that clash give 2.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(same.exitCode, 2);
    EXPECT_TRUE(Holds(same.err, "--log and --trace must name different files")) << same.err;
}
} // namespace
