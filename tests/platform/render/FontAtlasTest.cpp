/*
 * Checks the baked game font: measuring text, laying it out into placed glyphs, and the texture
 * those glyphs point into. The tests read one font through GameFontForTests, except the last,
 * which bakes from raw bytes and expects RenderError.
 */
#include "platform/render/FontAtlas.h"

#include "platform/render/RenderError.h"
#include "support/GameFontForTests.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {
TEST(FontAtlasTest, TextWidthGrowsWithLengthAndSize) {
    EXPECT_EQ(GameFontForTests().Measure("", 40), 0.0f);
    EXPECT_GT(GameFontForTests().Measure("00", 40), GameFontForTests().Measure("0", 40));
    EXPECT_NEAR(GameFontForTests().Measure("Combo x 3", 80),
                2 * GameFontForTests().Measure("Combo x 3", 40), 1e-3f);
    EXPECT_GT(GameFontForTests().ascent(), 0.5f);
    EXPECT_LT(GameFontForTests().descent(), 0.0f);
}

TEST(FontAtlasTest, CharactersOutsideTheSetDrawAsQuestionMarks) {
    // The first two bytes are one character in UTF-8, so with the exclamation mark two glyphs are
    // expected, not three. Comparing glyph pointers shows that the fallback is the very glyph of
    // the question mark.
    auto accented = GameFontForTests().Layout("\xC3\xA9!", 40);
    auto plain = GameFontForTests().Layout("?!", 40);
    ASSERT_EQ(accented.size(), 2u);
    EXPECT_EQ(accented[0].glyph, plain[0].glyph);
    // A lead byte whose continuation is missing must still give one question mark and must not
    // read past the end of the text.
    auto broken = GameFontForTests().Layout("\xC3", 40);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].glyph, plain[0].glyph);
}

TEST(FontAtlasTest, GlyphsLieInsideTheTextureWithInkInside) {
    for (const auto& placed : GameFontForTests().Layout("Level 12 Passed", 40)) {
        const FontAtlas::Glyph& g = *placed.glyph;
        // A glyph of zero width, such as a space, has no ink to look for.
        if (g.size.x == 0.0f) {
            continue;
        }
        EXPECT_GE(g.uvMin.x, 0.0f);
        EXPECT_LE(g.uvMax.x, 1.0f);
        EXPECT_LE(g.uvMax.y, 1.0f);
        int maxValue = 0;
        // Texture coordinates run from 0 to 1, so multiplying by the height or width and
        // truncating gives rows and columns. The pixels are one value each, stored row by row,
        // hence y * width + x.
        for (int y = static_cast<int>(g.uvMin.y * GameFontForTests().height());
             y < static_cast<int>(g.uvMax.y * GameFontForTests().height()); ++y) {
            for (int x = static_cast<int>(g.uvMin.x * GameFontForTests().width());
                 x < static_cast<int>(g.uvMax.x * GameFontForTests().width()); ++x) {
                maxValue = std::max<int>(
                    maxValue, GameFontForTests().pixels()[y * GameFontForTests().width() + x]);
            }
        }
        EXPECT_GT(maxValue, 128);
    }
}

TEST(FontAtlasTest, BytesThatAreNoFontAreRefused) {
    std::ifstream in(std::filesystem::path(SKIPSTONE_ASSET_DIR) / "DejaVuSans.ttf",
                     std::ios::binary);
    std::vector<std::uint8_t> real{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::uint8_t> truncated(real.begin(), real.begin() + 4000);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H'};
    // Four kinds of bad input: nothing at all, a repeated filler byte, the start of another file
    // format, and a real font cut off after 4000 bytes, whose beginning is still genuine.
    for (const auto& bytes :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(64, 7), png, truncated}) {
        EXPECT_THROW(FontAtlas::Bake(bytes), RenderError) << bytes.size() << " bytes";
    }
}
} // namespace
