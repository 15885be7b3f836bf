#include "platform/render/Image.h"

#include "platform/render/RenderError.h"

#include <stb_image_write.h>

void Image::WritePng(const std::filesystem::path& file) const {
    if (stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        throw RenderError(file.string() + ": cannot write the PNG");
    }
}

const std::uint8_t* Image::Pixel(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                             4;
}
