/*
 * Checks how arbitrary bytes are made fit to show on one line. Valid UTF-8 passes unchanged,
 * control characters and malformed bytes become \x escapes, and overlong words are cut.
 */
#include "platform/log/PrintableText.h"

#include "support/RowName.h"

#include <gtest/gtest.h>
#include <string>

namespace {
struct TextCase {
    const char* name;
    std::string text;
    std::string shown;
};

// Becomes the test's name, so each row needs a name of its own.
void PrintTo(const TextCase& r, std::ostream* out) {
    *out << RowName(r.name);
}

class PrintableTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(PrintableTextTest, ShowsTheTextAsValidUtf8OnOneLine) {
    EXPECT_EQ(PrintableText(GetParam().text), GetParam().shown);
}

// These strings are built from each other at startup, from top to bottom, so each must stay below
// those it uses.
const std::string kLongWord(kMaxWord + 40, 'a');
const std::string kLongWordThenEnd = kLongWord + " end";
// The cut word keeps kMaxWord letters and gets an ellipsis, and the text after it goes on.
const std::string kCutWordThenEnd = std::string(kMaxWord, 'a') + "\xe2\x80\xa6 end";
// Exactly at the limit, so nothing is cut.
const std::string kLongestWords = std::string(kMaxWord, 'b') + " b";

// Malformed sequences are escaped byte by byte. The bytes c2 85 are valid UTF-8 but encode a
// control character, so they are escaped as well.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableTextTest,
    ::testing::Values(
        TextCase{"plain text", "Char_0 is 1", "Char_0 is 1"},
        TextCase{"accents and emoji", "caf\xc3\xa9 \xf0\x9f\x8e\xb2",
                 "caf\xc3\xa9 \xf0\x9f\x8e\xb2"},
        TextCase{"a byte that is not utf8", "key\xff", "key\\xff"},
        TextCase{"a cut sequence at the end", "ab\xe2\x82", "ab\\xe2\\x82"},
        TextCase{"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        TextCase{"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        TextCase{"above the last code point", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        TextCase{"newline tab and escape", "a\nb\tc\x1b[2J", "a\\x0ab\\x09c\\x1b[2J"},
        TextCase{"delete and a second set control", "x\x7fy\xc2\x85z", "x\\x7fy\\xc2\\x85z"},
        TextCase{"a long word", kLongWordThenEnd, kCutWordThenEnd},
        TextCase{"words of the longest length", kLongestWords, kLongestWords}),
    ::testing::PrintToStringParamName());
} // namespace
