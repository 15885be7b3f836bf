/*
 * Checks the two ways to open a log file. Rotating serves the game's own log, which is kept
 * between sessions and moved aside when full; Named serves a file the user chose, which is emptied
 * on opening and then grows without limit. Each test works in a TempDir of its own and reads the
 * results back from disk.
 */
#include "platform/log/LogFile.h"

#include "platform/storage/RegularFile.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path Generation(const fs::path& file, int n) {
    return fs::path(file.string() + "." + std::to_string(n));
}

// Keeps the nine permission bits and drops the file type, so the result compares directly with
// 0600.
mode_t Mode(const fs::path& file) {
    struct stat info {};
    stat(file.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(LogFile, TheGamesOwnLogIsPrivateAndAddedToAcrossSessions) {
    TempDir dir;
    const fs::path file = dir.Path() / "skipstone.log";
    // With a mask of 0 the system takes nothing away from the mode asked for, so finding 0600
    // shows that the log itself asks for it. The mask belongs to the whole process, so it is put
    // back once the file exists.
    const mode_t mask = umask(0);
    {
        LogFile log = LogFile::Rotating(file);
        EXPECT_TRUE(log.Write("first session\n"));
    }
    umask(mask);
    LogFile again = LogFile::Rotating(file);
    EXPECT_TRUE(again.Write("second session\n"));

    EXPECT_EQ(ReadFile(file), "first session\nsecond session\n");
    EXPECT_EQ(Mode(file), 0600u);
}

// A line that would take the log past 1 MiB starts a fresh one; the three before it are kept,
// the newest as .1, and nothing older.
TEST(LogFile, RotatesAtOneMebibyteKeepingThree) {
    TempDir dir;
    const fs::path file = dir.Path() / "skipstone.log";
    // Lines of 1 KiB, each generation's first one marked.
    const auto line = [](const std::string& mark) {
        // 1023 characters and the line break make 1024 bytes, which divides 1 MiB evenly, so a
        // generation can fill the file exactly.
        return mark + std::string(1023 - mark.size(), 'x') + "\n";
    };
    LogFile log = LogFile::Rotating(file);
    for (int generation = 0; generation < 5; ++generation) {
        ASSERT_TRUE(log.Write(line("generation " + std::to_string(generation))));
        // Stops when one more line would pass the limit. A file of exactly kRotateAt bytes stays
        // in place until the next generation's first line moves it.
        while (fs::file_size(file) + 1024 <= LogFile::kRotateAt) {
            ASSERT_TRUE(log.Write(line("")));
        }
        EXPECT_EQ(fs::file_size(file), LogFile::kRotateAt);
    }

    EXPECT_EQ(ReadFile(file).rfind("generation 4", 0), 0u);
    // Generations 0 to 4 were written and 4 is in the live file, so .1 holds 3, .2 holds 2, .3
    // holds 1, and 0 is gone.
    for (int n = 1; n <= LogFile::kKept; ++n) {
        ASSERT_TRUE(fs::exists(Generation(file, n))) << n;
        EXPECT_EQ(ReadFile(Generation(file, n)).rfind("generation " + std::to_string(4 - n), 0), 0u)
            << n;
        EXPECT_EQ(fs::file_size(Generation(file, n)), LogFile::kRotateAt) << n;
    }
    EXPECT_FALSE(fs::exists(Generation(file, LogFile::kKept + 1)));
}

// As every file the game finds for itself: a pipe or a link in its place is never written through.
TEST(LogFile, TheGamesOwnLogRefusesWhatIsNoRegularFile) {
    TempDir dir;
    const fs::path pipe = dir.Path() / "pipe.log";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path link = dir.Path() / "link.log";
    // The link's target does not exist, so opening through the link would create it; the last
    // check shows that this did not happen.
    fs::create_symlink(dir.Path() / "elsewhere", link);

    EXPECT_THROW(LogFile::Rotating(pipe), RegularFile::Error);
    EXPECT_THROW(LogFile::Rotating(link), RegularFile::Error);
    EXPECT_FALSE(fs::exists(dir.Path() / "elsewhere"));
}

TEST(LogFile, ALogTheUserNamesStartsAfreshAndIsNeverRotated) {
    TempDir dir;
    const fs::path file = dir.Path() / "run.log";
    std::ofstream(file) << "an older run\n";
    const std::string line(1023, 'y');
    {
        LogFile log = LogFile::Named(file);
        // The loop still runs when written equals kRotateAt, so the file ends one line past the
        // point where a rotating log would have started afresh.
        for (std::uintmax_t written = 0; written <= LogFile::kRotateAt;
             written += line.size() + 1) {
            ASSERT_TRUE(log.Write(line + "\n"));
        }
    }

    EXPECT_GT(fs::file_size(file), LogFile::kRotateAt);
    EXPECT_EQ(ReadFile(file).rfind(line, 0), 0u);
    EXPECT_FALSE(fs::exists(Generation(file, 1)));
    EXPECT_THROW(LogFile::Named(dir.Path() / "no" / "such" / "run.log"), RegularFile::Error);
}
} // namespace
