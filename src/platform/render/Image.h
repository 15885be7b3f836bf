#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// RGBA pixels, 8 bits each, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The PNG file's bytes; throws RenderError when the pixels cannot be encoded.
    std::string EncodePng() const;
    // Throws RenderError naming the file when it cannot be written.
    void WritePng(const std::filesystem::path& file) const;
    // Rows counted from the top.
    const std::uint8_t* Pixel(int x, int y) const;
};
