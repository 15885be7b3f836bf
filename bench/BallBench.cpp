#include "assembly/GameSession.h"
#include "bot/Bot.h"
#include "core/Game_Manager.h"
#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "level/Platform_Manager.h"
#include "platform/storage/PlayerPrefs.h"

#include <benchmark/benchmark.h>

namespace {
constexpr float kFrame = 1.0f / 60.0f;

SessionOptions Options() {
    SessionOptions options;
    options.assetDir = SKIPSTONE_ASSET_DIR;
    return options;
}

// The first level with 110 platforms, the most a track can have: 110 steps with a tank
// drawn on the step before the end, which is otherwise left empty.
int LongestLevel() {
    Platform_Manager& track = *Platform_Manager::instance;
    int best = 36;
    std::size_t most = 0;
    for (int level = 36; level < 200000 && most < 110; ++level) {
        track.levelNumber = level;
        track.SetDifficultyList();
        if (track.LevelDifficulty.size() > most) {
            most = track.LevelDifficulty.size();
            best = level;
        }
    }
    return best;
}

// The level laid out, play started and a boost begun on the first landing's dot, which
// lines the next platforms up under the ball.
void StartBoost() {
    Game_Manager::instance->StartGame();
    PlayerParent_Handler::instance->StartPlay();
    Player_Handler& ball = *Player_Handler::instance;
    ball.perfectCounter = 4;
    ball.IncreaseScore(true, 0.0f);
}

// One frame of play while a boost runs on the longest track.
void BM_BoostFrame(benchmark::State& state) {
    GameSession session(Options());
    Engine& engine = session.engine();
    for (int i = 0; i < 3; ++i) {
        engine.Step(kFrame);
    }
    const int level = LongestLevel();
    PlayerPrefs::SetInt("CurrentLevelNumber", level);
    StartBoost();
    engine.Step(kFrame);
    Player_Handler& ball = *Player_Handler::instance;
    long boostFrames = 0;
    for (auto _ : state) {
        if (!ball.isBoost) {
            state.PauseTiming();
            StartBoost();
            engine.Step(kFrame);
            state.ResumeTiming();
        }
        engine.Step(kFrame);
        ++boostFrames;
    }
    state.counters["platforms"] =
        static_cast<double>(Platform_Manager::instance->PlatformList.size());
    state.counters["boostFrames"] = static_cast<double>(boostFrames);
    state.counters["level"] = level;
}
BENCHMARK(BM_BoostFrame);

// The bot playing level after level at 60 frames a second, in game seconds per second.
void BM_BotLevels(benchmark::State& state) {
    SessionOptions options = Options();
    // As `skipstone bot` runs it: nothing draws.
    options.drawn = false;
    GameSession session(options);
    Engine& engine = session.engine();
    Bot bot(engine, kFrame);
    double gameSeconds = 0.0;
    for (auto _ : state) {
        double before = engine.clock().time();
        benchmark::DoNotOptimize(bot.PlayLevel());
        gameSeconds += engine.clock().time() - before;
    }
    state.counters["gameSecondsPerSecond"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotLevels)->UseRealTime();
} // namespace
