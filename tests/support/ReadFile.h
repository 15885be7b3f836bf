#pragma once

#include <filesystem>
#include <string>

// A file's bytes as they lie, or nothing when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
