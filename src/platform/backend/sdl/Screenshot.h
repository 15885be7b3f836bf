#pragma once

#include <filesystem>

class Engine;
class FontAtlas;

// Draws the engine's scene and UI as they stand, at the engine's screen size, with the
// window's renderer on SDL's offscreen driver, and writes it as PNG. Throws RenderError
// when no GL context can be made or the file cannot be written.
void RenderScreenshot(Engine& engine, const FontAtlas& font, const std::filesystem::path& file);
