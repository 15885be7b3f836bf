/*
 * Plays a range of levels with the built-in player and writes the outcome as report.json and
 * difficulty.svg. ParseOptions checks the words, MakeFolder prepares the target, and
 * DifficultyReport does the playing while a progress bar on standard error follows it. Both files
 * are made from the same outcomes after the last level.
 */
#include "commands/ArgList.h"
#include "commands/Commands.h"
#include "commands/UsageError.h"
#include "content/Paths.h"
#include "content/ReplaceFile.h"
#include "platform/log/PrintableText.h"
#include "report/DifficultyPlot.h"
#include "report/DifficultyReport.h"
#include "report/ProgressBar.h"

#include <climits>
#include <iostream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
// With at most 100 attempts per level this keeps the progress bar's total at 1000000 or less, well
// inside an int.
constexpr int kMaxLevels = 10000;

struct ReportCommandOptions {
    ReportOptions report;
    fs::path out;
};

// "A..B", or one level alone.
void ParseLevels(const std::string& text, ReportOptions& report) {
    // "3..7" splits into "3" and "7". For "5" there are no dots, so substr takes the whole text
    // and the last level equals the first.
    const std::size_t dots = text.find("..");
    const std::string first = text.substr(0, dots);
    report.firstLevel = ArgList::ParseInt(first, "the first level of --levels", 1, INT_MAX);
    report.lastLevel =
        dots == std::string::npos
            ? report.firstLevel
            : ArgList::ParseInt(text.substr(dots + 2), "the last level of --levels", 1, INT_MAX);
    if (report.lastLevel < report.firstLevel) {
        throw UsageError("--levels must run upwards, not '" + text + "'");
    }
    // The difference is one less than the number of levels: 1..10000 gives 9999 and passes,
    // 1..10001 gives 10000 and is refused.
    if (static_cast<long long>(report.lastLevel) - report.firstLevel >= kMaxLevels) {
        throw UsageError("--levels spans at most " + std::to_string(kMaxLevels) + " levels");
    }
}

// An option that is not given leaves the default in BotReflexes alone. The reaction time is given
// in milliseconds but kept in seconds, so 200 becomes 0.2.
void ParsePlayer(ArgList& args, BotReflexes& hand) {
    if (auto ms = args.TakeValue("--reaction-ms")) {
        hand.reactionSeconds =
            static_cast<float>(ArgList::ParseNumber(*ms, "--reaction-ms", 0.0, 2000.0) / 1000.0);
    }
    if (auto speed = args.TakeValue("--drag-speed")) {
        hand.dragSpeed =
            static_cast<float>(ArgList::ParseNumber(*speed, "--drag-speed", 50.0, 100000.0));
    }
    if (auto noise = args.TakeValue("--aim-noise")) {
        hand.aimNoise = static_cast<float>(ArgList::ParseNumber(*noise, "--aim-noise", 0.0, 5.0));
    }
    if (auto seed = args.TakeValue("--seed")) {
        hand.seed = static_cast<std::uint32_t>(ArgList::ParseInt(*seed, "--seed", 0, INT_MAX));
    }
}

ReportCommandOptions ParseOptions(const CommandContext& context) {
    ArgList args(context.args);
    ReportCommandOptions options;
    auto levels = args.TakeValue("--levels");
    auto out = args.TakeDirectory("--out");
    if (!levels || !out) {
        throw UsageError("report needs --levels A..B and --out DIR");
    }
    ParseLevels(*levels, options.report);
    options.out = *out;
    if (auto attempts = args.TakeValue("--attempts")) {
        options.report.attempts = ArgList::ParseInt(*attempts, "--attempts", 1, 100);
    }
    ParsePlayer(args, options.report.reflexes);
    args.ExpectEmpty();
    return options;
}

void MakeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder's existence decides, not ec: a folder that was already there is fine, and ec just
    // supplies the reason for the message.
    if (!fs::is_directory(folder)) {
        throw std::runtime_error("cannot write the report into '" + PrintableText(folder.string()) +
                                 "': " + (ec ? ec.message() : std::string("it is not a folder")));
    }
}
} // namespace

// The report's saved state stays in memory: it never plays over a player's progress.
int ReportCommand(const CommandContext& context) {
    ReportCommandOptions options = ParseOptions(context);
    options.report.assetDir = AssetDirectory(context.argv0);
    // Done before any level is played, so a bad folder does not cost a whole run.
    MakeFolder(options.out);
    const DifficultyReport report(options.report);
    const int levels = options.report.lastLevel - options.report.firstLevel + 1;
    std::vector<LevelOutcome> outcomes;
    {
        // The total counts attempts, so levels 3 to 7 with 5 attempts give 25. The block ends the
        // bar's life before the files are written.
        ProgressBar bar(std::cerr, ProgressBar::ErrorIsTerminal(),
                        levels * options.report.attempts);
        outcomes = report.Run([&](int level) { bar.Advance(level); });
    }
    ReplaceFileWith(options.out / "report.json", report.ToJson(outcomes).dump(1) + '\n');
    ReplaceFileWith(options.out / "difficulty.svg", DifficultyPlot(options.report, outcomes).Svg());
    return 0;
}
