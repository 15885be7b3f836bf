/*
 * Checks that two ways of turning numbers into text, and two of reading them back, agree with the
 * standard library's std::to_chars and std::from_chars. The ToChars and FromChars helpers supply
 * the expected answers, so the tests hold no expected text of their own. Writing is compared first
 * on a hand-picked list, then across the float and double ranges by building values from bit
 * patterns. Reading is compared on a list of well-formed and malformed texts, where refusing a
 * text counts as much as its value.
 */
#include "platform/log/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {
// std::to_chars writes no terminating null, so the string is cut at the returned pointer. The
// shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308, so 64
// leave ample room.
template <class T> std::string ToChars(T value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// A text counts as a number only if the whole of it is used: "1.2.3" yields 1.2 but stops at the
// second point, so the result is nullopt. A value out of range, such as 1e400, sets the error code
// and gives nullopt too.
std::optional<double> FromChars(std::string_view text) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Values at the edges of the forms: powers of two (whose lower neighbours lie closer), ties of
// fixed and scientific, the longest digits, the smallest and largest, and everyday ones.
const std::vector<double> kEdgeValues = {0.1,
                                         0.2,
                                         0.3,
                                         1.0 / 3.0,
                                         2.5,
                                         -2.5,
                                         1.0,
                                         2.0,
                                         1024.0,
                                         0.0009765625,
                                         1e-7,
                                         1e-5,
                                         1e-4,
                                         0.001,
                                         123456.0,
                                         1e15,
                                         1e16,
                                         1e17,
                                         1e21,
                                         1e22,
                                         1e23,
                                         123456789012345680000.0,
                                         16777216.0,
                                         16777217.0,
                                         9007199254740993.0,
                                         5e-324,
                                         2.2250738585072014e-308,
                                         1.7976931348623157e308,
                                         8.589973e9,
                                         0.0,
                                         -0.0,
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity()};

TEST(NumberTextTest, PrintfGivesTheFloatFormsOfCharconvAtTheEdges) {
    for (double value : kEdgeValues) {
        // Narrowing lets one list serve both types, though some entries become other numbers:
        // 16777217 has no float of its own and ties to 16777216.
        const float f = static_cast<float>(value);
        EXPECT_EQ(NumberText::ShortestByPrintf(f), ToChars(f)) << value;
        EXPECT_EQ(NumberText::Shortest(f), ToChars(f)) << value;
    }
    // Edges of float itself, which the narrowed list can miss: the neighbours of 1 lie 2^-24 below
    // it and 2^-23 above it.
    for (float f : {std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::denorm_min(), std::nextafter(1.0f, 0.0f),
                    std::nextafter(1.0f, 2.0f), 33554432.0f, 7.038531e-26f}) {
        EXPECT_EQ(NumberText::ShortestByPrintf(f), ToChars(f)) << f;
    }
}

TEST(NumberTextTest, PrintfGivesTheDoubleFormsOfCharconvAtTheEdges) {
    for (double value : kEdgeValues) {
        EXPECT_EQ(NumberText::ShortestByPrintf(value), ToChars(value)) << value;
        EXPECT_EQ(NumberText::Shortest(value), ToChars(value)) << value;
    }
}

// Every power of two a float holds, and floats spread over every exponent.
TEST(NumberTextTest, PrintfGivesTheFloatFormsOfCharconvAcrossTheirRange) {
    // Adding 0x800000 raises the exponent field by one and leaves the fraction zero, so 0x3f800000
    // is 1.0 and the first pattern is zero. The loop ends before 0x7f800000, which is infinity.
    for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 0x800000u) {
        const float power = std::bit_cast<float>(bits);
        ASSERT_EQ(NumberText::ShortestByPrintf(power), ToChars(power)) << bits;
    }
    // A step of 39595 visits about 212 floats per exponent and, being odd, varies the low bits as
    // well.
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 7919u * 5u) {
        const float f = std::bit_cast<float>(bits);
        ASSERT_EQ(NumberText::ShortestByPrintf(f), ToChars(f)) << bits;
        ASSERT_EQ(NumberText::ShortestByPrintf(-f), ToChars(-f)) << bits;
    }
}

TEST(NumberTextTest, PrintfGivesTheDoubleFormsOfCharconvAcrossTheirRange) {
    // A fixed start makes the run repeatable. It must not be zero, which would stay zero through
    // the shifts and xors below.
    std::uint64_t state = 0x9e3779b97f4a7c15u;
    for (int i = 0; i < 40000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // Clearing the sign bit changes just the value under test, not the state from which the
        // next round goes on.
        const double value = std::bit_cast<double>(state & 0x7fffffffffffffffu);
        // About one pattern in 2048 has an exponent field of all ones, meaning infinity or NaN,
        // and is skipped.
        if (std::isfinite(value)) {
            ASSERT_EQ(NumberText::ShortestByPrintf(value), ToChars(value)) << state;
        }
    }
    // Field 1023 gives 1.0 and 0x7fe gives 2^1023, the last power before infinity.
    for (std::uint64_t exponent = 0; exponent < 0x7ff; ++exponent) {
        const double power = std::bit_cast<double>(exponent << 52);
        ASSERT_EQ(NumberText::ShortestByPrintf(power), ToChars(power)) << exponent;
    }
}

TEST(NumberTextTest, StrtodReadsWhatFromCharsReadsAndRefusesTheRest) {
    // strtod by itself takes a leading space, a plus sign and hexadecimal, so " 1", "+1" and
    // "0x10" must be refused on purpose. "infin" and "nan(" begin with a valid word but leave
    // characters over.
    const std::vector<std::string> texts = {"0",        "-0",
                                            "1",        "1.5",
                                            "-2.25",    ".5",
                                            "5.",       "1e3",
                                            "1E-3",     "1e+3",
                                            "0.0001",   "86400",
                                            "1e400",    "-1e400",
                                            "1e-400",   "1e-310",
                                            "inf",      "-INF",
                                            "Infinity", "nan",
                                            "NaN(1)",   "",
                                            "-",        "+1",
                                            " 1",       "1 ",
                                            "1e",       "1e+",
                                            ".",        "0x10",
                                            "1.2.3",    "1,5",
                                            "12abc",    "--1",
                                            "e5",       "infin",
                                            "nan(",     "0.30000000000000004"};
    for (const std::string& text : texts) {
        const std::optional<double> expected = FromChars(text);
        const std::optional<double> read = NumberText::ParseByStrtod(text);
        // Ends the test on a mismatch, since *read below needs a value whenever one is expected.
        ASSERT_EQ(read.has_value(), expected.has_value()) << "'" << text << "'";
        // NaN has many bit patterns, so for it agreeing that there is a value is enough.
        if (expected && !std::isnan(*expected)) {
            // Comparing bits tells "-0" from "0", which == would call equal.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(*expected))
                << text;
        }
        EXPECT_EQ(NumberText::Parse(text).has_value(), expected.has_value()) << text;
    }
}
} // namespace
