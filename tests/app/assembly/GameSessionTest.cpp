#include "assembly/GameSession.h"

#include "core/Game_Manager.h"
#include "level/Platform_Manager.h"
#include "level/SavedLevel.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StorageError.h"
#include "services/Leaderboard.h"
#include "support/TempDir.h"
#include "support/TracedSession.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {
SessionOptions AtLevel(int level) {
    SessionOptions options;
    options.assetDir = SKIPSTONE_ASSET_DIR;
    options.level = level;
    return options;
}

// The level is where the session starts, as a saved game would be: the game reads it at its
// first level start, no write of it reaches the trace, and a recording would write it down.
TEST(GameSessionTest, AStartLevelIsTheSavedLevelTheSessionStartsFrom) {
    TracedSession game(AtLevel(12));
    EXPECT_EQ(SavedLevel::Current(), 12);
    game.RunFrames(3);

    EXPECT_EQ(Game_Manager::instance->currentLevelNumber, 12);
    EXPECT_EQ(Platform_Manager::instance->totalStepCount, 52);
    for (const nlohmann::json& write : game.Records("pref")) {
        EXPECT_NE(write["key"], "CurrentLevelNumber") << write;
    }
    EXPECT_EQ(game.session().startPrefs(),
              (std::vector<PrefsStore::Entry>{{"CurrentLevelNumber", 12}}));
}

TEST(GameSessionTest, AStartLevelNeverWritesOverASavedGame) {
    TempDir dir;
    SessionOptions saved;
    saved.assetDir = SKIPSTONE_ASSET_DIR;
    saved.dataDir = dir.Path();
    {
        GameSession player(saved);
        PlayerPrefs::SetInt("CurrentLevelNumber", 3);
    }
    SessionOptions options = AtLevel(9);
    options.dataDir = dir.Path();
    try {
        GameSession session(options);
        ADD_FAILURE() << "the session started over a saved game";
    } catch (const StorageError& error) {
        EXPECT_NE(std::string(error.what()).find("is not empty"), std::string::npos)
            << error.what();
    }
    GameSession again(saved);
    EXPECT_EQ(SavedLevel::Current(), 3);
}

// The achievements' record is kept with the secrets the settings give, and off without them.
TEST(GameSessionTest, TheLeaderboardKeepsTheRecordWithTheSettingsSecrets) {
    for (bool secrets : {false, true}) {
        TempDir dir;
        if (secrets) {
            std::ofstream(dir.Path() / "settings.json")
                << R"({"achievements": {"privateKey": "p", "keys": ["k1", "k2"]}})";
        }
        SessionOptions options;
        options.assetDir = SKIPSTONE_ASSET_DIR;
        options.dataDir = dir.Path();
        GameSession session(options);
        session.Step(1.0f / 60.0f);

        ASSERT_NE(Leaderboard::instance, nullptr);
        EXPECT_EQ(Leaderboard::instance->records.recordOn(), secrets);
    }
}
} // namespace
