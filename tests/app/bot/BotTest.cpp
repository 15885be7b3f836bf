#include "bot/Bot.h"

#include "assembly/GameSession.h"
#include "core/Player_Handler.h"
#include "level/Platform_Element.h"
#include "level/Platform_Manager.h"
#include "platform/event/Subscription.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace {
SessionOptions RealContent() {
    SessionOptions options;
    options.assetDir = SKIPSTONE_ASSET_DIR;
    return options;
}

// Every tile of the platform at that step turned into a spike when level 1 is laid out; the
// ball must have started.
Subscription SpikesAt(int step) {
    return Player_Handler::instance->OnPlayerReset().Subscribe([step] {
        if (PlayerPrefs::GetInt("CurrentLevelNumber", 1) != 1) {
            return;
        }
        auto& list = Platform_Manager::instance->PlatformList;
        for (GameObject* tile : list.at(step)->GetComponent<Platform_Element>()->childs) {
            tile->SetTag("Spike");
        }
    });
}

TEST(Bot, ALossIsReportedWhereItHappenedAndTheNextLevelFollows) {
    GameSession session(RealContent());
    Bot bot(session.engine(), 1.0f / 60.0f);
    Subscription trap = SpikesAt(6);

    BotLevel lost = bot.PlayLevel();
    BotLevel next = bot.PlayLevel();

    EXPECT_EQ(lost.level, 1);
    EXPECT_FALSE(lost.cleared);
    EXPECT_EQ(lost.step, 6);
    EXPECT_EQ(lost.score, 1 + 2 + 3 + 4) << "the score before the game over reset it";
    EXPECT_EQ(lost.perfects, 4);
    EXPECT_EQ(next.level, 2);
    EXPECT_TRUE(next.cleared);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelNumber", 1), 3);
}

TEST(Bot, AClearedLevelCountsItsPerfectsBoostsAndJumps) {
    GameSession session(RealContent());
    Bot bot(session.engine(), 1.0f / 60.0f);
    std::size_t platforms = 0;
    std::size_t pads = 0;
    Subscription laidOut = Player_Handler::instance->OnPlayerReset().Subscribe([&] {
        if (platforms == 0) {
            platforms = Platform_Manager::instance->PlatformList.size();
            pads = Platform_Manager::instance->JumperList.size();
        }
    });

    BotLevel level = bot.PlayLevel();

    EXPECT_TRUE(level.cleared);
    EXPECT_EQ(level.step, static_cast<int>(platforms) - 1);
    EXPECT_EQ(level.score, Player_Handler::instance->score) << "kept into the next level";
    EXPECT_GE(level.boosts, 1);
    EXPECT_EQ(level.jumps, static_cast<int>(pads));
    EXPECT_GT(level.perfects, 20);
}
} // namespace
