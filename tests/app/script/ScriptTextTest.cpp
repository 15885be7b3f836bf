#include "script/ScriptText.h"

#include <gtest/gtest.h>
#include <string>

namespace {
struct Case {
    const char* name;
    const char* script;
    // What the script prints as; the written form is one spelling per command.
    const char* printed;
};

const Case kCases[] = {
    {"InexactNumbers",
     "touch down 0.1 16383.99999\nfinger2 move -1e-3 3\nwait 0.30000000000000004\n"
     "frame-time 0.016666668\n",
     "touch down 0.10000000149011612 16384\nfinger2 move -0.0010000000474974513 3\n"
     "wait 0.30000000000000004\nframe-time 0.01666666753590107\n"},
    {"BlankLinesCommentsAndSpacing", "# start\n\n  press\tPlayBtn  \n\n\nframes 07 # padded\n",
     "\n\npress PlayBtn\n\n\nframes 7\n"},
    {"InnerSpacesOfMessagesAndValues",
     "ad fail-load no  fill\there \t\nremote gap  3 4\nnetwork off\n",
     "ad fail-load no  fill\there\nremote gap 3 4\nnetwork off\n"},
    {"WordOnlyCommands",
     "touch hold\ntouch up\nfinger2 up\nad ready\nad reward\nad close\npause on\ndump\nquit\n"
     "clock 2024-02-29T23:59:59\nclock 2024-02-29T23:59:59.25\nclock 2024-02-29T23:59:59.000\n",
     "touch hold\ntouch up\nfinger2 up\nad ready\nad reward\nad close\npause on\ndump\nquit\n"
     "clock 2024-02-29T23:59:59\nclock 2024-02-29T23:59:59.250\nclock 2024-02-29T23:59:59\n"},
    {"RecordingLines",
     "recording\ncountry GB\nsaved {\"text\": \"\\u00231\\t\u00e9 \", \"key\": \"k\"}\n"
     "saved {\"key\": \"n\", \"int\": 7}\nscreen 0540x960\nfinger 12 down 0.1 3\n"
     "finger 12 to -1 2\nfinger 12 by 1 1\nfinger 12 up\nfinger 3 cancel\nkey M\n"
     "key Left down\nkey Left up\nkey Shift+Tab down\nkey Shift+Tab up\n",
     "recording\ncountry GB\nsaved {\"key\":\"k\",\"text\":\"\\u00231\\t\\u00e9 \"}\n"
     "saved {\"key\":\"n\",\"int\":7}\nscreen 540x960\nfinger 12 down 0.10000000149011612 3\n"
     "finger 12 to -1 2\nfinger 12 by 1 1\nfinger 12 up\nfinger 3 cancel\nkey M\n"
     "key Left down\nkey Left up\nkey Shift+Tab down\nkey Shift+Tab up\n"},
    {"KeysPressed", "key Enter\nkey  Tab \nkey Escape\n", "key Enter\nkey Tab\nkey Escape\n"},
    {"SavedBytesThatAreNotUtf8",
     "saved {\"key\": \"\\xFe\\x80k\", \"int\": 1}\n"
     "saved {\"key\": \"t\", \"text\": \"\\\\x41\\xc3\\u00e9\\xe2\\x82\"}\n",
     "saved {\"key\":\"\\xfe\\x80k\",\"int\":1}\n"
     "saved {\"key\":\"t\",\"text\":\"\\\\x41\\xc3\\u00e9\\xe2\\x82\"}\n"},
};

class ScriptTextCase : public ::testing::TestWithParam<Case> {};
} // namespace

TEST_P(ScriptTextCase, PrintsTextThatParsesBackToTheSameScript) {
    const Script script = Script::Parse(GetParam().script);
    const std::string printed = ScriptText(script);

    EXPECT_EQ(printed, GetParam().printed);
    // A matching spelling could still have dropped a detail, so the second parse has to equal the
    // first.
    EXPECT_EQ(Script::Parse(printed), script);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTextCase, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

namespace {
class FrameLengthWritten : public ::testing::TestWithParam<double> {};
} // namespace

// What a window measures, down to no time at all, is played within a script's bounds, and its
// line reads back as the very same frame.
TEST_P(FrameLengthWritten, IsWithinTheBoundsAndReadsBackAsTheSameFrame) {
    const float played = Script::FrameLength(GetParam());
    const std::string line = ScriptLine({1, command::FrameTime{played}});
    const Script script = Script::Parse(line);

    EXPECT_GE(static_cast<double>(played), Script::kMinFrameSeconds);
    EXPECT_LE(static_cast<double>(played), Script::kMaxFrameSeconds);
    ASSERT_EQ(script.commands().size(), 1u);
    EXPECT_EQ(std::get<command::FrameTime>(script.commands()[0].action).seconds, played) << line;
}

INSTANTIATE_TEST_SUITE_P(Seconds, FrameLengthWritten,
                         ::testing::Values(0.0, 50e-6, 1e-4, 0.99999e-4, 1.0000001e-4, 1.0 / 60.0,
                                           1.0 / 3.0, 1.0, 1.5),
                         [](const auto& row) { return "Row" + std::to_string(row.index); });
