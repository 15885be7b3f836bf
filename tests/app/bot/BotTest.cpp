/*
 * Lets a Bot play whole levels with the game's real assets and checks what it reports for lost and
 * cleared ones. The GameSession is made first, since the bot runs on its engine and the
 * subscriptions go through Player_Handler::instance. A subscription to the player reset then sets
 * spikes or counts platforms, so it has to be in place before PlayLevel is called. The last test
 * plays the same three levels drawn and undrawn and compares results and trace.
 */
#include "bot/Bot.h"

#include "assembly/GameSession.h"
#include "core/Player_Handler.h"
#include "level/Platform_Element.h"
#include "level/Platform_Manager.h"
#include "platform/event/Subscription.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TextLines.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {
SessionOptions RealContent() {
    SessionOptions options;
    options.assetDir = SKIPSTONE_ASSET_DIR;
    return options;
}

// Every tile of the platform at that step turned into a spike when level 1 is laid out; the
// ball must have started.
Subscription SpikesAt(int step) {
    // The reset fires for later levels too, so the stored level number decides: only level 1 gets
    // spikes, and a loss there can be followed by a cleared level 2. The step is captured by copy
    // because the callback runs after this function has returned.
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
    // Held in a local so that it spans both levels; declared after the session, it is destroyed
    // before it.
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
    // A loss moves the game on as well: the stored number goes from 1 to 2 after the lost level
    // and to 3 after the cleared one.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelNumber", 1), 3);
}

TEST(Bot, AClearedLevelCountsItsPerfectsBoostsAndJumps) {
    GameSession session(RealContent());
    Bot bot(session.engine(), 1.0f / 60.0f);
    std::size_t platforms = 0;
    std::size_t pads = 0;
    Subscription laidOut = Player_Handler::instance->OnPlayerReset().Subscribe([&] {
        // Only the first reset is counted. Without this check the layout of the next level would
        // overwrite the numbers of the one just played.
        if (platforms == 0) {
            platforms = Platform_Manager::instance->PlatformList.size();
            pads = Platform_Manager::instance->JumperList.size();
        }
    });

    BotLevel level = bot.PlayLevel();

    EXPECT_TRUE(level.cleared);
    // Steps count from 0, so on a track of 80 platforms the last step would be 79.
    EXPECT_EQ(level.step, static_cast<int>(platforms) - 1);
    EXPECT_EQ(level.score, Player_Handler::instance->score) << "kept into the next level";
    EXPECT_GE(level.boosts, 1);
    EXPECT_EQ(level.jumps, static_cast<int>(pads));
    EXPECT_GT(level.perfects, 20);
}

struct Played {
    std::vector<std::string> trace;
    std::vector<BotLevel> levels;
};

// Three levels, the first lost where the tiles are spikes: landings of every kind, the texts,
// marks and camera shake of a loss, the screens between.
Played PlayThreeLevels(bool drawn) {
    std::ostringstream trace;
    SessionOptions options = RealContent();
    options.trace = &trace;
    options.drawn = drawn;
    Played played;
    {
        GameSession session(options);
        Bot bot(session.engine(), 1.0f / 60.0f);
        Subscription trap = SpikesAt(9);
        for (int i = 0; i < 3; ++i) {
            played.levels.push_back(bot.PlayLevel());
        }
    }
    played.trace = Lines(trace.str());
    return played;
}

// What is skipped where nothing is drawn must be only what the screen would show.
TEST(Bot, WhereNothingIsDrawnTheGamePlaysAndTracesAsItDoesDrawn) {
    const Played drawn = PlayThreeLevels(true);
    const Played undrawn = PlayThreeLevels(false);

    ASSERT_EQ(undrawn.levels.size(), drawn.levels.size());
    for (std::size_t i = 0; i < drawn.levels.size(); ++i) {
        EXPECT_EQ(undrawn.levels[i].step, drawn.levels[i].step) << "level " << i + 1;
        EXPECT_EQ(undrawn.levels[i].score, drawn.levels[i].score) << "level " << i + 1;
        EXPECT_EQ(undrawn.levels[i].gameSeconds, drawn.levels[i].gameSeconds) << "level " << i + 1;
    }
    // Shows that the comparison covered both a loss and a clear.
    EXPECT_FALSE(drawn.levels[0].cleared);
    EXPECT_TRUE(drawn.levels[1].cleared);
    // Comparing the shared part first makes a failure name the first line that differs; the sizes
    // are checked only afterwards.
    const std::size_t common = std::min(drawn.trace.size(), undrawn.trace.size());
    for (std::size_t i = 0; i < common; ++i) {
        ASSERT_EQ(undrawn.trace[i], drawn.trace[i]) << "trace line " << i + 1;
    }
    EXPECT_EQ(undrawn.trace.size(), drawn.trace.size());
}
} // namespace
