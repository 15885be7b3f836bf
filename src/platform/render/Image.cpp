/*
 * Encodes pixels as a PNG in memory first and only then writes the bytes to disk, with failures of
 * either step reported as RenderError.
 */
#include "platform/render/Image.h"

#include "platform/log/PrintableText.h"
#include "platform/render/RenderError.h"
#include "platform/storage/RegularFile.h"

#include <stb_image_write.h>
#include <string>

namespace {
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}
} // namespace

std::string Image::EncodePng() const {
    std::string png;
    // The size test comes before stb reads the buffer: a 2x2 image must hold exactly 16 bytes,
    // rows packed without padding.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 ||
        stbi_write_png_to_func(&Append, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        throw RenderError("cannot encode a " + std::to_string(width) + "x" +
                          std::to_string(height) + " image as PNG");
    }
    return png;
}

void Image::WritePng(const std::filesystem::path& file) const {
    std::string png;
    try {
        // Encoding finishes before the file is touched, so an image that cannot be encoded leaves
        // it as it was.
        png = EncodePng();
    } catch (const RenderError& e) {
        throw RenderError(PrintableText(file.string()) + ": " + e.what());
    }
    try {
        RegularFile::Write(file, png, 0644);
    } catch (const RegularFile::Error& e) {
        throw RenderError(std::string(e.what()) + "; the PNG is not written");
    }
}

const std::uint8_t* Image::Pixel(int x, int y) const {
    // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36; x and y must lie inside the
    // image.
    return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                             4;
}
