#pragma once

#include "media/MediaApi.h"

// Loads the media module on first use: beside the program in the build tree, else in its
// install prefix's library folder, found from the program's real path as its data is. A
// module that is missing, broken or of another version throws std::runtime_error with one
// line that names it.
class MediaModule {
public:
    static const MediaApi& Load(const char* argv0);
};

// The play command, from the module.
int PlayInWindow(const CommandContext& context);
