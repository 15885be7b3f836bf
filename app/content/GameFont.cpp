/*
 * Reads the font file from the asset folder into memory and bakes a FontAtlas from those bytes,
 * with LoadGameFont doing both in one call.
 */
#include "content/GameFont.h"

#include "content/ContentError.h"
#include "platform/render/RenderError.h"

#include <fstream>
#include <iterator>

namespace {
std::filesystem::path FontFile(const std::filesystem::path& assetDir) {
    return assetDir / "DejaVuSans.ttf";
}
} // namespace

std::vector<std::uint8_t> ReadGameFont(const std::filesystem::path& assetDir) {
    const std::filesystem::path file = FontFile(assetDir);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError(file.string() + ": the font cannot be read");
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    // FontAtlas::Check reports unusable bytes as a RenderError. Rethrowing it as ContentError
    // gives callers one type to catch for a missing and a broken font, and puts the path in front
    // of the reason.
    try {
        FontAtlas::Check(bytes);
    } catch (const RenderError& e) {
        throw ContentError(file.string() + ": " + e.what());
    }
    return bytes;
}

FontAtlas LoadGameFont(const std::filesystem::path& assetDir) {
    return FontAtlas::Bake(ReadGameFont(assetDir));
}
