#include "platform/log/Debug.h"

#include "platform/log/PrintableText.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {
struct LineCase {
    const char* name;
    std::string text;
    std::string logged;
};

void PrintTo(const LineCase& r, std::ostream* out) {
    *out << RowName(r.name);
}

// Words of five letters and a space, as long as it takes to pass `length`.
std::string Words(std::size_t length) {
    std::string text;
    while (text.size() < length) {
        text += "abcde ";
    }
    return text;
}

class DebugLine : public ::testing::TestWithParam<LineCase> {};

// Whoever logs, whatever the sink: no caller can log an unbounded line.
TEST_P(DebugLine, ReachesTheSinkOnOneLineCutLikeTheTracesWords) {
    std::vector<std::string> lines;
    Debug::Sink previous =
        Debug::SetSink([&lines](Debug::Level, const std::string& s) { lines.push_back(s); });

    Debug::Log(GetParam().text);

    Debug::SetSink(std::move(previous));
    EXPECT_EQ(lines, std::vector<std::string>{GetParam().logged});
}

const std::string kHugeWord(100 * 1024, '7');
const std::string kManyWords = Words(100 * 1024);
const std::string kLongestLine = Words(Debug::kMaxLine).substr(0, Debug::kMaxLine);

INSTANTIATE_TEST_SUITE_P(
    Lines, DebugLine,
    ::testing::Values(LineCase{"a plain line", "GDPR Accept", "GDPR Accept"},
                      LineCase{"a line break", "one\ntwo", "one\\x0atwo"},
                      LineCase{"a huge word", "date: " + kHugeWord,
                               "date: " + std::string(kMaxWord, '7') + "\u2026"},
                      LineCase{"many words", kManyWords,
                               kManyWords.substr(0, Debug::kMaxLine) + "\u2026"},
                      LineCase{"the longest line", kLongestLine, kLongestLine}),
    ::testing::PrintToStringParamName());
// With no command's log to take them, the player still hears of warnings and errors, and of
// nothing else.
TEST(DebugTest, TheSinkItStartsWithPutsOnlyWarningsAndErrorsOnStderr) {
    const Debug::ScopedSink sink(Debug::TerminalSink());
    ::testing::internal::CaptureStderr();

    Debug::Log("Android lang: ====================== US");
    Debug::LogWarning("the store was moved aside");
    Debug::LogError("exception in a handler: boom");

    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "skipstone: warning: the store was moved aside\n"
              "skipstone: error: exception in a handler: boom\n");
}
} // namespace
