#include "e2e/E2eRunner.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {
// The saved level's track is laid out when the game starts: its tile materials are
// coloured then, in the colours `skipstone level` reports for that level.
TEST(LevelStartTest, TheHeadlessGameLaysOutTheSavedLevel) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    ASSERT_EQ(
        E2eRunner::Run({"prefs", "set", "CurrentLevelNumber", "7", "--data-dir", data}).exitCode,
        0);
    const E2eRun run = E2eRunner::Run({"run", "--data-dir", data}, "wait 0.1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = run.Records("state");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["level"], 7);
    std::map<std::string, nlohmann::json> colours;
    for (const auto& record : run.Records("colour")) {
        colours[record["name"]] = record["rgba"];
    }
    const E2eRun level = E2eRunner::Run({"level", "7"});
    ASSERT_EQ(level.exitCode, 0) << level.err;
    const auto track = nlohmann::json::parse(level.out);
    const auto& tile = track["platforms"][0]["tiles"][0];
    ASSERT_TRUE(colours.contains(tile["material"]));
    EXPECT_EQ(colours[tile["material"]], tile["rgba"]);
    EXPECT_TRUE(colours.contains("Block2Mat"));
}
} // namespace
