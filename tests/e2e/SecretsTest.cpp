#include "e2e/E2eRunner.h"
#include "support/ReadFile.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Fake secrets of every kind the settings hold; none may leave settings.json.
const std::vector<std::string> kSecrets = {
    "ca-app-canary~5150",   "canary-unit/2718", "CA0A2DEADBEEF0123456789ABCDEF012",
    "canaryPrivateKey0042", "canaryKeyAlpha",   "canaryKeyBeta",
    "canaryEnvKeyGamma"};

const std::string kSettings =
    R"({"ads": {"appId": "ca-app-canary~5150", "rewardedVideoId": "canary-unit/2718",
                "testDeviceId": "CA0A2DEADBEEF0123456789ABCDEF012"},
        "achievements": {"privateKey": "canaryPrivateKey0042",
                         "keys": ["canaryKeyAlpha", "canaryKeyBeta"]}})";

// A consented run that plays, loses, continues by video and clears nothing: every service
// that could be handed a secret is called.
const std::string kScript = "wait 1.5\npress PlayBtn\nwait 3\nad reward\nwait 6\ndump\n";

class Secrets : public ::testing::Test {
protected:
    fs::path DataDir() const { return dir_.Path() / "data"; }

    E2eRun Run(const std::string& settings) {
        fs::create_directories(DataDir());
        std::ofstream(DataDir() / "settings.json") << settings;
        return E2eRunner::Run({"run", "--data-dir", DataDir().string()}, kScript);
    }

    // Where a secret turned up: the output streams and every file the game keeps beside
    // its settings.
    void ExpectNowhere(const E2eRun& run) const {
        std::vector<std::pair<std::string, std::string>> places = {{"stdout", run.out},
                                                                   {"stderr", run.err}};
        for (const auto& entry : fs::recursive_directory_iterator(DataDir())) {
            if (entry.is_regular_file() && entry.path().filename() != "settings.json") {
                places.emplace_back(entry.path().filename().string(), ReadFile(entry.path()));
            }
        }
        for (const auto& [place, text] : places) {
            for (const std::string& secret : kSecrets) {
                EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << place;
            }
        }
    }

private:
    TempDir dir_;
};

TEST_F(Secrets, NoSecretOfTheSettingsOrTheEnvironmentLeavesThem) {
    setenv("SKIPSTONE_ACHIEVEMENTS_KEYS", "canaryEnvKeyGamma,canaryKeyBeta", 1);
    const E2eRun run = Run(kSettings);
    unsetenv("SKIPSTONE_ACHIEVEMENTS_KEYS");

    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.Records("analytics").empty()) << "the run sent nothing to look through";
    ASSERT_TRUE(fs::exists(DataDir() / "analytics.jsonl"));
    ExpectNowhere(run);
}

// A file cut off in the middle of a secret is the case where a parser's message would quote it.
TEST_F(Secrets, ACutOffSettingsFileIsReportedWithoutItsText) {
    for (const char* secret : {"canaryKeyAlpha", "canaryPrivateKey0042"}) {
        const std::string settings = kSettings.substr(0, kSettings.find(secret) + 6);
        const E2eRun run = Run(settings);

        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("settings.json: an unexpected end at byte"), std::string::npos);
        for (const std::string& stream : {run.out, run.err}) {
            EXPECT_EQ(stream.find("canary"), std::string::npos) << "the cut-off text is quoted";
        }
    }
}
} // namespace
