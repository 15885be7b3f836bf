/*
 * Plays scripts in the skipstone binary and reads the trace from its standard output to check when
 * two hints show, what ends them and which prefs they write. The helpers pick records out of that
 * trace by kind, field or key, and the tests compare their times in "t". A test's runs share one
 * data directory, so what the first saves is there for the next, while another test starts with a
 * directory of its own.
 */
#include "e2e/E2eRunner.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {
using nlohmann::json;

// The time of the first record of that kind whose field has that value.
std::optional<double> FirstAt(const std::vector<json>& records, const std::string& ev,
                              const std::string& field, const json& value) {
    for (const json& r : records) {
        // The field is looked up only after contains, since reading a missing key of a const json
        // object is undefined.
        if (r["ev"] == ev && r.contains(field) && r[field] == value) {
            return r["t"].get<double>();
        }
    }
    return std::nullopt;
}

std::vector<json> Writes(const std::vector<json>& records, const std::string& key) {
    std::vector<json> writes;
    for (const json& r : records) {
        if (r["ev"] == "pref" && r["key"] == key) {
            writes.push_back(r);
        }
    }
    return writes;
}

// The scoring landings between two times, ends included.
int ScoringLandings(const std::vector<json>& records, double from, double to) {
    int count = 0;
    int score = 0;
    for (const json& r : records) {
        if (r["ev"] != "landing") {
            continue;
        }
        const double t = r["t"].get<double>();
        // A landing scores when its score is above that of the landing before it. The last score
        // is kept for landings outside the window too: with scores 1, 1, 2, 3 and only the last
        // three in the window, the count is 2.
        count += t >= from && t <= to && r["score"].get<int>() > score ? 1 : 0;
        score = r["score"].get<int>();
    }
    return count;
}

class FirstRunHints : public ::testing::Test {
protected:
    E2eRun Play(const std::string& script) {
        return E2eRunner::Run(
            {"run", "--data-dir", Data(), "--script", E2eRunner::Script(script).string()});
    }
    std::string Data() const { return (dir_.Path() / "data").string(); }

private:
    TempDir dir_;
};

TEST_F(FirstRunHints, EachShowsUntilItsGoalIsMetAndItsKeyIsWrittenThenNotWhenItShows) {
    const E2eRun run = Play("first-run-hints.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> records = run.Records();

    EXPECT_EQ(ActiveValues(records, "SteerHint"), (std::vector<bool>{true, false}));
    // The first record under the name is the one that shows the hint, as the values above begin
    // with true.
    const double steerUp = *FirstAt(records, "active", "name", "SteerHint");
    const std::vector<json> steered = Writes(records, "HintSteerDone");
    ASSERT_EQ(steered.size(), 1u);
    EXPECT_EQ(steered[0]["int"], 1);
    const double steerMet = steered[0]["t"].get<double>();
    EXPECT_GT(steerMet, steerUp);
    // Two landings straight on score too, but only the steered third meets the goal.
    EXPECT_EQ(ScoringLandings(records, steerUp, steerMet), 3);

    EXPECT_EQ(ActiveValues(records, "TankHint"), (std::vector<bool>{true, false}));
    const double tankUp = *FirstAt(records, "active", "name", "TankHint");
    const std::vector<json> tank = Writes(records, "HintTankDone");
    ASSERT_EQ(tank.size(), 1u);
    EXPECT_GT(tank[0]["t"].get<double>(), tankUp);
    // The key is written at the very time of the first landing on a ColorChanger, so the two times
    // must be equal, not just close.
    EXPECT_EQ(tank[0]["t"], *FirstAt(records, "landing", "tag", "ColorChanger"));
}

TEST_F(FirstRunHints, ShowOncePerInstall) {
    // This run is only there to leave its prefs in the data directory the second one reads.
    ASSERT_EQ(Play("first-run-hints.script").exitCode, 0);

    const E2eRun again = Play("first-run-hints.script");

    ASSERT_EQ(again.exitCode, 0) << again.err;
    const std::vector<json> records = again.Records();
    // An empty list means no "active" record at all: the hint was neither shown nor hidden.
    EXPECT_EQ(ActiveValues(records, "SteerHint"), std::vector<bool>{});
    EXPECT_EQ(ActiveValues(records, "TankHint"), std::vector<bool>{});
    EXPECT_TRUE(Writes(records, "HintSteerDone").empty());
    EXPECT_TRUE(Writes(records, "HintTankDone").empty());
}

TEST_F(FirstRunHints, TheSteeringHintIsForTheFirstLevelOnly) {
    // The level must be saved in the same directory before the run starts, or the run would begin
    // without it.
    ASSERT_EQ(
        E2eRunner::Run({"prefs", "set", "CurrentLevelNumber", "2", "--data-dir", Data()}).exitCode,
        0);

    const E2eRun run =
        E2eRunner::Run({"run", "--data-dir", Data()}, "wait 0.5\npress PlayBtn\nwait 2\n");

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ActiveValues(run.Records(), "SteerHint"), std::vector<bool>{});
}

// The boost carries the ball into the tank: the hint never comes up, and the goal is met.
TEST_F(FirstRunHints, TheTankHintNeverShowsDuringABoost) {
    const E2eRun run = Play("boost-through-tank.script");

    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> records = run.Records();
    // Without a boost landing in the trace, the missing hint below would prove nothing.
    ASSERT_TRUE(FirstAt(records, "landing", "isBoost", true).has_value());
    EXPECT_EQ(ActiveValues(records, "TankHint"), std::vector<bool>{});
    const std::vector<json> tank = Writes(records, "HintTankDone");
    ASSERT_EQ(tank.size(), 1u);
    EXPECT_EQ(tank[0]["t"], *FirstAt(records, "landing", "tag", "ColorChanger"));
}
} // namespace
