/*
 * Feeds text to Script::Parse and checks either the commands that come out or the line and wording
 * of the ScriptError. No game is needed, as nothing here is run. Describe turns a parsed command
 * into one line of text, which lets a table hold each good line beside its expected result. Other
 * tables hold refused lines with their reasons and misplaced header lines. The plain tests at the
 * end cover what takes several lines to show: line counting, the country, a recording whose last
 * line is cut off, and empty text.
 */
#include "script/Script.h"

#include "script/ScriptError.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <type_traits>

namespace {
// Names the kind in words, so a failing row can be read without looking up enumerator numbers.
std::string KindName(ServiceScript::Kind kind) {
    switch (kind) {
    case ServiceScript::Kind::AdReady:
        return "ad-ready";
    case ServiceScript::Kind::AdReward:
        return "ad-reward";
    case ServiceScript::Kind::AdClose:
        return "ad-close";
    case ServiceScript::Kind::AdFailLoad:
        return "ad-fail-load";
    case ServiceScript::Kind::AdFailShow:
        return "ad-fail-show";
    case ServiceScript::Kind::Network:
        return "network";
    case ServiceScript::Kind::Remote:
        return "remote";
    }
    // Reached only by a value that is none of the enumerators above.
    return "?";
}

// One command as a line of text, every field spelled out, so a table can compare them.
std::string Describe(const ScriptCommand& command) {
    std::ostringstream out;
    // The lambda is instantiated once for each alternative of the action variant, and if constexpr
    // keeps only the matching branch. The other branches may therefore name fields that this
    // alternative does not have.
    std::visit(
        [&out](const auto& a) {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, command::Wait>) {
                // Streams print six significant digits by default. Expected numbers in the table
                // have to fit that: 480.5 and 0.0001 come out in full, but a longer fraction would
                // be rounded.
                out << "wait " << a.seconds;
            } else if constexpr (std::is_same_v<T, command::Frames>) {
                out << "frames " << a.count;
            } else if constexpr (std::is_same_v<T, command::Press>) {
                // Brackets around free text make a stray blank at either end visible in the
                // comparison.
                out << "press [" << a.name << "]";
            } else if constexpr (std::is_same_v<T, command::TouchDown>) {
                // The finger is 0 for a touch line and 1 for a finger2 line.
                out << "down " << a.finger << " " << a.position.x << " " << a.position.y;
            } else if constexpr (std::is_same_v<T, command::TouchMove>) {
                out << "move " << a.finger << " " << a.delta.x << " " << a.delta.y;
            } else if constexpr (std::is_same_v<T, command::TouchHold>) {
                // No finger is printed, since only the touch form has a hold; finger2 hold is
                // refused.
                out << "hold";
            } else if constexpr (std::is_same_v<T, command::TouchUp>) {
                out << "up " << a.finger;
            } else if constexpr (std::is_same_v<T, command::Service>) {
                // Prints key, text and flag for every kind of cue, also where the kind has no use
                // for them. A value that the parser puts in the wrong field then fails the row.
                out << KindName(a.cue.kind) << " key[" << a.cue.key << "] text[" << a.cue.text
                    << "] on " << a.cue.on;
            } else if constexpr (std::is_same_v<T, command::Clock>) {
                // The precise form writes milliseconds with three digits and leaves them out when
                // they are zero, so .5 reads back as .500 and a whole second has no fraction.
                out << "clock " << a.now.ToPreciseString();
            } else if constexpr (std::is_same_v<T, command::FrameTime>) {
                out << "frame-time " << a.seconds;
            } else if constexpr (std::is_same_v<T, command::Pause>) {
                out << "pause " << a.on;
            } else if constexpr (std::is_same_v<T, command::Screen>) {
                out << "screen " << a.width << " " << a.height;
            } else if constexpr (std::is_same_v<T, command::Finger>) {
                // The kind is printed as its number, so the table also fixes the order of the
                // enumerators: down 0, to 1, by 2, up 3, cancel 4. Up and cancel carry no point
                // and must leave the value at 0 0.
                out << "finger " << a.event.fingerId << " kind " << static_cast<int>(a.event.kind)
                    << " " << a.event.value.x << " " << a.event.value.y;
            } else if constexpr (std::is_same_v<T, command::SoundKey>) {
                out << "key M";
            } else if constexpr (std::is_same_v<T, command::KeyEvent>) {
                // Numbers again: the keys run from Left as 0 to Escape as 7 in the order of the
                // usage text, and the kind is 0 for down and 1 for up.
                out << "key " << static_cast<int>(a.event.key) << " kind "
                    << static_cast<int>(a.event.kind);
            } else if constexpr (std::is_same_v<T, command::KeyTap>) {
                // A key named without down or up becomes a command of its own type, not a KeyEvent
                // with a third kind.
                out << "key " << static_cast<int>(a.key) << " tap";
            } else if constexpr (std::is_same_v<T, command::Recording>) {
                out << "recording";
            } else if constexpr (std::is_same_v<T, command::Country>) {
                out << "country " << a.code;
            } else if constexpr (std::is_same_v<T, command::Saved>) {
                out << "saved [" << a.entry.key << "] ";
                // The value holds either a 32-bit integer or a string. get_if gives null for the
                // string, and only then is the string taken out.
                if (const auto* number = std::get_if<std::int32_t>(&a.entry.value)) {
                    out << "int " << *number;
                } else {
                    out << "text [" << std::get<std::string>(a.entry.value) << "]";
                }
            } else if constexpr (std::is_same_v<T, command::Dump>) {
                out << "dump";
            } else {
                // Makes the last branch accept Quit alone. A new command type fails to compile
                // here until it has a branch of its own, instead of being printed as quit.
                static_assert(std::is_same_v<T, command::Quit>);
                out << "quit";
            }
        },
        command.action);
    return out.str();
}

struct GoodLine {
    std::string text;
    // What Describe must return for the command, not the script's own spelling: "touch up" becomes
    // "up 0".
    std::string parsed;
};

// Supplies the row's test name through PrintToStringParamName, so each text must lead to a name of
// its own.
void PrintTo(const GoodLine& r, std::ostream* out) {
    *out << RowName(r.text);
}

class ScriptGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLine, ParsesIntoItsCommand) {
    const Script script = Script::Parse(GetParam().text);

    // Stops the test here if the count is wrong, because the next checks index the first command.
    ASSERT_EQ(script.commands().size(), 1u);
    EXPECT_EQ(Describe(script.commands()[0]), GetParam().parsed);
    EXPECT_EQ(script.commands()[0].line, 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, ScriptGoodLine,
    ::testing::Values(
        GoodLine{"wait 0.5", "wait 0.5"}, GoodLine{"wait 0", "wait 0"},
        GoodLine{"wait 86400", "wait 86400"}, GoodLine{"frames 12", "frames 12"},
        GoodLine{"frames 0", "frames 0"}, GoodLine{"press PlayBtn", "press [PlayBtn]"},
        GoodLine{"touch down 540 960", "down 0 540 960"},
        GoodLine{"touch move -20.5 0", "move 0 -20.5 0"}, GoodLine{"touch hold", "hold"},
        GoodLine{"touch up", "up 0"}, GoodLine{"finger2 down 10 20", "down 1 10 20"},
        GoodLine{"finger2 move 3 -4", "move 1 3 -4"}, GoodLine{"finger2 up", "up 1"},
        GoodLine{"ad ready", "ad-ready key[] text[] on 0"},
        GoodLine{"ad reward", "ad-reward key[] text[] on 0"},
        GoodLine{"ad close", "ad-close key[] text[] on 0"},
        GoodLine{"ad fail-load No  fill ", "ad-fail-load key[] text[No  fill] on 0"},
        GoodLine{"ad fail-show Timeout", "ad-fail-show key[] text[Timeout] on 0"},
        GoodLine{"network on", "network key[] text[] on 1"},
        GoodLine{"network off", "network key[] text[] on 0"},
        GoodLine{"remote RateFrequency 3", "remote key[RateFrequency] text[3] on 0"},
        GoodLine{"remote IsAds a b", "remote key[IsAds] text[a b] on 0"},
        GoodLine{"remote IsAds [[[[[[[[1]]]]]]]]",
                 "remote key[IsAds] text[[[[[[[[[1]]]]]]]]] on 0"},
        GoodLine{"clock 2028-02-29T23:59:59", "clock 2028-02-29T23:59:59"},
        GoodLine{"clock 2028-02-29T23:59:59.5", "clock 2028-02-29T23:59:59.500"},
        GoodLine{"clock 2028-02-29T23:59:59.007", "clock 2028-02-29T23:59:59.007"},
        GoodLine{"frame-time 0.05", "frame-time 0.05"}, GoodLine{"frame-time 1", "frame-time 1"},
        GoodLine{"frame-time 0.0001", "frame-time 0.0001"}, GoodLine{"pause on", "pause 1"},
        GoodLine{"pause off", "pause 0"}, GoodLine{"dump", "dump"}, GoodLine{"quit", "quit"},
        GoodLine{"\twait\t2  # two seconds", "wait 2"}, GoodLine{"dump\r", "dump"},
        GoodLine{"ad fail-load gone # why", "ad-fail-load key[] text[gone] on 0"},
        GoodLine{"screen 540x960", "screen 540 960"}, GoodLine{"screen 1x16384", "screen 1 16384"},
        GoodLine{"finger 0 down 270 480.5", "finger 0 kind 0 270 480.5"},
        GoodLine{"finger 7 to -3 16384", "finger 7 kind 1 -3 16384"},
        GoodLine{"finger 2147483647 by 1.5 -2", "finger 2147483647 kind 2 1.5 -2"},
        GoodLine{"finger 3 up", "finger 3 kind 3 0 0"},
        GoodLine{"finger 3 cancel", "finger 3 kind 4 0 0"}, GoodLine{"recording", "recording"},
        GoodLine{"key M", "key M"}, GoodLine{"key Left down", "key 0 kind 0"},
        GoodLine{"key Right up", "key 1 kind 1"}, GoodLine{"key Up", "key 2 tap"},
        GoodLine{"key Down down", "key 3 kind 0"}, GoodLine{"key Enter", "key 4 tap"},
        GoodLine{"key Tab", "key 5 tap"}, GoodLine{"key Shift+Tab up", "key 6 kind 1"},
        GoodLine{"key Escape", "key 7 tap"},
        GoodLine{R"(saved {"key": "Diamonds", "int": -2147483648})",
                 "saved [Diamonds] int -2147483648"},
        GoodLine{R"(saved {"text": " a\u0023b\n ", "key": "Last Date"})",
                 "saved [Last Date] text [ a#b\n ]"},
        GoodLine{R"(saved {"key": "K\x80", "text": "\\x41\xC3\x2e"})",
                 "saved [K\x80] text [\\x41\xc3.]"},
        GoodLine{"country GB", "country GB"}),
    ::testing::PrintToStringParamName());

// The full usage text that a refused key line quotes. Rows add only what follows it, so a change
// of wording is made in one place; names are case-sensitive, which is why 'm' and 'left' are
// refused.
constexpr const char* kKeyUsage = "key M | key NAME | key NAME down|up, NAME one of Left, "
                                  "Right, Up, Down, Enter, Tab, Shift+Tab, Escape";
// Quoted whenever a saved line has the wrong shape. A number that is not a 32-bit integer gets the
// same text with an addition.
constexpr const char* kSavedUsage =
    R"(saved {"key": KEY, "int": N} | saved {"key": KEY, "text": TEXT})";

struct BadLine {
    std::string text;
    std::string reason;
};

void PrintTo(const BadLine& r, std::ostream* out) {
    *out << RowName(r.text);
}

class ScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLine, IsRefusedWithTheReason) {
    try {
        Script::Parse(GetParam().text);
        // FAIL records the failure and returns, so a line that parses by mistake is reported with
        // its text and never reaches the handler.
        FAIL() << "parsed: " << GetParam().text;
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), 1);
        EXPECT_EQ(std::string(e.what()), "script line 1: " + GetParam().reason);
    }
}

// Many rows sit just past a limit that the good lines touch: 86401 seconds, a 16385 side, a ninth
// level of nesting. An object counts as a level too, so eight arrays inside one are refused. The
// frame limit 5184000 is 86400 * 60. nan needs a row because it compares false with both bounds,
// and 1e-50 because it is too small for a float. 18446744073709551615 would turn into -1 if it
// were cut to 32 bits. \x takes exactly two hex digits, so \x4 and \x-1 are refused.
INSTANTIATE_TEST_SUITE_P(
    EveryMistake, ScriptBadLine,
    ::testing::Values(
        BadLine{"jump", "unknown command 'jump'"}, BadLine{"Wait 1", "unknown command 'Wait'"},
        BadLine{"wait", "expected 'wait SECONDS'"}, BadLine{"wait 1 2", "expected 'wait SECONDS'"},
        BadLine{"wait -1", "SECONDS must be a number from 0 to 86400, not '-1'"},
        BadLine{"wait soon", "SECONDS must be a number from 0 to 86400, not 'soon'"},
        BadLine{"wait nan", "SECONDS must be a number from 0 to 86400, not 'nan'"},
        BadLine{"wait inf", "SECONDS must be a number from 0 to 86400, not 'inf'"},
        BadLine{"wait 86401", "SECONDS must be a number from 0 to 86400, not '86401'"},
        BadLine{"wait 1s", "SECONDS must be a number from 0 to 86400, not '1s'"},
        BadLine{"frames 1.5", "N must be a whole number from 0 to 5184000, not '1.5'"},
        BadLine{"frames -1", "N must be a whole number from 0 to 5184000, not '-1'"},
        BadLine{"press", "expected 'press NAME'"}, BadLine{"press A B", "expected 'press NAME'"},
        BadLine{"touch", "expected 'touch down X Y | move DX DY | hold | up'"},
        BadLine{"touch tap", "expected 'touch down X Y | move DX DY | hold | up', not 'tap'"},
        BadLine{"touch down 1", "expected 'touch down X Y'"},
        BadLine{"touch down -1 5", "X must be a number from 0 to 16384, not '-1'"},
        BadLine{"touch move 1 x", "DY must be a number from -16384 to 16384, not 'x'"},
        BadLine{"touch hold 3", "expected 'touch hold'"},
        BadLine{"touch up now", "expected 'touch up'"},
        BadLine{"finger2 hold", "expected 'finger2 down X Y | move DX DY | up', not 'hold'"},
        BadLine{"ad", "expected 'ad ready | reward | close | fail-load MSG | fail-show MSG'"},
        BadLine{"ad skip",
                "expected 'ad ready | reward | close | fail-load MSG | fail-show MSG', not 'skip'"},
        BadLine{"ad fail-load", "expected 'ad fail-load MSG'"},
        BadLine{"ad ready now", "expected 'ad ready'"},
        BadLine{"network maybe", "expected 'on' or 'off', not 'maybe'"},
        BadLine{"network", "expected 'network on|off'"},
        BadLine{"remote IsAds", "expected 'remote KEY VALUE'"},
        BadLine{"remote IsAds [[[[[[[[[1]]]]]]]]]", "VALUE nests deeper than 8 levels"},
        BadLine{"remote IsAds {\"a\": [[[[[[[[]]]]]]]]}", "VALUE nests deeper than 8 levels"},
        BadLine{"clock 2026-02-29T00:00:00", "'2026-02-29T00:00:00' is not a real date and time "
                                             "written YYYY-MM-DDTHH:MM:SS[.mmm]"},
        BadLine{"clock 2026-01-01T00:00:00.1234", "'2026-01-01T00:00:00.1234' is not a real date "
                                                  "and time written YYYY-MM-DDTHH:MM:SS[.mmm]"},
        BadLine{"clock 2026-01-01T00:00:00.", "'2026-01-01T00:00:00.' is not a real date and "
                                              "time written YYYY-MM-DDTHH:MM:SS[.mmm]"},
        BadLine{"clock 2026-01-01 12:00:00", "expected 'clock YYYY-MM-DDTHH:MM:SS[.mmm]'"},
        BadLine{"frame-time 0", "SECONDS must be a number from 0.0001 to 1, not '0'"},
        BadLine{"frame-time 1.5", "SECONDS must be a number from 0.0001 to 1, not '1.5'"},
        BadLine{"frame-time 1e-50", "SECONDS must be a number from 0.0001 to 1, not '1e-50'"},
        BadLine{"frame-time 1.4e-45", "SECONDS must be a number from 0.0001 to 1, not '1.4e-45'"},
        BadLine{"frame-time 1e-9", "SECONDS must be a number from 0.0001 to 1, not '1e-9'"},
        BadLine{"frame-time 0.00009", "SECONDS must be a number from 0.0001 to 1, not '0.00009'"},
        BadLine{"pause", "expected 'pause on|off'"},
        BadLine{"pause yes", "expected 'on' or 'off', not 'yes'"},
        BadLine{"dump all", "expected 'dump'"}, BadLine{"quit 0", "expected 'quit'"},
        BadLine{"screen", "expected 'screen WxH'"},
        BadLine{"screen 540", "expected 'screen WxH' with sides from 1 to 16384, not '540'"},
        BadLine{"screen 0x960", "expected 'screen WxH' with sides from 1 to 16384, not '0x960'"},
        BadLine{"screen 540x", "expected 'screen WxH' with sides from 1 to 16384, not '540x'"},
        BadLine{"screen 540x96O",
                "expected 'screen WxH' with sides from 1 to 16384, not '540x96O'"},
        BadLine{"screen 16385x1",
                "expected 'screen WxH' with sides from 1 to 16384, not '16385x1'"},
        BadLine{"finger 0", "expected 'finger ID down X Y | to X Y | by DX DY | up | cancel'"},
        BadLine{"finger -1 up", "ID must be a whole number from 0 to 2147483647, not '-1'"},
        BadLine{"finger one up", "ID must be a whole number from 0 to 2147483647, not 'one'"},
        BadLine{"finger 0 hold",
                "expected 'finger ID down X Y | to X Y | by DX DY | up | cancel', not 'hold'"},
        BadLine{"finger 0 down 5", "expected 'finger ID down X Y'"},
        BadLine{"finger 0 to 5 nan", "Y must be a number from -16384 to 16384, not 'nan'"},
        BadLine{"finger 0 by 1e9 0", "DX must be a number from -16384 to 16384, not '1e9'"},
        BadLine{"finger 0 up now", "expected 'finger ID up'"},
        BadLine{"key", std::string("expected '") + kKeyUsage + "'"},
        BadLine{"key m", std::string("expected '") + kKeyUsage + "', not 'm'"},
        BadLine{"key M down", std::string("expected '") + kKeyUsage + "', not 'M down'"},
        BadLine{"key left down", std::string("expected '") + kKeyUsage + "', not 'left down'"},
        BadLine{"key Left held", "expected 'key Left down|up', not 'held'"},
        BadLine{"key Left down now",
                std::string("expected '") + kKeyUsage + "', not 'Left down now'"},
        BadLine{"recording now", "expected 'recording'"},
        BadLine{"saved", std::string("expected '") + kSavedUsage + "'"},
        BadLine{R"(saved {"key": "A"})", std::string("expected '") + kSavedUsage + "'"},
        BadLine{R"(saved {"key": 3, "int": 1})", std::string("expected '") + kSavedUsage + "'"},
        BadLine{R"(saved {"key": "A", "int": 1, "text": "b"})",
                std::string("expected '") + kSavedUsage + "'"},
        BadLine{R"(saved {"key": "A", "int": 2147483648})",
                std::string("expected '") + kSavedUsage + "' with N a 32-bit whole number"},
        BadLine{R"(saved {"key": "A", "int": 18446744073709551615})",
                std::string("expected '") + kSavedUsage + "' with N a 32-bit whole number"},
        BadLine{R"(saved {"key": "A", "int": 1.5})",
                std::string("expected '") + kSavedUsage + "' with N a 32-bit whole number"},
        BadLine{R"(saved {"key": "A", "int": 1)", std::string("expected '") + kSavedUsage + "'"},
        BadLine{R"(saved {"key": "A", "text": "\x4"})",
                std::string("expected '") + kSavedUsage + "'"},
        BadLine{R"(saved {"key": "A", "text": "\xg0"})",
                std::string("expected '") + kSavedUsage + "'"},
        BadLine{R"(saved {"key": "A", "text": "\x-1"})",
                std::string("expected '") + kSavedUsage + "'"},
        BadLine{R"(saved {"key": "A", "text": "\ud83d\xff"})",
                std::string("expected '") + kSavedUsage + "'"},
        BadLine{R"(saved {"key": "A", "text": "open})",
                std::string("expected '") + kSavedUsage + "'"},
        BadLine{"country", "expected 'country CC'"},
        BadLine{"country de", "the country must be two capital letters, not 'de'"},
        BadLine{"country DEU", "the country must be two capital letters, not 'DEU'"}),
    ::testing::PrintToStringParamName());

TEST(Script, CommentsAndBlankLinesAreSkippedButCountAsLines) {
    const Script script =
        Script::Parse("# start\n\nwait 1\n   # indented\nframes 2 # trailing\r\n\n\ndump");

    ASSERT_EQ(script.commands().size(), 3u);
    EXPECT_EQ(script.commands()[0].line, 3);
    EXPECT_EQ(script.commands()[1].line, 5);
    EXPECT_EQ(script.commands()[2].line, 8);
}

TEST(Script, FirstBadLineIsNamedEvenAfterCommentsAndGoodLines) {
    try {
        Script::Parse("# setup\nwait 1\n\npress PlayBtn\nhop\nalso wrong\n");
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), 5);
        EXPECT_EQ(std::string(e.what()), "script line 5: unknown command 'hop'");
    }
}

// A whole script that breaks a header rule, with the line to be blamed. It has a separate name
// because the tests are named from it and not from the script.
struct HeaderCase {
    std::string name;
    std::string script;
    int line;
    std::string reason;
};

void PrintTo(const HeaderCase& r, std::ostream* out) {
    *out << RowName(r.name);
}

class ScriptHeader : public ::testing::TestWithParam<HeaderCase> {};

// The line differs from row to row here, so it is checked both through line() and inside the
// message.
TEST_P(ScriptHeader, ComesBeforeEveryOtherCommandAndOnlyOnce) {
    try {
        Script::Parse(GetParam().script);
        FAIL() << "parsed: " << GetParam().script;
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), GetParam().line);
        EXPECT_EQ(std::string(e.what()),
                  "script line " + std::to_string(GetParam().line) + ": " + GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ScriptHeader,
    ::testing::Values(HeaderCase{"country after a frame", "country GB\nwait 1\ncountry DE\n", 3,
                                 "'country' must come before every other command"},
                      HeaderCase{"recording after a frame", "frames 1\nrecording\n", 2,
                                 "'recording' must come before every other command"},
                      HeaderCase{"saved state after a frame",
                                 "frames 1\nsaved {\"key\": \"A\", \"int\": 1}\n", 2,
                                 "'saved' must come before every other command"},
                      HeaderCase{"two countries", "country GB\n# again\ncountry GB\n", 3,
                                 "the script already has a 'country' line"},
                      HeaderCase{"two recording lines", "recording\nrecording\n", 2,
                                 "the script already has a 'recording' line"}),
    ::testing::PrintToStringParamName());

// A country line sets country() and also stays in the list, as does the recording line, hence
// three commands. Without such a line country() is empty.
TEST(Script, HeaderLinesInAnyOrderBeforeTheRestNameTheCountry) {
    const Script script = Script::Parse("# made by play\ncountry DE\nrecording\nframes 1\n");

    EXPECT_EQ(script.country(), "DE");
    EXPECT_EQ(script.commands().size(), 3u);
    EXPECT_FALSE(Script::Parse("frames 1\n").country());
}

// Only a recording is written a whole line at a time; a hand-written script may well end
// without a newline, and its last line runs.
TEST(Script, LastLineWithoutNewlineIsCutOffOnlyInARecording) {
    // The last line might have been on its way to 0.02. As it stands, 0.0 is below the smallest
    // frame time and would be refused, so the parse succeeds only because the unfinished line is
    // dropped.
    const Script cut = Script::Parse("recording\nframe-time 0.02\nframes 1\nframe-time 0.0");
    const Script plain = Script::Parse("frames 1\nquit");

    // Gives the number of the dropped line. The three commands left are recording, frame-time and
    // frames.
    EXPECT_EQ(cut.cutLine(), 4);
    ASSERT_EQ(cut.commands().size(), 3u);
    EXPECT_TRUE(std::holds_alternative<command::Frames>(cut.commands().back().action));
    // With a newline at the end the last line is complete, so nothing is cut and cutLine() is
    // empty.
    EXPECT_FALSE(Script::Parse("recording\nframes 1\n").cutLine());
    EXPECT_FALSE(plain.cutLine());
    EXPECT_EQ(plain.commands().size(), 2u);
    // The same unfinished text without a recording line is an ordinary mistake and throws.
    EXPECT_THROW(Script::Parse("frames 1\nframe-time 0.0"), ScriptError);
}

// Text without a single command is valid: the parser returns an empty list and does not throw.
TEST(Script, EmptyTextIsAnEmptyScript) {
    EXPECT_TRUE(Script::Parse("").commands().empty());
    EXPECT_TRUE(Script::Parse("\n# nothing\n\n").commands().empty());
}
} // namespace
