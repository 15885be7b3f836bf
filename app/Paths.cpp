/*
 * Finds the directories of the bundled assets and of the saved data.
 */
#include "Paths.h"

#include <SDL.h>
#include <system_error>

std::filesystem::path AssetDirectory(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    // A fallback that succeeds clears ec; if it fails or there is no argv0, ec stays set and the
    // built-in directory is returned.
    if (ec && argv0 != nullptr) {
        exe = std::filesystem::absolute(argv0, ec);
    }
    std::filesystem::path beside = exe.parent_path() / "assets";
    if (!ec && std::filesystem::exists(beside / "content.json", ec)) {
        return beside;
    }
    return SKIPSTONE_ASSET_DIR;
}

std::filesystem::path DefaultDataDirectory() {
    char* path = SDL_GetPrefPath("skipstone", "skipstone");
    if (path == nullptr) {
        return std::filesystem::path(".skipstone");
    }
    std::filesystem::path result(path);
    // The path has been copied above, and SDL's buffer must go back through SDL_free.
    SDL_free(path);
    return result;
}
