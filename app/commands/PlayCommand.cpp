#include "commands/ArgList.h"
#include "commands/Commands.h"
#include "content/Paths.h"
#include "window/WindowGame.h"

#include <cstdlib>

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
    args.ExpectEmpty();
    if (const char* frames = std::getenv("SKIPSTONE_QUIT_AFTER_FRAMES")) {
        options.quitAfterFrames =
            ArgList::ParseInt(frames, "SKIPSTONE_QUIT_AFTER_FRAMES", 1, 1000000);
    }
    WindowGame game(options);
    game.Run();
    return 0;
}
