/*
 * Has the bot play a given number of levels in an undrawn session and prints one JSON object per
 * level to standard output. The options are parsed and checked in full before any file is opened
 * or session built. The session then feeds the optional trace and the log while a single Bot plays
 * level after level, each starting where the last one left the game.
 */
#include "assembly/GameSession.h"
#include "bot/Bot.h"
#include "commands/ArgList.h"
#include "commands/CommandLog.h"
#include "commands/Commands.h"
#include "commands/LanguageOption.h"
#include "commands/UsageError.h"
#include "content/Paths.h"
#include "platform/storage/PlayerPrefs.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {
struct BotOptions {
    SessionOptions session;
    int levels = 0;
    // When unset, the saved level number is left as the session has it.
    std::optional<int> from;
    std::optional<std::string> traceFile;
    CommandLog::Options log;
    float frameTime = 1.0f / 60.0f;
};

// Each option is taken from the shared list, so ExpectEmpty has to come after the last of them,
// the log's included.
BotOptions ParseOptions(const CommandContext& context) {
    ArgList args(context.args);
    BotOptions bot;
    bot.session.assetDir = AssetDirectory(context.argv0);
    bot.session.drawn = false;
    auto levels = args.TakeValue("--levels");
    if (!levels) {
        throw UsageError("bot needs --levels N");
    }
    bot.levels = ArgList::ParseInt(*levels, "--levels", 1, 1000000);
    if (auto from = args.TakeValue("--from")) {
        bot.from = ArgList::ParseInt(*from, "--from", 1, INT_MAX);
    }
    if (auto dataDir = args.TakeDirectory("--data-dir")) {
        bot.session.dataDir = *dataDir;
    }
    bot.traceFile = args.TakeValue("--trace");
    if (auto language = TakeLanguage(args, bot.session.assetDir)) {
        bot.session.language = *language;
    }
    // Longer frames make the bot's drags too coarse to land on the dots.
    if (auto dt = args.TakeValue("--dt")) {
        bot.frameTime = static_cast<float>(ArgList::ParseNumber(*dt, "--dt", 0.001, 0.1));
    }
    bot.log = CommandLog::Take(args);
    args.ExpectEmpty();
    // Compared as resolved paths, so "out.txt" and "./out.txt" count as the same file.
    if (bot.log.file && bot.traceFile && ArgList::SameFile(*bot.log.file, *bot.traceFile)) {
        throw UsageError("--log and --trace must name different files");
    }
    return bot;
}

// The ordered JSON type keeps the keys in the order written here. Times are rounded to three
// decimals: 12.34567 becomes 12345.67, then 12346, then 12.346.
nlohmann::ordered_json Line(const BotLevel& level, double wallMs) {
    return {{"level", level.level},
            {"outcome", level.cleared ? "cleared" : "lost"},
            {"step", level.step},
            {"score", level.score},
            {"perfects", level.perfects},
            {"boosts", level.boosts},
            {"jumps", level.jumps},
            {"gameSeconds", std::round(level.gameSeconds * 1000.0) / 1000.0},
            {"wallMs", std::round(wallMs * 1000.0) / 1000.0}};
}
} // namespace

// The bot keeps its saved state in memory unless told where, so it never plays over a
// player's progress.
int BotCommand(const CommandContext& context) {
    BotOptions options = ParseOptions(context);
    // Declared before the session, which holds a pointer to it, so that the stream is destroyed
    // after the session.
    std::ofstream trace;
    if (options.traceFile) {
        trace.open(*options.traceFile);
        if (!trace) {
            throw std::runtime_error("cannot write the trace to " + *options.traceFile);
        }
        options.session.trace = &trace;
    }
    CommandLog log(options.log, options.session.localClockStart);
    GameSession session(options.session);
    log.Follow(session);
    // Has to precede the bot, whose constructor already steps the game's first frame.
    if (options.from) {
        PlayerPrefs::SetInt("CurrentLevelNumber", *options.from);
    }
    Bot bot(session.engine(), options.frameTime);
    for (int i = 0; i < options.levels; ++i) {
        // The steady clock is unaffected by changes to the system time. The measured span takes in
        // the commit as well as the play.
        auto began = std::chrono::steady_clock::now();
        BotLevel level = bot.PlayLevel();
        // The level's line is the promise that the level reached is saved.
        session.engine().prefs().Commit();
        std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - began;
        // Flushed per level, so a program reading the output gets each result as soon as it is
        // saved.
        std::cout << Line(level, wall.count()).dump() << '\n' << std::flush;
    }
    // Lost levels still count as success; a level that never ends makes PlayLevel throw instead.
    return 0;
}
