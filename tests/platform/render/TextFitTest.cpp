/*
 * Checks how a text is fitted into a box: broken into lines, then drawn smaller if it is still too
 * wide or too tall. TextFit::Of returns the lines, the size to draw them at and the scale from the
 * wanted size. The helpers measure that result again with the same font, so the tests do not
 * depend on exact glyph widths.
 */
#include "platform/render/TextFit.h"

#include "support/GameFontForTests.h"

#include <gtest/gtest.h>
#include <string>

namespace {
const FontAtlas& Font() {
    return GameFontForTests();
}

float Widest(const TextFit& fit) {
    float widest = 0.0f;
    for (const std::string& line : fit.lines) {
        widest = std::max(widest, Font().Measure(line, fit.size));
    }
    return widest;
}

// The first line takes one full size and each further line adds the spacing. There must be at
// least one line, since size() - 1 is unsigned and would wrap round at zero.
float Height(const TextFit& fit) {
    return fit.size * (1.0f + static_cast<float>(fit.lines.size() - 1) * TextFit::kLineSpacing);
}

// Puts back one space at each break, so the result equals the input if wrapping lost no word and
// kept none of the spaces it broke at.
std::string Joined(const TextFit& fit) {
    std::string joined;
    for (const std::string& line : fit.lines) {
        joined += (joined.empty() ? "" : " ") + line;
    }
    return joined;
}

TEST(TextFitTest, TextThatFitsKeepsItsSizeOnOneLine) {
    const TextFit fit = TextFit::Of(Font(), "TAP TO PLAY", 44.0f, {380.0f, 70.0f}, false);

    EXPECT_EQ(fit.lines, std::vector<std::string>{"TAP TO PLAY"});
    EXPECT_EQ(fit.size, 44.0f);
    EXPECT_EQ(fit.scale, 1.0f);
}

TEST(TextFitTest, ALineTooWideOrTooTallIsDrawnJustSmallEnough) {
    const float width = Font().Measure("NÄCHSTES LEVEL", 46.0f);
    // The box is half the measured width, so the scale must come out as one half.
    const TextFit wide = TextFit::Of(Font(), "NÄCHSTES LEVEL", 46.0f, {width / 2.0f, 80.0f}, false);
    EXPECT_EQ(wide.lines.size(), 1u) << "a label that does not wrap stays one line";
    EXPECT_NEAR(wide.scale, 0.5f, 1e-4f);
    EXPECT_NEAR(Widest(wide), width / 2.0f, 0.01f);

    const TextFit tall = TextFit::Of(Font(), "0", 96.0f, {300.0f, 48.0f}, false);
    // A single line is as tall as its size, so 96 in a box 48 high is drawn at 48.
    EXPECT_NEAR(tall.size, 48.0f, 1e-3f);
}

TEST(TextFitTest, WrappedTextBreaksAtSpacesIntoLinesNoWiderThanTheBox) {
    const std::string text = "May we use analytics and personalised ads? With your consent, we "
                             "and our advertising partners use data about your device.";
    const TextFit fit = TextFit::Of(Font(), text, 28.0f, {300.0f, 400.0f}, true);

    EXPECT_GT(fit.lines.size(), 3u);
    EXPECT_EQ(fit.scale, 1.0f) << "room enough for every line at its size";
    EXPECT_LE(Widest(fit), 300.0f);
    EXPECT_EQ(Joined(fit), text);
    for (std::size_t i = 0; i + 1 < fit.lines.size(); ++i) {
        // The first word of the following line; if that line is one word, find gives npos and
        // substr returns all of it. Adding it to line i must overflow the box, which shows that
        // lines are filled as far as they go.
        const std::string next = fit.lines[i + 1].substr(0, fit.lines[i + 1].find(' '));
        EXPECT_GT(Font().Measure(fit.lines[i] + " " + next, fit.size), 300.0f)
            << "the next word would have fitted on line " << i;
    }
}

TEST(TextFitTest, WrappedTextWithTooManyLinesForTheBoxIsDrawnSmaller) {
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    const TextFit fit = TextFit::Of(Font(), text, 40.0f, {200.0f, 120.0f}, true);

    EXPECT_LT(fit.scale, 1.0f);
    // Shrinking for height must not break the width limit, so both are checked at the final size.
    EXPECT_LE(Widest(fit), 200.0f);
    EXPECT_LE(Height(fit), 120.0f);
    EXPECT_EQ(Joined(fit), text);
}

TEST(TextFitTest, NoBreakSpacesHoldTogetherAndLineBreaksBreak) {
    // "Bravo !" with the narrow no-break space French sets before "!".
    const TextFit french =
        TextFit::Of(Font(), "Bravo\u202f! Bravo\u202f!", 40.0f,
                    {Font().Measure("Bravo\u202f!", 40.0f) + 1.0f, 200.0f}, true);
    // The box has room for one "Bravo !" and one unit more, so the break falls at the ordinary
    // space and each sign stays with its word.
    EXPECT_EQ(french.lines, (std::vector<std::string>{"Bravo\u202f!", "Bravo\u202f!"}));

    // Wrapping is off here, yet the line break in the text still splits it.
    const TextFit lines = TextFit::Of(Font(), "Perfect!\n+12", 40.0f, {400.0f, 200.0f}, false);
    EXPECT_EQ(lines.lines, (std::vector<std::string>{"Perfect!", "+12"}));
    EXPECT_EQ(lines.scale, 1.0f);
}

TEST(TextFitTest, LinesStandEvenlyAboutTheMiddleTopLineFirst) {
    EXPECT_EQ(TextFit::LineOffset(0, 1, 40.0f), 0.0f);
    EXPECT_GT(TextFit::LineOffset(0, 3, 40.0f), 0.0f);
    EXPECT_EQ(TextFit::LineOffset(1, 3, 40.0f), 0.0f);
    EXPECT_FLOAT_EQ(TextFit::LineOffset(0, 3, 40.0f), -TextFit::LineOffset(2, 3, 40.0f));
    // Offsets are positive upwards. Two lines stand half a spacing above and below the middle, so
    // they are one whole spacing apart.
    EXPECT_FLOAT_EQ(TextFit::LineOffset(0, 2, 40.0f) - TextFit::LineOffset(1, 2, 40.0f),
                    40.0f * TextFit::kLineSpacing);
}
} // namespace
