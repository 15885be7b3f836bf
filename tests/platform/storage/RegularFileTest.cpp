#include "platform/storage/RegularFile.h"

#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CreateTest : public ::testing::Test {
protected:
    fs::path File() const { return dir_.Path() / "screenshot.png"; }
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
    fs::create_directory(Partial());

    EXPECT_THROW(RegularFile::Create(File(), "bytes", 0644), RegularFile::Error);

    EXPECT_FALSE(fs::exists(fs::symlink_status(File())));
}
} // namespace
