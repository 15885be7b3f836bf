#pragma once

#include "commands/ArgList.h"

#include <filesystem>
#include <optional>
#include <string>

// Removes "--lang CODE" and returns CODE, one of the languages of the game's content; a
// UsageError naming them when it is another.
std::optional<std::string> TakeLanguage(ArgList& args, const std::filesystem::path& assetDir);
