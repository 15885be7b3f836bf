/*
 * Generates the track of one level and either prints it as text or, with --png, draws it into a
 * file; both outputs come from the same track data.
 */
#include "commands/ArgList.h"
#include "commands/Commands.h"
#include "commands/UsageError.h"
#include "content/GameFont.h"
#include "content/LevelTrack.h"
#include "content/Paths.h"
#include "content/ReplaceFile.h"
#include "preview/LevelPicture.h"

#include <iostream>
#include <limits>

namespace {
void WritePicture(const nlohmann::ordered_json& track, const std::filesystem::path& assetDir,
                  const std::filesystem::path& file) {
    const Image picture = LevelPicture(track, LoadGameFont(assetDir)).Draw();
    // The picture is written to the path ReplaceFile passes in, not to the target itself.
    ReplaceFile(file, [&](const std::filesystem::path& partial) { picture.WritePng(partial); });
}
} // namespace

int LevelCommand(const CommandContext& context) {
    ArgList args(context.args);
    // The option goes first, so that its file name is not left among the words when the level
    // number is taken.
    std::optional<std::string> png = args.TakeValue("--png");
    std::optional<std::string> number = args.TakePositional();
    args.ExpectEmpty();
    if (!number) {
        throw UsageError("level needs a level number");
    }
    const int level =
        ArgList::ParseInt(*number, "the level number", 1, std::numeric_limits<std::int32_t>::max());
    const std::filesystem::path assetDir = AssetDirectory(context.argv0);
    const nlohmann::ordered_json track = GenerateLevelTrack(level, assetDir);
    if (png) {
        WritePicture(track, assetDir, *png);
    } else {
        std::cout << FormatTrack(track);
    }
    return 0;
}
