/*
 * Feeds broken JSON texts to ContentReader::FromText and checks the ContentError each one raises.
 * The message must begin with the file name, the path of the faulty value and the byte of the
 * fault, and must not pass on the JSON library's own wording.
 */
#include "content/ContentReader.h"

#include "content/ContentError.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <string>

namespace {
struct BadText {
    const char* name;
    std::string text;
    std::string message;
};

std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// GoogleTest finds this by argument type and builds the test names from it. Those names may not
// hold spaces, so the row's name goes through RowName.
void PrintTo(const BadText& r, std::ostream* out) {
    *out << RowName(r.name);
}

class ContentReaderBadText : public ::testing::TestWithParam<BadText> {};

TEST_P(ContentReaderBadText, NamesTheFileAndThePathInItsOwnWords) {
    // Caught by hand instead of with EXPECT_THROW because the message has to be examined.
    try {
        ContentReader::FromText(GetParam().text, "content.json");
        FAIL() << "read without an error";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        // With 0 as the last start position, rfind returns 0 only if the text begins with the
        // message.
        EXPECT_EQ(what.rfind(GetParam().message, 0), 0u) << what;
        EXPECT_EQ(what.find("json.exception"), std::string::npos) << what;
    }
}

// Bytes count from 1. A number out of range is reported at its last byte: 1e400 fills bytes 22 to
// 26. A text that ends early is reported one past its end, so 17 bytes give byte 18 and an empty
// text gives byte 1. In the nested row the 33rd bracket is the first one too deep, after 32 steps
// of /0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ContentReaderBadText,
    ::testing::Values(BadText{"number too large in an object", R"({"tuning": {"speed": 1e400}})",
                              "content.json: /tuning/speed: a number out of range at byte 26"},
                      BadText{"number too large in an array",
                              R"({"themes": [{"a": 1}, [2, -1e999]]})",
                              "content.json: /themes/1/1: a number out of range at byte 32"},
                      BadText{"text cut short", R"({"ui": {"label": )",
                              "content.json: /ui/label: an unexpected end at byte 18"},
                      BadText{"nothing at all", "", "content.json: /: an unexpected end at byte 1"},
                      BadText{"nested too deep", std::string(40, '[') + std::string(40, ']'),
                              "content.json: " + Repeated("/0", 32) +
                                  ": nesting deeper than 32 levels at byte 33"}),
    ::testing::PrintToStringParamName());
} // namespace
