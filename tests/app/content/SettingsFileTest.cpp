#include "content/SettingsFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
// The file holds secrets: no moment exists when another user could read it, whatever the
// umask.
TEST(SettingsFileTest, ASavedFileIsTheOwnersAloneFromItsCreation) {
    TempDir dir;
    const mode_t before = umask(0);
    SettingsFile settings = SettingsFile::Read(dir.Path());
    settings.SetSection("ads", {{"appId", "x"}});
    std::vector<std::string> logs;
    const bool saved = settings.Save([&logs](const std::string& line) { logs.push_back(line); });
    umask(before);

    ASSERT_TRUE(saved) << (logs.empty() ? "" : logs[0]);
    struct stat info {};
    ASSERT_EQ(stat(SettingsFile::FileIn(dir.Path()).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}
} // namespace
