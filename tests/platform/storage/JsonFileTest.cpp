/*
 * Checks that parsing gives either the JSON value or a fault with its kind, byte and path, and
 * that a fault is described with unprintable bytes escaped. Each bad text goes through Parse with
 * the same depth limit, and accepted texts are compared with what the JSON library itself returns.
 */
#include "platform/storage/JsonFile.h"

#include "support/RowName.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>

namespace {
struct BadText {
    const char* name;
    std::string text;
    std::string what;
    std::size_t byte;
    std::string path;
};

void PrintTo(const BadText& r, std::ostream* out) {
    *out << RowName(r.name);
}

class JsonFileBadText : public ::testing::TestWithParam<BadText> {};

// The expected message spells out 3 levels, so a change here needs the same change in the messages
// and nested texts below.
constexpr int kDepth = 3;

// Bytes count from 1: in {"a": 1e400} the last digit is byte 11, and text that ends too early
// reports one past its length, so empty text gives 1. Brackets inside strings add no depth.
TEST_P(JsonFileBadText, IsToldInOurWordsWithItsByteAndPath) {
    const auto parsed = JsonFile::Parse(GetParam().text, kDepth);

    ASSERT_TRUE(std::holds_alternative<JsonFile::Fault>(parsed));
    const JsonFile::Fault& fault = std::get<JsonFile::Fault>(parsed);
    EXPECT_EQ(fault.what, GetParam().what);
    EXPECT_EQ(fault.byte, GetParam().byte);
    EXPECT_EQ(fault.path, GetParam().path);
    // tooDeep must be set for the depth fault and no other.
    EXPECT_EQ(fault.tooDeep, GetParam().what == "nesting deeper than 3 levels");
}

// The byte is where the reading stopped: the last of a number, the byte that breaks a text.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonFileBadText,
    ::testing::Values(
        BadText{"too large", R"({"a": 1e400})", "a number out of range", 11, "/a"},
        BadText{"too small", R"([1, -1e400])", "a number out of range", 10, "/1"},
        BadText{"not UTF-8", "[\"ab\xff\"]", "a broken text", 5, "/0"},
        BadText{"a control byte", "{\"k\": \"a\x01\"}", "a broken text", 9, "/k"},
        BadText{"an escape that is none", R"(["\q"])", "a broken text", 4, "/0"},
        BadText{"a lone surrogate", R"(["\ud800"])", "a broken text", 9, "/0"},
        BadText{"the library's words inside the text", "[\"unexpected end of input\x01\"]",
                "a broken text", 26, "/0"},
        BadText{"a number with no digits after the point", "[1.]", "a broken number", 4, "/0"},
        BadText{"cut off in a text", R"({"a": "bc)", "an unexpected end", 10, "/a"},
        BadText{"cut off after a key", R"({"a": )", "an unexpected end", 7, "/a"},
        BadText{"nothing", "", "an unexpected end", 1, "/"},
        BadText{"more after the value", "{} x", "a syntax error", 4, "/"},
        BadText{"a word that is no literal", "[tru]", "a syntax error", 5, "/0"},
        BadText{"a key that is no text", "{1: 2}", "a syntax error", 2, "/"},
        BadText{"too deep", "[[[[1]]]]", "nesting deeper than 3 levels", 4, "/0/0/0"},
        BadText{"too deep past brackets in texts", R"({"[[": ["\"{{", [{"a": [{}]}]]})",
                "nesting deeper than 3 levels", 18, "/[[/1/0"},
        BadText{"too deep and broken after", "[{\"a\": [[\xff", "nesting deeper than 3 levels", 9,
                "/0/a/0"},
        BadText{"a key shown printable", R"({"k\u001b": 1e999})", "a number out of range", 17,
                "/k\\x1b"}),
    ::testing::PrintToStringParamName());

// Each text nests at most three deep. A repeated key, the largest unsigned and smallest signed
// 64-bit numbers, and a bare string at the top must all come out as the library reads them.
TEST(JsonFile, AValueUpToTheDepthLimitIsTheLibrarysOwn) {
    for (const char* text : {R"({"a": [{"b": 1, "b": 2}], "c": -0.5e-3, "d": "\u00e9\n"})",
                             "[[[]], 18446744073709551615, -9223372036854775808, null, true]",
                             "  \"text\"  ", "[{}, {}, [[]]]"}) {
        const auto parsed = JsonFile::Parse(text, kDepth);

        ASSERT_TRUE(std::holds_alternative<nlohmann::json>(parsed)) << text;
        EXPECT_EQ(std::get<nlohmann::json>(parsed), nlohmann::json::parse(text)) << text;
    }
}

TEST(JsonFile, AFaultIsDescribedAsTheFileWhatAndByte) {
    // The path /a is left out of the description, and the control byte in the file name is printed
    // as \x07.
    const JsonFile::Fault fault{"a broken text", 12, "/a", false};

    EXPECT_EQ(JsonFile::Describe("/data/settings\x07.json", fault),
              "/data/settings\\x07.json: a broken text at byte 12");
}
} // namespace
