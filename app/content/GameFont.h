#pragma once

#include "platform/render/FontAtlas.h"

#include <cstdint>
#include <filesystem>
#include <vector>

// The bundled DejaVu Sans. Both throw ContentError naming the file when it is missing or
// not a font; reading checks it, so the slower baking can run elsewhere afterwards.
std::vector<std::uint8_t> ReadGameFont(const std::filesystem::path& assetDir);
FontAtlas LoadGameFont(const std::filesystem::path& assetDir);
