/*
 * Reads the bundled font file whole into memory and bakes it into an atlas, turning a failed open
 * or a failed bake into a ContentError that names the file.
 */
#include "GameFont.h"

#include "ContentError.h"
#include "platform/render/RenderError.h"

#include <fstream>
#include <iterator>

FontAtlas LoadGameFont(const std::filesystem::path& assetDir) {
    const std::filesystem::path file = assetDir / "DejaVuSans.ttf";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError(file.string() + ": the font cannot be read");
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    // Bake sees only the bytes, so the path is added to its error here.
    try {
        return FontAtlas::Bake(bytes);
    } catch (const RenderError& e) {
        throw ContentError(file.string() + ": " + e.what());
    }
}
