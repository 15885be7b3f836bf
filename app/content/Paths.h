#pragma once

#include <filesystem>

// Where the game's files are, found from the binary's real path so a moved install still
// works: beside it in the build tree (assets/, sounds/), else under its install prefix.
// Both throw ContentError naming the places looked in when neither holds the game's data.
std::filesystem::path AssetDirectory(const char* argv0);
std::filesystem::path SoundDirectory(const char* argv0);
// The folder of the program's real path; empty when it cannot be found.
std::filesystem::path ExecutableDirectory(const char* argv0);
// The player's data directory.
std::filesystem::path DefaultDataDirectory();
// Where the window's log goes unless a data directory is named: skipstone/ in the XDG state
// directory ($XDG_STATE_HOME when it is an absolute path, else ~/.local/state), made private
// when it is made; empty when neither names a place.
std::filesystem::path DefaultStateDirectory();
