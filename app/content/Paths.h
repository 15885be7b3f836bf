#pragma once

#include <filesystem>

// Where the game's files are: the assets beside the binary (or in the source tree for a
// build that was not installed), the sounds the build generated beside the binary (or in
// the build tree) and the player's data directory.
std::filesystem::path AssetDirectory(const char* argv0);
std::filesystem::path SoundDirectory(const char* argv0);
std::filesystem::path DefaultDataDirectory();
