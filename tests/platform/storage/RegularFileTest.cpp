#include "platform/storage/RegularFile.h"

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
// An append log of secrets-free events: private to its owner from the first byte, and never
// written through a link planted in the data directory.
class RegularFileAppend : public ::testing::Test {
protected:
    RegularFileAppend() : umask_(umask(0)) {}
    ~RegularFileAppend() override { umask(umask_); }

    fs::path File() const { return dir_.Path() / "log.jsonl"; }

    TempDir dir_;
    mode_t umask_;
};

TEST_F(RegularFileAppend, CreatesThePrivateFileAndKeepsEveryEarlierLine) {
    RegularFile::Append(File(), "one\n", 0600);
    RegularFile::Append(File(), "two\n", 0600);

    struct stat info {};
    ASSERT_EQ(stat(File().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u) << "made with wider rights even without a umask";
    EXPECT_EQ(RegularFile::Read(File()), "one\ntwo\n");
}

TEST_F(RegularFileAppend, NeverWritesThroughALinkOrIntoADirectory) {
    const fs::path target = dir_.Path() / "elsewhere";
    RegularFile::Append(target, "kept\n", 0600);
    fs::create_symlink(target, File());
    fs::create_directory(dir_.Path() / "folder");

    EXPECT_THROW(RegularFile::Append(File(), "x\n", 0600), RegularFile::Error);
    EXPECT_THROW(RegularFile::Append(dir_.Path() / "folder", "x\n", 0600), RegularFile::Error);
    EXPECT_EQ(RegularFile::Read(target), "kept\n");
}
} // namespace
