#include "commands/ArgList.h"
#include "commands/Commands.h"
#include "commands/PlayOptions.h"
#include "commands/UsageError.h"
#include "content/Paths.h"
#include "media/MediaModule.h"

#include <cstdlib>
#include <filesystem>

namespace {
PlayOptions ParseOptions(const CommandContext& context) {
    ArgList args(context.args);
    PlayOptions options;
    options.assetDir = AssetDirectory(context.argv0);
    options.soundDir = SoundDirectory(context.argv0);
    const std::optional<std::filesystem::path> dataDir = args.TakeDirectory("--data-dir");
    options.dataDir = dataDir.value_or(DefaultDataDirectory());
    options.logDir = dataDir.value_or(DefaultStateDirectory());
    if (auto window = args.TakeValue("--window")) {
        auto [width, height] = ArgList::ParseSize(*window, "--window");
        options.windowSize = glm::ivec2(width, height);
    }
    options.fullscreen = args.TakeFlag("--fullscreen");
    options.recordFile = args.TakeValue("--record");
    options.traceFile = args.TakeValue("--trace");
    options.verbose = args.TakeFlag("--verbose");
    args.ExpectEmpty();
    if (const char* frames = std::getenv("SKIPSTONE_QUIT_AFTER_FRAMES")) {
        options.quitAfterFrames =
            ArgList::ParseInt(frames, "SKIPSTONE_QUIT_AFTER_FRAMES", 1, 1000000);
    }
    // Both would be cut to nothing and written over each other.
    if (options.recordFile && options.traceFile &&
        ArgList::SameFile(*options.recordFile, *options.traceFile)) {
        throw UsageError("--record and --trace must name different files");
    }
    return options;
}
} // namespace

// The sound libraries read where their messages go when they load, with the module.
int PlayCommand(const CommandContext& context) {
    const PlayOptions options = ParseOptions(context);
    // A data directory named for the first time holds the log from the start; one that cannot
    // be made is the saved state's to report.
    std::error_code ec;
    if (!options.logDir.empty()) {
        std::filesystem::create_directories(options.logDir, ec);
    }
    if (!options.verbose) {
        MediaModule::QuietLibraries(options.logDir.empty() ? std::filesystem::path()
                                                           : options.logDir / "openal.log");
    }
    return MediaModule::Load(context.argv0).play(options);
}
