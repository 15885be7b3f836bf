#pragma once

#include <GLES3/gl3.h>
#include <cstdint>
#include <vector>

// A single-channel texture with linear filtering, its first row at v = 0.
class GlesTexture {
public:
    GlesTexture(int width, int height, const std::vector<std::uint8_t>& pixels);
    GlesTexture(const GlesTexture&) = delete;
    GlesTexture& operator=(const GlesTexture&) = delete;
    ~GlesTexture();

    void Bind(GLenum unit) const;

private:
    GLuint texture_ = 0;
};
