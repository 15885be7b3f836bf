#pragma once

#include "bot/Bot.h"
#include "bot/BotReflexes.h"
#include "content/ContentReader.h"
#include "report/TrackMakeup.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

struct ReportOptions {
    std::filesystem::path assetDir;
    int firstLevel = 1;
    int lastLevel = 1;
    int attempts = 5;
    // A player with human reflexes; the seed is the report's, each attempt draws its own.
    BotReflexes reflexes{0.2f, 1500.0f, 0.3f, 1};
    float frameTime = 1.0f / 60.0f;
};

// One level of the report: its track and how the attempts at it went.
struct LevelOutcome {
    int level = 0;
    TrackMakeup makeup;
    std::vector<BotLevel> attempts;
    std::vector<std::uint32_t> seeds;

    double ClearRate() const;
    // The number of the first attempt that cleared the level; 0 when none did.
    int AttemptsToClear() const;
    // How far along the track the attempts got, from 0 (the start) to 1 (the end).
    double MeanProgress() const;
};

// Plays every level of a range several times with the built-in player slowed to human
// reflexes, each attempt in a fresh game whose saved state stays in memory. The same options
// give the same outcomes: the game is deterministic and the player's noise has its own seeds.
class DifficultyReport {
public:
    using Progress = std::function<void(int level)>;

    explicit DifficultyReport(ReportOptions options);

    // Calls progress after each attempt.
    std::vector<LevelOutcome> Run(const Progress& progress) const;
    LevelOutcome PlayLevel(int level, const Progress& progress) const;
    nlohmann::ordered_json ToJson(const std::vector<LevelOutcome>& outcomes) const;
    const ReportOptions& options() const { return options_; }

private:
    BotLevel PlayAttempt(int level, std::uint32_t seed) const;
    std::uint32_t AttemptSeed(int level, int attempt) const;

    ReportOptions options_;
    // Read once for every attempt.
    ContentReader content_;
};
