/*
 * Plays each level of a range several times with a bot and turns the results into rates and JSON.
 * Run walks the range; PlayLevel counts what the level's track is made of, then plays the attempts
 * one by one and stores each result beside the seed that produced it. ToJson pairs the two by
 * index, so attempts and seeds must keep the same length and order. A seed depends only on the
 * report's seed, the level and the attempt number, so a level played alone draws the same seeds as
 * within a range.
 */
#include "report/DifficultyReport.h"

#include "assembly/GameSession.h"
#include "content/LevelTrack.h"

#include <algorithm>
#include <cmath>

using nlohmann::ordered_json;

namespace {
// Keeps four decimals: 0.123456 becomes 1234.56, then 1235, then 0.1235.
double Rounded(double value) {
    return std::round(value * 10000.0) / 10000.0;
}

// Spreads nearby inputs over the whole range, so neighbouring attempts do not share draws.
std::uint32_t Mix(std::uint32_t x) {
    // Each step can be undone (an xor with a right shift, a product with an odd number modulo
    // 2^32), so different inputs never give the same output. Zero stays zero.
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

ordered_json AttemptJson(const BotLevel& attempt, std::uint32_t seed) {
    return {{"seed", seed},
            {"outcome", attempt.cleared ? "cleared" : "lost"},
            {"step", attempt.step},
            {"perfects", attempt.perfects},
            {"gameSeconds", Rounded(attempt.gameSeconds)}};
}
} // namespace

double LevelOutcome::ClearRate() const {
    // Without attempts the division below would be 0 / 0.
    if (attempts.empty()) {
        return 0.0;
    }
    const auto clears = std::count_if(attempts.begin(), attempts.end(),
                                      [](const BotLevel& attempt) { return attempt.cleared; });
    return static_cast<double>(clears) / static_cast<double>(attempts.size());
}

int LevelOutcome::AttemptsToClear() const {
    // Counts from one, which leaves 0 free for "never cleared": lost, lost, cleared gives 3.
    auto first = std::find_if(attempts.begin(), attempts.end(),
                              [](const BotLevel& attempt) { return attempt.cleared; });
    return first == attempts.end() ? 0 : static_cast<int>(first - attempts.begin()) + 1;
}

// The end platform is the last one, so its step is the length of the way.
double LevelOutcome::MeanProgress() const {
    // With 101 platforms the end is step 100, so an attempt that stopped at step 50 adds 0.5. A
    // track of one platform or none has no way to measure and counts as 0.
    const int end = makeup.platforms - 1;
    if (attempts.empty() || end <= 0) {
        return 0.0;
    }
    double sum = 0.0;
    for (const BotLevel& attempt : attempts) {
        sum += std::clamp(static_cast<double>(attempt.step) / end, 0.0, 1.0);
    }
    return sum / static_cast<double>(attempts.size());
}

// The path is read from options_, not from the parameter, which has been moved from by then. This
// relies on options_ being declared before content_ in the class.
DifficultyReport::DifficultyReport(ReportOptions options)
    : options_(std::move(options)),
      content_(ContentReader::Load(options_.assetDir / "content.json")) {}

std::vector<LevelOutcome> DifficultyReport::Run(const Progress& progress) const {
    // Needs firstLevel to be no greater than lastLevel, as only equality ends the loop.
    std::vector<LevelOutcome> outcomes;
    // Stops at the last level before counting past it, which may be the largest int.
    for (int level = options_.firstLevel;; ++level) {
        outcomes.push_back(PlayLevel(level, progress));
        if (level == options_.lastLevel) {
            break;
        }
    }
    return outcomes;
}

LevelOutcome DifficultyReport::PlayLevel(int level, const Progress& progress) const {
    LevelOutcome outcome;
    outcome.level = level;
    outcome.makeup = TrackMakeup::Of(GenerateLevelTrack(level, options_.assetDir));
    for (int attempt = 0; attempt < options_.attempts; ++attempt) {
        const std::uint32_t seed = AttemptSeed(level, attempt);
        outcome.seeds.push_back(seed);
        outcome.attempts.push_back(PlayAttempt(level, seed));
        // An empty std::function throws when called, so a caller without a progress display may
        // pass none.
        if (progress) {
            progress(level);
        }
    }
    return outcome;
}

BotLevel DifficultyReport::PlayAttempt(int level, std::uint32_t seed) const {
    SessionOptions session;
    session.assetDir = options_.assetDir;
    session.drawn = false;
    session.level = level;
    GameSession game(session, content_);
    BotReflexes reflexes = options_.reflexes;
    // Only the seed differs between attempts; reaction, speed and noise stay the report's own.
    reflexes.seed = seed;
    Bot bot(game.engine(), options_.frameTime, reflexes);
    return bot.PlayLevel();
}

std::uint32_t DifficultyReport::AttemptSeed(int level, int attempt) const {
    // Mixing between the xors keeps level 1, attempt 2 apart from level 2, attempt 1, which a
    // plain xor of the numbers would make equal. Within one level, different attempts always get
    // different seeds.
    return Mix(Mix(Mix(options_.reflexes.seed) ^ static_cast<std::uint32_t>(level)) ^
               static_cast<std::uint32_t>(attempt));
}

ordered_json DifficultyReport::ToJson(const std::vector<LevelOutcome>& outcomes) const {
    const BotReflexes& hand = options_.reflexes;
    ordered_json levels = ordered_json::array();
    double clears = 0.0;
    for (const LevelOutcome& outcome : outcomes) {
        ordered_json attempts = ordered_json::array();
        for (std::size_t i = 0; i < outcome.attempts.size(); ++i) {
            attempts.push_back(AttemptJson(outcome.attempts[i], outcome.seeds[i]));
        }
        ordered_json line = {{"level", outcome.level}};
        line.update(outcome.makeup.ToJson());
        line["clearRate"] = Rounded(outcome.ClearRate());
        const int toClear = outcome.AttemptsToClear();
        // Null rather than 0, so that a reader does not take "never cleared" for a very quick
        // clear.
        line["attemptsToClear"] = toClear == 0 ? ordered_json(nullptr) : ordered_json(toClear);
        line["meanProgress"] = Rounded(outcome.MeanProgress());
        line["attempts"] = std::move(attempts);
        levels.push_back(std::move(line));
        clears += outcome.ClearRate();
    }
    // The overall rate is the mean of the levels' unrounded rates: levels at 1.0 and 0.5 give
    // 0.75.
    return {{"levels", {options_.firstLevel, options_.lastLevel}},
            {"attemptsPerLevel", options_.attempts},
            {"player",
             {{"reactionMs", std::lround(hand.reactionSeconds * 1000.0f)},
              {"dragSpeed", Rounded(hand.dragSpeed)},
              {"aimNoise", Rounded(hand.aimNoise)},
              {"seed", hand.seed}}},
            {"clearRate", outcomes.empty() ? 0.0 : Rounded(clears / double(outcomes.size()))},
            {"perLevel", std::move(levels)}};
}
