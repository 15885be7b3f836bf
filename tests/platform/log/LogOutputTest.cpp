/*
 * Checks which lines LogOutput sends where, and in what form. The terminal, here a string stream,
 * gets lines prefixed with the game's name: warnings and errors, or everything when the second
 * constructor argument is true. A file given to SetFile gets lines of every level, each after a
 * stamp from the function passed along with it. WriteOneOfEach supplies one line per level for the
 * first two tests.
 */
#include "platform/log/LogOutput.h"

#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of every level a game writes: its debug line, a warning, an error.
void WriteOneOfEach(LogOutput& log) {
    log.Write(Debug::Level::Info, "GDPR Accept");
    log.Write(Debug::Level::Warning, "no audio output device; the game runs silent");
    // The text already begins with "error: ", while the warning above has no such word. Both come
    // out with the level named once, so the word must be added where it lacks and not doubled
    // here.
    log.Write(Debug::Level::Error, "error: exception in a handler: boom");
}

TEST(LogOutput, TheTerminalGetsWarningsAndErrorsAndTheFileEveryLineStamped) {
    TempDir dir;
    std::ostringstream terminal;
    LogOutput log(terminal, false);
    // A stamp that is a fixed text in place of a time lets the file be compared whole.
    log.SetFile(LogFile::Rotating(dir.Path() / "skipstone.log"), [] { return "STAMP"; });

    WriteOneOfEach(log);

    EXPECT_EQ(terminal.str(), "skipstone: warning: no audio output device; the game runs silent\n"
                              "skipstone: error: exception in a handler: boom\n");
    EXPECT_EQ(ReadFile(dir.Path() / "skipstone.log"),
              "STAMP GDPR Accept\n"
              "STAMP warning: no audio output device; the game runs silent\n"
              "STAMP error: exception in a handler: boom\n");
}

TEST(LogOutput, VerbosePutsEveryLineOnTheTerminal) {
    std::ostringstream terminal;
    LogOutput log(terminal, true);

    WriteOneOfEach(log);

    EXPECT_EQ(terminal.str(), "skipstone: GDPR Accept\n"
                              "skipstone: warning: no audio output device; the game runs silent\n"
                              "skipstone: error: exception in a handler: boom\n");
}

// Whoever writes (a library, the window), a line is one line, escaped and bounded as Debug's.
TEST(LogOutput, EveryLineIsBoundedAndEscapedAsDebugsAre) {
    TempDir dir;
    std::ostringstream terminal;
    LogOutput log(terminal, true);
    log.SetFile(LogFile::Rotating(dir.Path() / "skipstone.log"), [] { return "T"; });
    // One text combines a line break, an escape character, a word of 5000 letters and a run of
    // blanks twice the line limit, so escaping and cutting have to work together.
    const std::string text =
        "one\ntwo\x1b[31m " + std::string(5000, 'w') + " " + std::string(2 * Debug::kMaxLine, ' ');

    log.Write(Debug::Level::Info, text);

    // Both outputs are measured against Debug::Line. The prefix and the stamp are added outside
    // its bound, so the written line may be longer than the cut text.
    const std::string line = Debug::Line(text);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(terminal.str(), "skipstone: " + line + "\n");
    EXPECT_EQ(ReadFile(dir.Path() / "skipstone.log"), "T " + line + "\n");
}

TEST(LogOutput, AFileThatStopsTakingLinesIsSaidOnceAndLeftAlone) {
    TempDir dir;
    const fs::path file = dir.Path() / "skipstone.log";
    std::ostringstream terminal;
    LogOutput log(terminal, false);
    log.SetFile(LogFile::Rotating(file), [] { return "T"; });
    fs::remove(file);
    // A directory at the log's path makes the next write fail even for a user whom file
    // permissions would not stop.
    fs::create_directory(file);

    // Info lines do not reach this terminal, so the warning is all it shows. A second try at the
    // file would fail again and could repeat it.
    log.Write(Debug::Level::Info, "lost");
    log.Write(Debug::Level::Info, "not tried");

    EXPECT_EQ(terminal.str(),
              "skipstone: warning: the log stopped: cannot write to " + file.string() + "\n");
}
} // namespace
