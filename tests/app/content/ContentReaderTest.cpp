/*
 * Feeds broken JSON to ContentReader and checks that the error starts with the file name and the
 * path of the value where reading stopped. The path is needed even though the text never became a
 * complete tree.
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

void PrintTo(const BadText& r, std::ostream* out) {
    *out << RowName(r.name);
}

class ContentReaderBadText : public ::testing::TestWithParam<BadText> {};

TEST_P(ContentReaderBadText, NamesTheFileAndThePathInItsOwnWords) {
    try {
        ContentReader::FromText(GetParam().text, "content.json");
        FAIL() << "read without an error";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check and a row may leave off the end of the message.
        EXPECT_EQ(what.rfind(GetParam().message, 0), 0u) << what;
        // The JSON library puts this tag in its own messages, so finding it would mean one was
        // passed on unchanged.
        EXPECT_EQ(what.find("json.exception"), std::string::npos) << what;
    }
}

// Array places count from 0: -1e999 is the second item of the second theme, hence /themes/1/1.
// Empty text has no value to name and is reported at the root, "/".
INSTANTIATE_TEST_SUITE_P(
    Texts, ContentReaderBadText,
    ::testing::Values(
        BadText{"number too large in an object", R"({"tuning": {"speed": 1e400}})",
                "content.json: /tuning/speed: not valid JSON (number overflow parsing '1e400')"},
        BadText{"number too large in an array", R"({"themes": [{"a": 1}, [2, -1e999]]})",
                "content.json: /themes/1/1: not valid JSON (number overflow"},
        BadText{"text cut short", R"({"ui": {"label": )",
                "content.json: /ui/label: not valid JSON ("},
        BadText{"nothing at all", "", "content.json: /: not valid JSON ("}),
    ::testing::PrintToStringParamName());
} // namespace
