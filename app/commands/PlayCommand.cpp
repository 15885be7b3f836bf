#include "commands/ArgList.h"
#include "commands/Commands.h"
#include "content/Paths.h"
#include "platform/log/PrintableText.h"
#include "window/WindowGame.h"

#include <fstream>
#include <stdexcept>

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
    args.ExpectEmpty();
    std::ofstream trace;
    if (traceFile) {
        trace.open(*traceFile, std::ios::binary | std::ios::trunc);
        if (!trace) {
            throw std::runtime_error("cannot write the trace to " + PrintableText(*traceFile));
        }
        options.trace = &trace;
    }
    WindowGame game(options);
    game.Run();
    return 0;
}
