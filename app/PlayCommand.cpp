#include "ArgList.h"
#include "Commands.h"
#include "GameSession.h"
#include "Paths.h"

#include <iostream>

// Until the window exists the game plays headless for a few seconds and prints its trace.
int PlayCommand(const CommandContext& context) {
    ArgList args(context.args);
    SessionOptions options;
    options.assetDir = AssetDirectory(context.argv0);
    auto dataDir = args.TakeValue("--data-dir");
    options.dataDir = dataDir ? std::filesystem::path(*dataDir) : DefaultDataDirectory();
    args.ExpectEmpty();
    options.trace = &std::cout;
    GameSession session(options);
    for (int frame = 0; frame < 180; ++frame) {
        session.Step(1.0f / 60.0f);
    }
    return 0;
}
