#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

// Writes a file the program was asked to make: write puts the bytes into a file beside the
// target, which then replaces it, so a reader never meets half a file and a failed write
// leaves the old one. Throws std::runtime_error naming the target when its folder is missing,
// it is a folder, or it cannot be written.
void ReplaceFile(const std::filesystem::path& target,
                 const std::function<void(const std::filesystem::path& partial)>& write);

// The same for bytes at hand.
void ReplaceFileWith(const std::filesystem::path& target, std::string_view bytes);
