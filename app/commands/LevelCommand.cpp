#include "commands/ArgList.h"
#include "commands/Commands.h"
#include "commands/UsageError.h"
#include "content/LevelTrack.h"
#include "content/Paths.h"

#include <iostream>
#include <limits>

int LevelCommand(const CommandContext& context) {
    ArgList args(context.args);
    std::optional<std::string> number = args.TakePositional();
    args.ExpectEmpty();
    if (!number) {
        throw UsageError("level needs a level number");
    }
    const int level =
        ArgList::ParseInt(*number, "the level number", 1, std::numeric_limits<std::int32_t>::max());
    std::cout << FormatTrack(GenerateLevelTrack(level, AssetDirectory(context.argv0)));
    return 0;
}
