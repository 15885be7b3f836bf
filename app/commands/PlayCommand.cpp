#include "commands/ArgList.h"
#include "commands/Commands.h"
#include "commands/LanguageOption.h"
#include "commands/UsageError.h"
#include "content/Paths.h"
#include "platform/log/PrintableText.h"
#include "window/WindowGame.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ecA;
    std::error_code ecB;
    const std::filesystem::path realA = std::filesystem::weakly_canonical(a, ecA);
    const std::filesystem::path realB = std::filesystem::weakly_canonical(b, ecB);
    return !ecA && !ecB && realA == realB;
}
} // namespace

int PlayCommand(const CommandContext& context) {
    ArgList args(context.args);
    WindowGameOptions options;
    options.assetDir = AssetDirectory(context.argv0);
    options.soundDir = SoundDirectory(context.argv0);
    options.dataDir = args.TakeDirectory("--data-dir").value_or(DefaultDataDirectory());
    if (auto window = args.TakeValue("--window")) {
        auto [width, height] = ArgList::ParseSize(*window, "--window");
        options.windowSize = glm::ivec2(width, height);
    }
    options.fullscreen = args.TakeFlag("--fullscreen");
    if (auto record = args.TakeValue("--record")) {
        options.recordFile = *record;
    }
    auto traceFile = args.TakeValue("--trace");
    options.language = TakeLanguage(args, options.assetDir);
    args.ExpectEmpty();
    if (const char* frames = std::getenv("SKIPSTONE_QUIT_AFTER_FRAMES")) {
        options.quitAfterFrames =
            ArgList::ParseInt(frames, "SKIPSTONE_QUIT_AFTER_FRAMES", 1, 1000000);
    }
    // Both would be cut to nothing and written over each other.
    if (options.recordFile && traceFile && SameFile(*options.recordFile, *traceFile)) {
        throw UsageError("--record and --trace must name different files");
    }
    std::ofstream trace;
    if (traceFile) {
        trace.open(*traceFile, std::ios::binary | std::ios::trunc);
        if (!trace) {
            throw std::runtime_error("cannot write the trace to " + PrintableText(*traceFile));
        }
        options.trace = &trace;
    }
    // Checked before any window: a bad path costs no session. The recorder starts it afresh.
    if (options.recordFile && !std::ofstream(*options.recordFile, std::ios::binary)) {
        throw std::runtime_error("cannot write the recording to " +
                                 PrintableText(options.recordFile->string()));
    }
    WindowGame game(options);
    game.Run();
    return 0;
}
