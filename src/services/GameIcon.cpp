/*
 * Computes the icon pixel by pixel, with no image file behind it. Draw takes sixteen samples per
 * pixel and asks Picture for the colour at each, in coordinates from 0 to 1 with y growing
 * downwards. Picture paints from back to front: sky, tiles, shadow, ball; a later layer covers an
 * earlier one, so their order matters. Nothing is kept between calls, and the result depends on
 * the size alone.
 */
#include "services/GameIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
constexpr int kSamplesPerSide = 4;

struct Colour {
    double r = 0, g = 0, b = 0, a = 0;
};

Colour Rgb(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0, 1.0};
}

Colour Mix(const Colour& from, const Colour& to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

// Signed distance to a box with rounded corners centred at the origin.
double RoundBox(double x, double y, double halfW, double halfH, double radius) {
    // Negative inside, zero on the edge, positive outside. For the icon's outline (half size 0.47,
    // radius 0.1) the centre gives qx = qy = -0.37, so the result is 0 - 0.37 - 0.1 = -0.47.
    const double qx = std::abs(x) - halfW + radius;
    const double qy = std::abs(y) - halfH + radius;
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// The ground seen in perspective: screen rows below the horizon map to depths.
constexpr double kHorizon = 0.34;
constexpr double kFocal = 0.42;
constexpr double kEyeHeight = 1.0;
constexpr double kTileWidth = 1.0;
constexpr double kTileDepth = 1.1;
constexpr double kRowStep = 1.7;

// The tile colour at ground point (x, z), or none between tiles.
bool Tile(double x, double z, Colour& out) {
    // Row centres lie at depths 1.6, 3.3, 5.0 and so on up to 10.1 for row 5. A tile is 1.1 deep
    // in a step of 1.7, which leaves a gap of 0.6 between rows.
    const double row = std::round((z - 1.6) / kRowStep);
    if (row < 0 || row > 5) {
        return false;
    }
    const double column = std::round(x / kTileWidth);
    if (std::abs(column) > 2) {
        return false;
    }
    const double localX = x - column * kTileWidth;
    const double localZ = z - (1.6 + row * kRowStep);
    if (RoundBox(localX, localZ, kTileWidth * 0.44, kTileDepth * 0.5, 0.12) > 0) {
        return false;
    }
    // One tile of the other colour per row, as a track would have.
    const bool other = static_cast<int>(row + column + 7) % 4 == 0;
    // Adding 7 keeps the sum positive, since the column can be -2, and so the remainder is never
    // negative. Row 0 with column 1 gives 8, which takes the first colour.
    out = other ? Rgb(236, 82, 96) : Rgb(51, 153, 230);
    // Smaller depths are nearer to the viewer, so this darkens a strip along the tile's front
    // edge.
    if (localZ < -kTileDepth * 0.36) {
        out = Mix(out, Rgb(20, 40, 80), 0.35);
    }
    return true;
}

Colour Picture(double x, double y) {
    // Outside the rounded outline the sample is fully transparent, with an alpha of zero.
    if (RoundBox(x - 0.5, y - 0.5, 0.47, 0.47, 0.1) > 0) {
        return {};
    }
    const Colour sky = Mix(Rgb(255, 214, 130), Rgb(246, 120, 80), std::clamp(y, 0.0, 1.0));
    Colour colour = sky;
    // The margin keeps the divisor below at 0.01 or more, so the depth cannot run to infinity at
    // the horizon.
    if (y > kHorizon + 0.01) {
        // At x = 0.76, y = 0.6 the depth is 0.42 / 0.26, about 1.62, and the ground x is 1.0: row
        // 0, column 1.
        const double z = kEyeHeight * kFocal / (y - kHorizon);
        const double groundX = (x - 0.5) * z / kFocal;
        Colour tile;
        if (Tile(groundX, z, tile)) {
            // Tiles fade into the sky with distance: none up to depth 3, about 41 percent at 6.7,
            // the centre of row 3.
            colour = Mix(tile, sky, std::clamp((z - 3.0) / 9.0, 0.0, 0.85));
        }
    }
    // The ball's shadow on the nearest row, then the ball above it.
    const double shadow = std::hypot((x - 0.5) / 0.13, (y - 0.69) / 0.03);
    if (shadow < 1.0) {
        colour = Mix(colour, Rgb(20, 30, 60), 0.45 * (1.0 - shadow * shadow));
    }
    const double ballX = (x - 0.5) / 0.14;
    const double ballY = (y - 0.46) / 0.14;
    if (ballX * ballX + ballY * ballY < 1.0) {
        // Distance from a highlight at the ball's upper left, so the shade darkens towards the
        // lower right.
        const double light = std::hypot(ballX + 0.4, ballY + 0.45) / 1.6;
        colour = Mix(Rgb(255, 255, 255), Rgb(150, 170, 205), std::clamp(light, 0.0, 1.0));
    }
    return colour;
}

std::uint8_t Byte(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}
} // namespace

Image GameIcon::Draw(int size) {
    Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Averaged with alpha weights, so edges fade without a dark fringe.
            Colour sum;
            // The remainder of s picks the sample's column and the quotient its row; the offsets
            // within the pixel are 0.125, 0.375, 0.625 and 0.875.
            for (int s = 0; s < kSamplesPerSide * kSamplesPerSide; ++s) {
                const double x = (px + (s % kSamplesPerSide + 0.5) / kSamplesPerSide) / size;
                const double y = (py + (s / kSamplesPerSide + 0.5) / kSamplesPerSide) / size;
                const Colour c = Picture(x, y);
                sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
            }
            std::uint8_t* out = image.rgba.data() + (static_cast<std::size_t>(py) * size + px) * 4;
            const double alpha = sum.a / (kSamplesPerSide * kSamplesPerSide);
            // A pixel with no covered sample would divide by zero; it becomes transparent black
            // instead. With 8 of 16 samples covered, the colour is the mean of those 8 and alpha
            // is 0.5, stored as 128.
            const double weight = sum.a > 0 ? 1.0 / sum.a : 0.0;
            out[0] = Byte(sum.r * weight);
            out[1] = Byte(sum.g * weight);
            out[2] = Byte(sum.b * weight);
            out[3] = Byte(alpha);
        }
    }
    return image;
}
