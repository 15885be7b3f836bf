#include "content/Paths.h"

#include <SDL.h>
#include <system_error>

namespace {
std::filesystem::path ExecutableDirectory(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec && argv0 != nullptr) {
        exe = std::filesystem::absolute(argv0, ec);
    }
    return ec ? std::filesystem::path() : exe.parent_path();
}
} // namespace

std::filesystem::path AssetDirectory(const char* argv0) {
    std::filesystem::path exe = ExecutableDirectory(argv0);
    std::error_code ec;
    if (!exe.empty() && std::filesystem::exists(exe / "assets" / "content.json", ec)) {
        return exe / "assets";
    }
    return SKIPSTONE_ASSET_DIR;
}

std::filesystem::path SoundDirectory(const char* argv0) {
    std::filesystem::path exe = ExecutableDirectory(argv0);
    std::error_code ec;
    if (!exe.empty() && std::filesystem::is_directory(exe / "sounds", ec)) {
        return exe / "sounds";
    }
    return SKIPSTONE_SOUND_DIR;
}

std::filesystem::path DefaultDataDirectory() {
    char* path = SDL_GetPrefPath("skipstone", "skipstone");
    if (path == nullptr) {
        return std::filesystem::path(".skipstone");
    }
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}
