/*
 * Checks a baked font through one shared atlas: how wide text measures, which glyph each character
 * of a UTF-8 string gets, and where the ink lies in the texture. Layout returns placed characters
 * that point at glyphs of the atlas, so two characters draw alike when their pointers are equal;
 * the tests recognise the '?' of a missing character that way. The last test leaves the shared
 * atlas alone and feeds Bake bytes that it must refuse with a RenderError.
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
    // Width is proportional to size, so going from 40 to 80 doubles it; the tolerance leaves room
    // for float rounding.
    EXPECT_NEAR(GameFontForTests().Measure("Combo x 3", 80),
                2 * GameFontForTests().Measure("Combo x 3", 40), 1e-3f);
    EXPECT_GT(GameFontForTests().ascent(), 0.5f);
    EXPECT_LT(GameFontForTests().descent(), 0.0f);
}

TEST(FontAtlasTest, CharactersOutsideTheSetDrawAsQuestionMarks) {
    // The bytes D0 96 are one Cyrillic letter in UTF-8, so these three bytes lay out as two
    // characters.
    auto cyrillic = GameFontForTests().Layout("\xD0\x96!", 40);
    auto plain = GameFontForTests().Layout("?!", 40);
    ASSERT_EQ(cyrillic.size(), 2u);
    EXPECT_EQ(cyrillic[0].glyph, plain[0].glyph);
    // C3 opens a two-byte sequence that the string ends before completing; the lone byte still
    // yields one '?' instead of vanishing.
    auto broken = GameFontForTests().Layout("\xC3", 40);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].glyph, plain[0].glyph);
    EXPECT_FALSE(GameFontForTests().Covers("\xD0\x96"));
    EXPECT_FALSE(GameFontForTests().Covers("ab\xC3"));
}

// German, French and Spanish letters and the signs their typesetting uses each draw as
// themselves, not as the '?' of a character the atlas lacks.
TEST(FontAtlasTest, LettersAndSignsOfTheGamesLanguagesHaveTheirOwnGlyphs) {
    const FontAtlas& font = GameFontForTests();
    const char* question = "?";
    const FontAtlas::Glyph* missing = font.Layout(question, 40).front().glyph;
    for (const char* text :
         {"\xC3\xA4",     "\xC3\xB6",     "\xC3\xBC",     "\xC3\x84",     "\xC3\x9C",
          "\xC3\x9F",     "\xC3\xA9",     "\xC3\xA8",     "\xC3\xAA",     "\xC3\xA0",
          "\xC3\xA7",     "\xC3\x89",     "\xC5\x93",     "\xC3\xB1",     "\xC3\xA1",
          "\xC3\xAD",     "\xC3\xB3",     "\xC3\xBA",     "\xC2\xBF",     "\xC2\xA1",
          "\xC2\xAB",     "\xC2\xBB",     "\xE2\x80\x99", "\xE2\x80\x93", "\xE2\x80\x9E",
          "\xE2\x80\x9C", "\xE2\x80\xA6", "\xC2\xA0",     "\xE2\x80\xAF", "\xE2\x82\xAC"}) {
        EXPECT_TRUE(font.Covers(text)) << text;
        const auto placed = font.Layout(text, 40);
        // A count of one shows that the two or three bytes were decoded as a single character, and
        // it guards the read of placed[0] below.
        ASSERT_EQ(placed.size(), 1u) << text;
        EXPECT_NE(placed[0].glyph, missing) << text;
    }
}

TEST(FontAtlasTest, GlyphsLieInsideTheTextureWithInkInside) {
    for (const auto& placed : GameFontForTests().Layout("Level 12 Passed", 40)) {
        const FontAtlas::Glyph& g = *placed.glyph;
        // A space has no ink and a glyph of zero width, so the search for a bright texel would
        // fail on it.
        if (g.size.x == 0.0f) {
            continue;
        }
        EXPECT_GE(g.uvMin.x, 0.0f);
        EXPECT_LE(g.uvMax.x, 1.0f);
        EXPECT_LE(g.uvMax.y, 1.0f);
        int maxValue = 0;
        // Texture coordinates run from 0 to 1, so multiplying by the atlas's height and width
        // gives texels, stored row after row.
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
    // The cut font keeps a real font's opening bytes, so looking at the header alone would not
    // refuse it. The slice needs a file of at least 4000 bytes.
    std::vector<std::uint8_t> truncated(real.begin(), real.begin() + 4000);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H'};
    for (const auto& bytes :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(64, 7), png, truncated}) {
        EXPECT_THROW(FontAtlas::Bake(bytes), RenderError) << bytes.size() << " bytes";
    }
}
} // namespace
