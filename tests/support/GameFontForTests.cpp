/*
 * Bakes the bundled DejaVu Sans file on the first call and returns that same atlas on every later
 * one.
 */
#include "support/GameFontForTests.h"

#include <filesystem>
#include <fstream>
#include <iterator>

const FontAtlas& GameFontForTests() {
    static const FontAtlas font = [] {
        std::ifstream in(std::filesystem::path(SKIPSTONE_ASSET_DIR) / "DejaVuSans.ttf",
                         std::ios::binary);
        return FontAtlas::Bake({std::istreambuf_iterator<char>(in), {}});
    }();
    return font;
}
