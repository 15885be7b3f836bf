/*
 * Finds the folders the game reads from and writes to. Asset and sound lookups share one search
 * that starts at the folder of the running binary and takes the first place holding a
 * content.json, so both follow the same choice of layout. The state and data folders come from
 * environment variables instead, and are created on the way.
 */
#include "content/Paths.h"

#include "content/ContentError.h"

#include <cstdlib>
#include <system_error>

namespace {
struct DataDirectories {
    std::filesystem::path assets;
    std::filesystem::path sounds;
};

// The error code overload keeps a folder that is missing or unreadable from throwing; it counts as
// holding nothing.
bool HoldsContent(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "content.json", ec);
}

DataDirectories FindDataDirectories(const char* argv0) {
    const std::filesystem::path exe = ExecutableDirectory(argv0);
    if (exe.empty()) {
        throw ContentError("the game's data is missing: the program cannot find its own path");
    }
    const std::filesystem::path buildTree = exe / "assets";
    if (HoldsContent(buildTree)) {
        return {buildTree, exe / "sounds"};
    }
    // Folds any ".." by text alone, without touching the disk, so the path reads plainly in the
    // error below.
    const std::filesystem::path installed = (exe / SKIPSTONE_DATA_FROM_BINARY).lexically_normal();
    if (HoldsContent(installed)) {
        return {installed, installed / "sounds"};
    }
    throw ContentError("the game's data is missing: no content.json in " + buildTree.string() +
                       " or " + installed.string());
}
} // namespace

std::filesystem::path ExecutableDirectory(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    // The kernel's link comes first; argv0 is resolved against the current directory only when
    // that fails, and ec then tells of the second attempt.
    if (ec && argv0 != nullptr) {
        exe = std::filesystem::canonical(argv0, ec);
    }
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path AssetDirectory(const char* argv0) {
    return FindDataDirectories(argv0).assets;
}

std::filesystem::path SoundDirectory(const char* argv0) {
    return FindDataDirectories(argv0).sounds;
}

std::filesystem::path DefaultStateDirectory() {
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    if (stateHome != nullptr && std::filesystem::path(stateHome).is_absolute()) {
        base = stateHome;
    } else if (home != nullptr && *home != '\0') {
        base = std::filesystem::path(home) / ".local" / "state";
    } else {
        return {};
    }
    const std::filesystem::path dir = base / "skipstone";
    std::error_code ec;
    // True just when a folder was made, so an existing one keeps the permissions it has.
    if (std::filesystem::create_directories(dir, ec)) {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    }
    return dir;
}

// The place SDL_GetPrefPath gives on this system, without loading SDL for it.
std::filesystem::path DefaultDataDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    if (dataHome != nullptr && *dataHome != '\0') {
        base = dataHome;
    } else if (home != nullptr && *home != '\0') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return std::filesystem::path(".skipstone");
    }
    std::filesystem::path dir = base / "skipstone" / "skipstone";
    std::error_code ec;
    // Private, as SDL makes it.
    if (std::filesystem::create_directories(dir, ec)) {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    }
    // Falls back to a folder under the current directory when the wanted one could not be made or
    // could not be made private.
    return ec ? std::filesystem::path(".skipstone") : dir;
}
