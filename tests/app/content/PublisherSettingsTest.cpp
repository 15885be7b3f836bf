/*
 * Loads publisher settings from a temporary settings.json and a made-up environment, and checks
 * which ids come out and what is logged. The fixture keeps both the variables and the log lines,
 * so the tests depend neither on the real environment nor on each other. Missing and faulty input
 * gives empty ids instead of an exception, and faults are logged without quoting the file.
 */
#include "content/PublisherSettings.h"

#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
// 32 hex digits in upper case; the same digits in lower case count as malformed below.
constexpr const char* kDevice = "0123456789ABCDEF0123456789ABCDEF";

class PublisherSettingsTest : public ::testing::Test {
protected:
    void WriteSettings(const std::string& text) {
        std::ofstream(dir_.Path() / "settings.json") << text;
    }

    PublisherSettings Load() {
        return PublisherSettings::Load(
            dir_.Path(),
            [this](const char* name) -> const char* {
                auto found = env_.find(name);
                // Null stands for a variable that is not set, as with getenv.
                return found != env_.end() ? found->second.c_str() : nullptr;
            },
            [this](const std::string& line) { logs_.push_back(line); });
    }

    TempDir dir_;
    std::map<std::string, std::string> env_;
    std::vector<std::string> logs_;
};

TEST_F(PublisherSettingsTest, TheEnvironmentOverridesTheFileOneIdAtATime) {
    WriteSettings(
        std::string(
            R"({"window": {}, "ads": {"appId": "file-app", "rewardedVideoId": "file-unit", "testDeviceId": ")") +
        kDevice + "\"}}");
    env_["SKIPSTONE_ADS_REWARDED_VIDEO_ID"] = "env-unit";

    const PublisherSettings settings = Load();

    EXPECT_EQ(settings.appId, "file-app");
    EXPECT_EQ(settings.rewardedVideoId, "env-unit");
    EXPECT_EQ(settings.testDeviceId, kDevice);
    // The empty window section is not a fault and must not be logged.
    EXPECT_TRUE(logs_.empty());
}

TEST_F(PublisherSettingsTest, AMalformedTestDeviceIdIsLeftOutAndNotRepeatedInTheLog) {
    const std::string lower = "0123456789abcdef0123456789abcdef";
    WriteSettings(R"({"ads": {"testDeviceId": ")" + lower + "\"}}");

    EXPECT_EQ(Load().testDeviceId, "");
    // Stops here on failure, because the next line reads the first entry.
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_EQ(logs_[0].find(lower), std::string::npos);
}

TEST_F(PublisherSettingsTest, NoFileOrABrokenOneMeansNoIds) {
    EXPECT_EQ(Load().appId, "");
    EXPECT_TRUE(logs_.empty());

    WriteSettings("{\"ads\": ");
    EXPECT_EQ(Load().appId, "");
    // The log is kept across both loads, so the single line comes from the broken file; the
    // missing file added none.
    EXPECT_EQ(logs_.size(), 1u);
}

// The JSON library's own messages quote the text near the fault: a cut-off file would print
// the secret it was cut in.
TEST_F(PublisherSettingsTest, ABrokenFileIsNamedWithTheByteOfItsFaultAndNeverQuoted) {
    WriteSettings(R"({"ads": {"appId": "canary-app-1234 )");

    EXPECT_EQ(Load().appId, "");
    ASSERT_EQ(logs_.size(), 1u);
    // The cut-off text is 35 bytes long, so its end is reported one past that, at byte 36.
    EXPECT_NE(logs_[0].find("settings.json: an unexpected end at byte 36"), std::string::npos)
        << logs_[0];
    EXPECT_EQ(logs_[0].find("canary"), std::string::npos) << logs_[0];
}
// A pipe never answers a read; the ids must not wait for one.
TEST_F(PublisherSettingsTest, ASettingsFileThatIsAPipeIsRefusedWithoutWaiting) {
    // Opening a pipe to read normally blocks until someone opens it to write, and nobody does
    // here. A plain open would hang the test.
    ASSERT_EQ(mkfifo((dir_.Path() / "settings.json").c_str(), 0600), 0);

    const PublisherSettings settings = Load();

    EXPECT_EQ(settings.appId, "");
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("not a regular file"), std::string::npos) << logs_[0];
}
} // namespace
