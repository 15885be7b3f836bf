#pragma once

#include "media/MediaApi.h"

#include <filesystem>

// Loads the media module on first use: beside the program in the build tree, else in its
// install prefix's library folder, found from the program's real path as its data is. A
// module that is missing, broken or of another version throws std::runtime_error with one
// line that names it.
class MediaModule {
public:
    static const MediaApi& Load(const char* argv0);

    // Before the module loads (OpenAL Soft reads it then): OpenAL Soft writes its messages,
    // warnings included, into openAlLog, made readable by its owner only, rather than on the
    // terminal; nowhere when that is empty or cannot be made. What the user set stays.
    static void QuietLibraries(const std::filesystem::path& openAlLog);
};
