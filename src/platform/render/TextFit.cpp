/*
 * Breaks a label's text into lines and finds the size at which they fit the box. Text that does
 * not wrap is split at newlines and scaled down once, by Shrunk. Wrapped text is broken afresh at
 * ever smaller sizes, since a smaller size lets more words onto a line, until width and height
 * both fit. If the smallest size tried still fails, Shrunk scales its lines the rest of the way.
 */
#include "platform/render/TextFit.h"

#include <algorithm>

namespace {
constexpr float kWrapStep = 0.025f;

std::vector<std::string> Paragraphs(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (true) {
        const std::size_t end = text.find('\n', at);
        // With no newline left, end is npos and substr clamps the huge count to the rest; empty
        // text thus still gives one empty line.
        lines.emplace_back(text.substr(at, end - at));
        if (end == std::string_view::npos) {
            return lines;
        }
        at = end + 1;
    }
}

// Greedy: each line takes words while it stays within the width; a word wider than that
// stands on a line of its own.
std::vector<std::string> Wrapped(const FontAtlas& font, std::string_view text, float size,
                                 float width) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : Paragraphs(text)) {
        std::string line;
        std::size_t at = 0;
        // The <= lets an empty paragraph through once, so a blank line keeps its place.
        while (at <= paragraph.size()) {
            std::size_t end = paragraph.find(' ', at);
            if (end == std::string::npos) {
                end = paragraph.size();
            }
            const std::string word = paragraph.substr(at, end - at);
            at = end + 1;
            if (word.empty() && end < paragraph.size()) {
                continue;
            }
            const std::string longer = line.empty() ? word : line + ' ' + word;
            if (line.empty() || font.Measure(longer, size) <= width) {
                line = longer;
            } else {
                lines.push_back(line);
                line = word;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// Three lines at size 10 take 10 * (1 + 2 * 1.15) = 33. There must be at least one line, as lines
// - 1 is unsigned.
float Height(std::size_t lines, float size) {
    return size * (1.0f + static_cast<float>(lines - 1) * TextFit::kLineSpacing);
}

float Widest(const FontAtlas& font, const std::vector<std::string>& lines, float size) {
    float widest = 0.0f;
    for (const std::string& line : lines) {
        widest = std::max(widest, font.Measure(line, size));
    }
    return widest;
}

// The lines at the size asked for, drawn smaller when they are wider or taller than the box.
TextFit Shrunk(const FontAtlas& font, std::vector<std::string> lines, float fontSize,
               glm::vec2 box) {
    const float width = Widest(font, lines, fontSize);
    const float height = Height(lines.size(), fontSize);
    float scale = 1.0f;
    if (width > box.x) {
        scale = box.x / width;
    }
    if (height > box.y) {
        scale = std::min(scale, box.y / height);
    }
    return {std::move(lines), fontSize * scale, scale};
}
} // namespace

TextFit TextFit::Of(const FontAtlas& font, std::string_view text, float fontSize, glm::vec2 box,
                    bool wrap) {
    if (!wrap) {
        return Shrunk(font, Paragraphs(text), fontSize, box);
    }
    float scale = 1.0f;
    for (; scale > kSmallestScale * 0.5f; scale -= kWrapStep) {
        const float size = fontSize * scale;
        std::vector<std::string> lines = Wrapped(font, text, size, box.x);
        if (Widest(font, lines, size) <= box.x && Height(lines.size(), size) <= box.y) {
            return {std::move(lines), size, scale};
        }
    }
    TextFit last =
        Shrunk(font, Wrapped(font, text, fontSize * scale, box.x), fontSize * scale, box);
    // Shrunk's scale is relative to the size it was given: 0.375 shrunk by 0.8 is 0.3 of the size
    // asked for.
    last.scale = last.size / fontSize;
    return last;
}

// For three lines at size 10 the offsets are 11.5, 0 and -11.5.
float TextFit::LineOffset(std::size_t i, std::size_t n, float size) {
    return (static_cast<float>(n - 1) * 0.5f - static_cast<float>(i)) * kLineSpacing * size;
}
