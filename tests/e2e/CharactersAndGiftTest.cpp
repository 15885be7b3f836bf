/*
 * Follows the saved side of the game across separate runs that share one data directory: buying a
 * character, and collecting the daily gift. Each step is its own process, so whatever a later step
 * sees must have been stored by an earlier one. The helpers pick events out of a run's trace, in
 * order, and the tests compare these whole, so an extra write or an extra showing fails too.
 */
#include "e2e/E2eRunner.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using nlohmann::json;

bool RunStarted(const std::vector<json>& records) {
    for (const json& record : records) {
        // The label being switched off is the sign that a run began. The order of the tests
        // matters: name and value are read only on active records, since a const json must not be
        // indexed by a key it lacks.
        if (record["ev"] == "active" && record["name"] == "BestScoreLabel" &&
            record["value"] == false) {
            return true;
        }
    }
    return false;
}

std::vector<bool> Shown(const std::vector<json>& records, const std::string& name) {
    std::vector<bool> values;
    for (const json& record : records) {
        if (record["ev"] == "active" && record["name"] == name) {
            values.push_back(record["value"].get<bool>());
        }
    }
    return values;
}

std::vector<json> Writes(const std::vector<json>& records, const std::string& key) {
    std::vector<json> values;
    for (const json& record : records) {
        if (record["ev"] == "pref" && record["key"] == key) {
            // A record carries its value as int or as text, so the result holds numbers or strings
            // to match.
            values.push_back(record.contains("int") ? record["int"] : record["text"]);
        }
    }
    return values;
}

class CharactersAndGift : public ::testing::Test {
protected:
    // Gives the same path on every call, so all runs of one test see the same store.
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
    // One write, from 150 down to 50: the purchase costs 100 and is paid once.
    EXPECT_EQ(Writes(records, "Diamonds"), std::vector<json>{50});
    const std::vector<json> chosen = Writes(records, "CurrentSelectedChar");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_NE(chosen[0], 0);
    // The script's swipe decides which character is bought, so the index comes from the trace; 3
    // would call for one write of 1 to Char_3.
    const std::string index = std::to_string(chosen[0].get<int>());
    EXPECT_EQ(Writes(records, "Char_" + index), std::vector<json>{1});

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
    EXPECT_EQ(Shown(first.Records(), "DailyGift"), std::vector<bool>{});

    const E2eRun next = E2eRunner::Run(
        {"run", "--data-dir", DataDir(), "--clock", "2026-02-01T08:00:00"},
        "wait 1.5\ntouch down 60 400\ntouch up\nwait 0.3\npress CollectBtn\nwait 0.2\n");

    ASSERT_EQ(next.exitCode, 0) << next.err;
    const std::vector<json> records = next.Records();
    EXPECT_EQ(Shown(records, "DailyGift"), (std::vector<bool>{true, false}));
    EXPECT_FALSE(RunStarted(records)) << "the tap on the card's background started a run";
    EXPECT_EQ(Writes(records, "Diamonds"), std::vector<json>{25});
    // The script has waited 1.8 seconds when it presses CollectBtn, so a stamp in whole seconds
    // still reads 08:00:01.
    EXPECT_EQ(Writes(records, "LastSavedDateTime"), std::vector<json>{"2026-02-01T08:00:01"});
}
} // namespace
