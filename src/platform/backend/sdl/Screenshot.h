#pragma once

#include <filesystem>

class Engine;

// Draws the engine's scene as it stands, at the engine's screen size, with the window's
// renderer on SDL's offscreen driver, and writes it as PNG. Throws RenderError when no GL
// context can be made or the file cannot be written.
void RenderScreenshot(Engine& engine, const std::filesystem::path& file);
