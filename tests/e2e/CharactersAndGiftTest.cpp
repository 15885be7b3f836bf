/*
 * Plays the character shop and the daily gift through the real program, with each test's runs
 * sharing one data directory so that the next run finds what the last one saved. Prefs commands
 * set up or read back the store between runs, and scripts on standard input or from a file press
 * the controls. The checks read the trace: which values were written, which items were shown or
 * hidden, and whether a run started by mistake.
 */
#include "e2e/E2eRunner.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {
using nlohmann::json;

// Takes the hiding of BestScoreLabel as the sign that a run began. The ev test comes first so that
// name and value are looked up on active records alone.
bool RunStarted(const std::vector<json>& records) {
    for (const json& record : records) {
        if (record["ev"] == "active" && record["name"] == "BestScoreLabel" &&
            record["value"] == false) {
            return true;
        }
    }
    return false;
}

// Returns the writes to one key in trace order, repeats included, so comparing with a one-element
// list also proves that there was a single write.
std::vector<json> WrittenValues(const std::vector<json>& records, const std::string& key) {
    std::vector<json> values;
    for (const json& record : records) {
        if (record["ev"] == "pref" && record["key"] == key) {
            values.push_back(record.contains("int") ? record["int"] : record["text"]);
        }
    }
    return values;
}

class CharactersAndGift : public ::testing::Test {
protected:
    std::string DataDir() { return (dir_.Path() / "data").string(); }

private:
    TempDir dir_;
};

TEST_F(CharactersAndGift, ABoughtCharacterIsStillInUseAfterARestart) {
    ASSERT_EQ(E2eRunner::Run({"run", "--data-dir", DataDir()}, "wait 0.5\n").exitCode, 0);
    ASSERT_EQ(E2eRunner::Run({"prefs", "set", "Diamonds", "150", "--data-dir", DataDir()}).exitCode,
              0);

    const E2eRun buy = E2eRunner::Run({"run", "--data-dir", DataDir(), "--script",
                                       E2eRunner::Script("buy-character.script").string()});

    ASSERT_EQ(buy.exitCode, 0) << buy.err;
    const std::vector<json> records = buy.Records();
    EXPECT_FALSE(RunStarted(records)) << "the swipe on the carousel started a run";
    // 150 was set before, so a single write of 50 means that 100 was taken once.
    EXPECT_EQ(WrittenValues(records, "Diamonds"), std::vector<json>{50});
    const std::vector<json> chosen = WrittenValues(records, "CurrentSelectedChar");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_NE(chosen[0], 0);
    const std::string index = std::to_string(chosen[0].get<int>());
    EXPECT_EQ(WrittenValues(records, "Char_" + index), std::vector<json>{1});

    // Starting the game once more before reading the key would reveal a start that resets the
    // choice.
    const E2eRun restarted = E2eRunner::Run({"run", "--data-dir", DataDir()}, "wait 0.5\n");
    ASSERT_EQ(restarted.exitCode, 0) << restarted.err;
    const E2eRun stored =
        E2eRunner::Run({"prefs", "get", "CurrentSelectedChar", "--data-dir", DataDir()});
    EXPECT_EQ(stored.out, index + "\n");
}

TEST_F(CharactersAndGift, TheGiftComesOnTheNextDayAndItsBackgroundTakesTheTap) {
    const E2eRun first = E2eRunner::Run(
        {"run", "--data-dir", DataDir(), "--clock", "2026-01-31T21:00:00"}, "wait 1.5\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(ActiveValues(first.Records(), "DailyGift"), std::vector<bool>{});

    // This start is eleven hours after the first one but on another date, across a month's end:
    // the gift depends on the calendar day, not on 24 hours having passed.
    const E2eRun next = E2eRunner::Run(
        {"run", "--data-dir", DataDir(), "--clock", "2026-02-01T08:00:00"},
        "wait 1.5\ntouch down 60 400\ntouch up\nwait 0.3\npress CollectBtn\nwait 0.2\n");

    ASSERT_EQ(next.exitCode, 0) << next.err;
    const std::vector<json> records = next.Records();
    EXPECT_EQ(ActiveValues(records, "DailyGift"), (std::vector<bool>{true, false}));
    EXPECT_FALSE(RunStarted(records)) << "the tap on the card's background started a run";
    EXPECT_EQ(WrittenValues(records, "Diamonds"), std::vector<json>{25});
    // One second later than the --clock start, since the game's clock moves on while the script
    // waits.
    EXPECT_EQ(WrittenValues(records, "LastSavedDateTime"),
              std::vector<json>{"2026-02-01T08:00:01"});
}

// What a tap on the control leaves in the trace once it has gone through.
struct CentredControl {
    const char* control;
    int selected;
    const char* wait;
    const char* ev;
    const char* field;
    const char* value;
};

void PrintTo(const CentredControl& c, std::ostream* out) {
    *out << c.control;
}

// A record that lacks the field yields null from value(), which equals no text, so it is left out
// of the count instead of throwing.
std::size_t Count(const std::vector<json>& records, const CentredControl& c) {
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [&c](const json& record) {
            return record["ev"] == c.ev && record.value(c.field, json()) == c.value;
        }));
}

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class CharacterControls : public CharactersAndGift,
                          public ::testing::WithParamInterface<CentredControl> {};

// The buying and choosing controls act on the centred cell, which is reported a moment
// after the screen opens.
TEST_P(CharacterControls, RefuseATapUntilACellIsCentredAndTakeNothing) {
    const CentredControl& c = GetParam();
    ASSERT_EQ(E2eRunner::Run({"run", "--data-dir", DataDir()}, "wait 0.5\n").exitCode, 0);
    for (const auto& [key, value] :
         {std::pair{"Diamonds", 150}, std::pair{"CurrentSelectedChar", c.selected}}) {
        ASSERT_EQ(
            E2eRunner::Run({"prefs", "set", key, std::to_string(value), "--data-dir", DataDir()})
                .exitCode,
            0);
    }
    const std::string open = std::string("wait ") + c.wait + "\npress CharacterBtn\n";

    const E2eRun early =
        E2eRunner::Run({"run", "--data-dir", DataDir()}, open + "press " + c.control + "\n");

    EXPECT_EQ(early.exitCode, 2);
    EXPECT_NE(early.err.find(std::string("script line 3: cannot tap ") + c.control +
                             ": no character is centred yet"),
              std::string::npos)
        << early.err;
    EXPECT_EQ(Count(early.Records(), c), 0u);
    EXPECT_EQ(E2eRunner::Run({"prefs", "get", "Diamonds", "--data-dir", DataDir()}).out, "150\n");

    // The refused tap took nothing, so the same store serves again; the added 0.1 second is what
    // lets the tap through.
    const E2eRun later = E2eRunner::Run({"run", "--data-dir", DataDir()},
                                        open + "wait 0.1\npress " + c.control + "\nwait 0.2\n");

    ASSERT_EQ(later.exitCode, 0) << later.err;
    EXPECT_EQ(Count(later.Records(), c), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, CharacterControls,
    ::testing::Values(CentredControl{"DiamondBtn", 3, "1.2", "pref", "key", "Diamonds"},
                      CentredControl{"SelectBtn", 0, "1.2", "pref", "key", "CurrentSelectedChar"},
                      CentredControl{"VideoAdBtn", 3, "7", "ads", "op", "show"}),
    [](const ::testing::TestParamInfo<CentredControl>& row) {
        return std::string(row.param.control);
    });
} // namespace
