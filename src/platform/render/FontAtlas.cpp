/*
 * Turns TrueType bytes into one distance-field texture with metrics, and lays UTF-8 text out
 * against it. Bake first checks the bytes, then renders each covered character, packs the bitmaps
 * in rows, and stores boxes, advances and kerning divided by the bake height, so that Layout and
 * Measure only multiply by the height asked for. Text is decoded by NextCodePoint throughout, and
 * what the atlas lacks falls back to '?'. The font bytes are not needed once Bake returns.
 */
#include "platform/render/FontAtlas.h"

#include "platform/log/PrintableText.h"
#include "platform/render/RenderError.h"

#include <algorithm>
#include <cstring>
#include <stb_truetype.h>

namespace {
constexpr float kBakeHeight = 36.0f;
// Both the border around each glyph and the reach of its distances: at 128 / 4 = 32 steps per
// texel, the value falls from 128 on the outline to 0 four texels outside it.
constexpr int kPadding = 4;
constexpr int kAtlasWidth = 512;

// Printable ASCII and Latin-1, which write English, German, French and Spanish, and the
// punctuation their typesetting uses beyond it: dashes, curly quotes, the ellipsis, the
// narrow no-break space French puts before ! and ?, the euro sign, and the ligature oe.
std::vector<char32_t> Covered() {
    // The list must keep '?', because Find and Layout fall back to it. Bake walks the list twice
    // and expects the same codes both times.
    std::vector<char32_t> codes;
    for (char32_t c = 32; c < 127; ++c) {
        codes.push_back(c);
    }
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        codes.push_back(c);
    }
    for (char32_t c : {0x152, 0x153, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
                       0x2026, 0x202F, 0x20AC}) {
        codes.push_back(c);
    }
    return codes;
}

// One code point from the front of the text; a broken sequence gives '?' and skips a byte.
char32_t NextCodePoint(std::string_view& text) {
    // The text must not be empty, as the first byte is read unchecked.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    std::size_t length = lead < 0x80         ? 1
                         : (lead >> 5) == 6  ? 2
                         : (lead >> 4) == 14 ? 3
                         : (lead >> 3) == 30 ? 4
                                             : 0;
    if (length == 0 || length > text.size()) {
        text.remove_prefix(1);
        return U'?';
    }
    // The mask drops the length marker of the lead byte. For C3 A9 it is 0x7F >> 2 = 0x1F, leaving
    // 3; then 3 << 6 | 0x29 gives 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            // Only one byte goes, so the byte that broke the sequence is tried again as a lead and
            // a valid character after it is not lost.
            text.remove_prefix(1);
            return U'?';
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    text.remove_prefix(length);
    return code;
}
// Reads four bytes from at, which the caller has checked to be inside. The casts come before the
// shifts because a byte would otherwise be promoted to int, where a shift by 24 can overflow.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | static_cast<std::uint32_t>(b[at + 3]);
}

// stb_truetype trusts the file it reads; this checks the outline of a single font (its
// version and that every table lies inside the file) before it is handed over.
bool LooksLikeAFont(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12) {
        return false;
    }
    std::uint32_t version = BigEndian32(b, 0);
    if (version != 0x00010000u && version != 0x74727565u) {
        return false;
    }
    std::size_t tables = static_cast<std::size_t>(b[4]) << 8 | b[5];
    // A 12-byte header is followed by 16 bytes per table, so 10 tables need 172 bytes. This keeps
    // the reads in the loop below inside the buffer.
    if (tables == 0 || 12 + 16 * tables > b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        std::size_t entry = 12 + 16 * i;
        // Held in 64 bits so that the sum of two large 32-bit values cannot wrap around and pass
        // the test.
        std::uint64_t offset = BigEndian32(b, entry + 8);
        std::uint64_t length = BigEndian32(b, entry + 12);
        if (offset + length > b.size()) {
            return false;
        }
    }
    return true;
}
} // namespace

void FontAtlas::Check(const std::vector<std::uint8_t>& ttf) {
    stbtt_fontinfo font;
    // The outline check has to come first: stb_truetype is only called when it has passed.
    if (!LooksLikeAFont(ttf) || stbtt_InitFont(&font, ttf.data(), 0) == 0) {
        throw RenderError("not a TrueType font");
    }
}

FontAtlas FontAtlas::Bake(const std::vector<std::uint8_t>& ttf) {
    Check(ttf);
    stbtt_fontinfo font;
    stbtt_InitFont(&font, ttf.data(), 0);
    FontAtlas atlas;
    // The scale makes ascent less descent equal to the bake height, so the stored ascent_ and
    // descent_ lie 1 apart, up to rounding.
    float scale = stbtt_ScaleForPixelHeight(&font, kBakeHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    atlas.ascent_ = static_cast<float>(ascent) * scale / kBakeHeight;
    atlas.descent_ = static_cast<float>(descent) * scale / kBakeHeight;
    atlas.spread_ = static_cast<float>(kPadding);
    atlas.bakeScale_ = kBakeHeight;

    struct Bitmap {
        char32_t code;
        int w, h, x0, y0;
        unsigned char* data;
        int advance;
    };
    std::vector<Bitmap> bitmaps;
    const float distanceScale = 128.0f / static_cast<float>(kPadding);
    for (char32_t code : Covered()) {
        // The zeros matter: for a character without an outline, such as the space, stb returns
        // null and leaves the sizes unset. It then copies no pixels but still gets its advance.
        Bitmap b{code, 0, 0, 0, 0, nullptr, 0};
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&font, static_cast<int>(code), &b.advance, &bearing);
        b.data = stbtt_GetCodepointSDF(&font, scale, static_cast<int>(code), kPadding, 128,
                                       distanceScale, &b.w, &b.h, &b.x0, &b.y0);
        bitmaps.push_back(b);
    }

    // Shelf packing, row by row.
    int x = 0, y = 0, row = 0;
    // Places are settled for all bitmaps before any pixel is copied, since the texture's height is
    // only known at the end.
    std::vector<glm::ivec2> places;
    for (const Bitmap& b : bitmaps) {
        if (x + b.w > kAtlasWidth) {
            x = 0;
            y += row + 1;
            row = 0;
        }
        places.push_back({x, y});
        // One empty texel is left between neighbours, and one between rows, so that filtered
        // sampling at a glyph's edge does not pick up the next glyph.
        x += b.w + 1;
        row = std::max(row, b.h);
    }
    atlas.width_ = kAtlasWidth;
    atlas.height_ = 1;
    // The height becomes the first power of two that holds the last row: 240 used rows give 256.
    while (atlas.height_ < y + row) {
        atlas.height_ *= 2;
    }
    atlas.pixels_.assign(
        static_cast<std::size_t>(atlas.width_) * static_cast<std::size_t>(atlas.height_), 0);

    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        for (int row_ = 0; row_ < b.h; ++row_) {
            std::memcpy(
                atlas.pixels_.data() + static_cast<std::size_t>(places[i].y + row_) * atlas.width_ +
                    places[i].x,
                b.data + static_cast<std::size_t>(row_) * b.w, static_cast<std::size_t>(b.w));
        }
        // Boxes include the padding. With y0 = -20 and h = 24 the box ends 4 texels under the
        // baseline, so its offset in y is -4 / 36.
        Glyph g;
        glm::vec2 texel(1.0f / atlas.width_, 1.0f / atlas.height_);
        g.uvMin = glm::vec2(places[i]) * texel;
        g.uvMax = glm::vec2(places[i] + glm::ivec2(b.w, b.h)) * texel;
        // stb's boxes grow downwards from the baseline; ours grow up.
        g.offset = glm::vec2(b.x0, -(b.y0 + b.h)) / kBakeHeight;
        g.size = glm::vec2(b.w, b.h) / kBakeHeight;
        g.advance = static_cast<float>(b.advance) * scale / kBakeHeight;
        atlas.glyphs_.emplace(b.code, g);
        // stb allocated the bitmap, and its pixels are in the atlas by now.
        stbtt_FreeSDF(b.data, nullptr);
    }
    // Glyph indices are looked up once per character, because the loops below visit each ordered
    // pair of them, 204 * 204 in all.
    std::vector<std::pair<char32_t, int>> indices;
    for (char32_t code : Covered()) {
        indices.emplace_back(code, stbtt_FindGlyphIndex(&font, static_cast<int>(code)));
    }
    for (const auto& [a, first] : indices) {
        for (const auto& [c, second] : indices) {
            int k = stbtt_GetGlyphKernAdvance(&font, first, second);
            // Only pairs that shift the pen are stored; Layout takes a missing pair as zero.
            if (k != 0) {
                atlas.kerning_[{a, c}] = static_cast<float>(k) * scale / kBakeHeight;
            }
        }
    }
    return atlas;
}

bool FontAtlas::Covers(std::string_view utf8) const {
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = Utf8SequenceLength(utf8, at);
        if (length == 0) {
            return false;
        }
        // Decoding shortens this copy of the view, not the text, so the position is advanced
        // separately. Empty text counts as covered.
        std::string_view sequence = utf8.substr(at, length);
        const char32_t c = NextCodePoint(sequence);
        if (c != U'\n' && !glyphs_.contains(c)) {
            return false;
        }
        at += length;
    }
    return true;
}

const FontAtlas::Glyph& FontAtlas::Find(char32_t c) const {
    auto it = glyphs_.find(c);
    return it != glyphs_.end() ? it->second : glyphs_.at(U'?');
}

// The result points at glyphs inside this atlas and must not outlive it. Everything is set on one
// line: a line break has no glyph and comes out as '?'.
std::vector<FontAtlas::Placed> FontAtlas::Layout(std::string_view utf8, float pixelHeight) const {
    std::vector<Placed> placed;
    float pen = 0.0f;
    char32_t previous = 0;
    while (!utf8.empty()) {
        char32_t c = NextCodePoint(utf8);
        if (!glyphs_.contains(c)) {
            // Replaced before the kerning lookup, so that the pair looked up is the pair drawn,
            // both here and for the next character.
            c = U'?';
        }
        if (previous != 0) {
            auto k = kerning_.find({previous, c});
            if (k != kerning_.end()) {
                pen += k->second * pixelHeight;
            }
        }
        const Glyph& g = Find(c);
        placed.push_back({&g, {pen + g.offset.x * pixelHeight, g.offset.y * pixelHeight}});
        pen += g.advance * pixelHeight;
        previous = c;
    }
    return placed;
}

float FontAtlas::Measure(std::string_view utf8, float pixelHeight) const {
    std::vector<Placed> placed = Layout(utf8, pixelHeight);
    if (placed.empty()) {
        return 0.0f;
    }
    float pen = 0.0f;
    // The pen after the last glyph: its origin less its bearing plus its advance.
    const Placed& last = placed.back();
    // Take a height of 20, a pen at 30, an offset of -0.1 and an advance of 0.5: the origin is 28,
    // and 28 + 2 + 10 gives 40, the pen after the glyph.
    pen = last.origin.x - last.glyph->offset.x * pixelHeight + last.glyph->advance * pixelHeight;
    return pen;
}
