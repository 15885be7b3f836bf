/*
 * Checks creating, appending to and reading files through RegularFile on real files in temporary
 * directories. Links, directories and leftovers are planted at the names in use, and the tests
 * then compare what is on disk afterwards. The append tests run twice from one body, since
 * AppendTo either makes a separate call or goes through an appender kept per path, and both ways
 * must leave the same bytes. A taken name makes Create return false, while other failures surface
 * as RegularFile::Error.
 */
#include "platform/storage/RegularFile.h"

#include "support/TempDir.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// A file that cannot be opened reads as an empty string, so an empty result does not show that the
// file exists.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CreateTest : public ::testing::Test {
protected:
    fs::path File() const { return dir_.Path() / "screenshot.png"; }
    // Must stay the name Create writes to first, or the tests that plant a link or a directory
    // here no longer touch its path.
    fs::path Partial() const { return dir_.Path() / "screenshot.png.partial"; }

    TempDir dir_;
};

TEST_F(CreateTest, AddsTheFileWithNothingLeftBesideIt) {
    EXPECT_TRUE(RegularFile::Create(File(), "first", 0644));

    EXPECT_EQ(Read(File()), "first");
    EXPECT_EQ((fs::status(File()).permissions() & fs::perms::all),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    EXPECT_FALSE(fs::exists(Partial()));
}

TEST_F(CreateTest, KeepsWhatIsThereAlreadyAFileOrALinkWithoutFollowingIt) {
    RegularFile::Create(File(), "first", 0644);
    EXPECT_FALSE(RegularFile::Create(File(), "second", 0644));
    EXPECT_EQ(Read(File()), "first");

    const fs::path target = dir_.Path() / "elsewhere";
    const fs::path link = dir_.Path() / "link.png";
    // The target does not exist, so a check that follows links would report the name as free.
    fs::create_symlink(target, link);
    EXPECT_FALSE(RegularFile::Create(link, "through the link", 0644));
    EXPECT_FALSE(fs::exists(target)) << "the write went through a dangling link";
}

TEST_F(CreateTest, ALeftoverPartialFileIsReplacedNotWrittenThrough) {
    const fs::path target = dir_.Path() / "elsewhere";
    std::ofstream(target) << "keep";
    fs::create_symlink(target, Partial());

    EXPECT_TRUE(RegularFile::Create(File(), "fresh", 0644));

    EXPECT_EQ(Read(File()), "fresh");
    EXPECT_EQ(Read(target), "keep");
}

TEST_F(CreateTest, AFailedWriteLeavesNothingUnderTheName) {
    // A directory cannot be opened for writing, which makes the write fail whatever rights the
    // test runs with.
    fs::create_directory(Partial());

    EXPECT_THROW(RegularFile::Create(File(), "bytes", 0644), RegularFile::Error);

    EXPECT_FALSE(fs::exists(fs::symlink_status(File())));
}

// Each line added by a call of its own, or through one appender held per file.
enum class Appending { EachOnItsOwn, Held };

// An append log of secrets-free events: private to its owner from the first byte, and never
// written through a link planted in the data directory.
class RegularFileAppend : public ::testing::TestWithParam<Appending> {
protected:
    // With no umask the mode comes from the code alone: under 077, a file wrongly made with 0666
    // would still end up 0600. The mask belongs to the whole process, so the destructor puts the
    // old one back.
    RegularFileAppend() : umask_(umask(0)) {}
    ~RegularFileAppend() override { umask(umask_); }

    fs::path File() const { return dir_.Path() / "log.jsonl"; }
    void AppendTo(const fs::path& file, std::string_view bytes) {
        if (GetParam() == Appending::EachOnItsOwn) {
            RegularFile::Append(file, bytes, 0600);
            return;
        }
        // The first use of a path inserts a null pointer, filled in place and reused by later
        // calls. If the constructor throws, the entry stays null and the next call tries again.
        std::unique_ptr<RegularFile::Appender>& held = appenders_[file];
        if (!held) {
            held = std::make_unique<RegularFile::Appender>(file, 0600);
        }
        held->Append(bytes);
    }

    TempDir dir_;
    mode_t umask_;
    // Declared after dir_, so the appenders are destroyed before the directory object.
    std::map<fs::path, std::unique_ptr<RegularFile::Appender>> appenders_;
};

INSTANTIATE_TEST_SUITE_P(Ways, RegularFileAppend,
                         ::testing::Values(Appending::EachOnItsOwn, Appending::Held),
                         [](const auto& row) {
                             return row.param == Appending::Held ? "held" : "eachOnItsOwn";
                         });

TEST_P(RegularFileAppend, CreatesThePrivateFileAndKeepsEveryEarlierLine) {
    AppendTo(File(), "one\n");
    AppendTo(File(), "two\n");

    struct stat info {};
    ASSERT_EQ(stat(File().c_str(), &info), 0);
    // The mask drops the file type but keeps the set-id and sticky bits, so those must be clear
    // too.
    EXPECT_EQ(info.st_mode & 07777, 0600u) << "made with wider rights even without a umask";
    EXPECT_EQ(Read(File()), "one\ntwo\n");
}

TEST_P(RegularFileAppend, NeverWritesThroughALinkOrIntoADirectory) {
    const fs::path target = dir_.Path() / "elsewhere";
    AppendTo(target, "kept\n");
    fs::create_symlink(target, File());
    fs::create_directory(dir_.Path() / "folder");

    EXPECT_THROW(AppendTo(File(), "x\n"), RegularFile::Error);
    EXPECT_THROW(AppendTo(dir_.Path() / "folder", "x\n"), RegularFile::Error);
    EXPECT_EQ(Read(target), "kept\n");
}

// A size limit holds before a byte is read, so a huge file costs no memory.
TEST(RegularFileRead, TakesAFileUpToItsLimitAndRefusesOneByteMoreNamingTheLimit) {
    TempDir dir;
    const fs::path file = dir.Path() / "settings.json";
    // The limit itself is still allowed. 1024 is a whole number of KiB and is named that way,
    // while 100000 is not and is named in bytes.
    for (const std::size_t limit : {std::size_t{1024}, std::size_t{100000}}) {
        std::ofstream(file, std::ios::binary) << std::string(limit, 'x');
        EXPECT_EQ(RegularFile::Read(file, limit), std::string(limit, 'x'));

        std::ofstream(file, std::ios::binary | std::ios::app) << 'x';
        try {
            RegularFile::Read(file, limit);
            ADD_FAILURE() << "a file over " << limit << " bytes was read";
        } catch (const RegularFile::Error& e) {
            EXPECT_NE(std::string(e.what()).find(limit == 1024 ? "is larger than 1 KiB"
                                                               : "is larger than 100000 bytes"),
                      std::string::npos)
                << e.what();
        }
    }
}
// A disk that fills in the middle of a line, as a limit on file sizes makes one: in a child,
// so that the limit holds for nothing else. The file ends as it was before the failed append,
// and the next one that succeeds starts on a line of its own.
TEST_P(RegularFileAppend, AFailedAppendIsCutBackAndTheNextLineStartsOnItsOwn) {
    AppendTo(File(), "{\"n\":1}\n");
    // The child gets a copy of appenders_, so in the Held way its failing append goes through the
    // appender that wrote the first line, and the parent later appends with its own copy.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // By default this signal kills the process; ignored, it lets the write fail with an error
        // that can be reported.
        signal(SIGXFSZ, SIG_IGN);
        // Each line is 8 bytes, so a limit of 12 leaves room for only 4 bytes of the second one.
        const rlimit limit{12, 12};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(2);
        }
        try {
            AppendTo(File(), "{\"n\":2}\n");
        } catch (const RegularFile::Error&) {
            // _exit skips destructors and the rest of the test run, which belong to the parent.
            // Status 0 means the append was refused, 1 that it went through, 2 that the limit
            // could not be set.
            _exit(0);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the append that did not fit did not fail";
    EXPECT_EQ(RegularFile::Read(File(), 1 << 20), "{\"n\":1}\n");

    AppendTo(File(), "{\"n\":3}\n");
    EXPECT_EQ(RegularFile::Read(File(), 1 << 20), "{\"n\":1}\n{\"n\":3}\n");
}

TEST_P(RegularFileAppend, ALineLeftCutShortIsNeverGluedOnto) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    };
    // Only the last row lacks a final newline, so only there is one added before the new line; an
    // empty file must not start with a blank one.
    const Case cases[] = {
        {"empty", "", "{}\n"},
        {"whole lines", "{\"n\":1}\n", "{\"n\":1}\n{}\n"},
        {"a line cut short", "{\"n\":1}\n{\"n\"", "{\"n\":1}\n{\"n\"\n{}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Truncating keeps the same file, so an appender held since the first row meets an ending
        // it did not write. Looking at the last byte only on opening would miss the third row.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << c.before;
        AppendTo(File(), "{}\n");
        EXPECT_EQ(RegularFile::Read(File(), 1 << 20), c.after);
    }
}

// A held file is the file under its name only while the name leads to it: whatever took the
// name meanwhile gets the next line, with every check of a first open.
TEST(RegularFileAppender, FollowsTheNameWhenWhatItLeadsToChangesBetweenLines) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file, const fs::path& elsewhere)> change;
        // The contents expected at the end under each name; for elsewhere, empty also covers a
        // name that is gone.
        const char* file;
        const char* elsewhere;
        bool refused;
    };
    const Case cases[] = {
        {"removed", [](const fs::path& f, const fs::path&) { fs::remove(f); }, "two\n", "", false},
        {"another file renamed over it",
         [](const fs::path& f, const fs::path& e) {
             std::ofstream(e) << "other\n";
             fs::rename(e, f);
         },
         "other\ntwo\n", "", false},
        {"a link put in its place",
         [](const fs::path& f, const fs::path& e) {
             // The link leads to the very file the appender wrote, so a comparison that follows
             // links would see no change. The name itself has to be examined.
             fs::rename(f, e);
             fs::create_symlink(e, f);
         },
         "", "one\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.Path() / "analytics.jsonl";
        const fs::path elsewhere = dir.Path() / "elsewhere";
        RegularFile::Appender appender(file, 0600);
        appender.Append("one\n");
        c.change(file, elsewhere);
        if (c.refused) {
            EXPECT_THROW(appender.Append("two\n"), RegularFile::Error);
        } else {
            appender.Append("two\n");
        }
        // In the refused row the name is a link, and reading it would return the "one" line from
        // elsewhere.
        EXPECT_EQ(c.refused ? "" : Read(file), c.file);
        EXPECT_EQ(fs::exists(fs::symlink_status(elsewhere)) ? Read(elsewhere) : "", c.elsewhere);
    }
}
} // namespace
