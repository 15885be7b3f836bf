#pragma once

#include "platform/render/FontAtlas.h"

#include <filesystem>

// The bundled DejaVu Sans, baked for drawing. Throws ContentError naming the file when it
// is missing or not a font.
FontAtlas LoadGameFont(const std::filesystem::path& assetDir);
