/*
 * Runs the analytics facade on a simulated desktop device and reads back from the trace what its
 * two adapters sent. The constructor sets up the trace, the device and the facade, then gives
 * consent before the first step; the tests advance time in fixed frames and look at the records.
 * Sent returns the records that are new since its last call and so checks content and order, while
 * TimeOf searches the whole trace for the moment of one record.
 */
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/storage/PrefsStore.h"
#include "services/Custom_Gameanalytics.h"
#include "services/Custom_Ostra.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {
using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;

// The facade with consent given at the first frame, on the desktop device.
class AnalyticsAdapters : public ::testing::Test {
protected:
    AnalyticsAdapters() {
        // The trace output is set first so that records from the set-up below are captured too.
        engine_.trace().SetOutput(&trace_);
        device_ = std::make_unique<DesktopDevice>(engine_, DesktopDeviceOptions{});
        engine_.scene().CreateObject("Custom_Ostra").AddComponent<Custom_Ostra>();
        facade().GDPRGiven(true);
    }

    Custom_Ostra& facade() { return *Custom_Ostra::instance(); }
    void RunFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            engine_.Step(kFrame);
        }
    }
    // The analytics records since the last call, without their time.
    std::vector<json> Sent() {
        // The trace is parsed from the start each time and seen_ marks how many records were
        // already handed out, so calling Sent and ignoring the result discards what came before.
        std::vector<json> records = TraceRecords(trace_.str(), "analytics");
        std::vector<json> fresh(records.begin() + static_cast<long>(seen_), records.end());
        seen_ = records.size();
        for (json& record : fresh) {
            record.erase("t");
            record.erase("ev");
        }
        return fresh;
    }
    // Gives the time of the first record equal to the event in all fields but t and ev, so an
    // unexpected extra field counts as no match. Without a match it returns -1, which fails the
    // time checks below.
    double TimeOf(const json& event) const {
        for (const json& record : TraceRecords(trace_.str(), "analytics")) {
            json bare = record;
            bare.erase("t");
            bare.erase("ev");
            if (bare == event) {
                return record["t"].get<double>();
            }
        }
        return -1.0;
    }

    // Members are destroyed in reverse order, so the engine goes before the stream that its trace
    // writes to.
    std::ostringstream trace_;
    std::size_t seen_ = 0;
    std::unique_ptr<DesktopDevice> device_;
    Engine engine_{PrefsStore::InMemory()};
};

TEST_F(AnalyticsAdapters, EachSdkStartsAfterAFifthOfASecondAndSendsOneOpenEvent) {
    RunFor(3.0f);

    const double gameInit = TimeOf({{"sdk", "game"}, {"type", "init"}});
    const double socialInit = TimeOf({{"sdk", "social"}, {"type", "init"}});
    const double activated = TimeOf({{"sdk", "social"}, {"type", "activate"}});
    EXPECT_NEAR(gameInit, 0.2, 2 * kFrame);
    EXPECT_NEAR(socialInit, 0.2, 2 * kFrame);
    // Activation follows one frame after the social start, and that adapter's open event is timed
    // from there: about 0.2 + 0.017 + 1 = 1.22 seconds. The game adapter's comes at 1.0, counted
    // from start-up and not from its own init.
    EXPECT_NEAR(activated, socialInit + kFrame, kFrame / 2) << "at the SDK's readiness";
    EXPECT_NEAR(TimeOf({{"sdk", "game"}, {"type", "design"}, {"name", "Game_Custom_Open"}}), 1.0,
                2 * kFrame)
        << "one second after start-up";
    EXPECT_NEAR(TimeOf({{"sdk", "social"}, {"type", "app"}, {"name", "Game_Custom_Open"}}),
                activated + 1.0, kFrame / 2)
        << "one second after the SDK was ready";
    // TimeOf does not advance seen_, so this counts everything: two inits, one activation and two
    // open events.
    EXPECT_EQ(Sent().size(), 5u) << "nothing else at start-up";
}

TEST_F(AnalyticsAdapters, ProgressionEventsNameTheLevelAndMapTheStateToAStatus) {
    RunFor(2.0f);
    Sent();

    facade().LevelStart(Custom_Ostra::ProgressionState::Start, "12");
    facade().LevelClear(Custom_Ostra::ProgressionState::Complete, "12");
    facade().GameOver(Custom_Ostra::ProgressionState::Fail, "13");
    facade().SendProgressionEvent(Custom_Ostra::ProgressionState::Other, "14");
    // This state goes straight to the game adapter and matches no status, so nothing is sent and
    // the expected list has no entry for level 15. Other, in contrast, is sent as "undefined".
    Custom_Gameanalytics::instance()->SendProgressionEvent(
        static_cast<Custom_Ostra::ProgressionState>(9), "15");
    facade().SendCustomEvent("Continue_Cancel");

    const auto app = [](const char* name) {
        return json{{"sdk", "social"}, {"type", "app"}, {"name", name}};
    };
    const auto progression = [](const char* status, const char* name) {
        return json{{"sdk", "game"}, {"type", "progression"}, {"name", name}, {"status", status}};
    };
    // The order is part of the check: for each facade call the social record comes before the game
    // one.
    EXPECT_EQ(Sent(), (std::vector<json>{
                          app("12_Start"),
                          progression("start", "12"),
                          app("12_Complete"),
                          progression("complete", "12"),
                          app("13_Fail"),
                          progression("fail", "13"),
                          app("14_Other"),
                          progression("undefined", "14"),
                          app("Continue_Cancel"),
                          {{"sdk", "game"}, {"type", "design"}, {"name", "Continue_Cancel"}}}));
}

TEST_F(AnalyticsAdapters, ComingBackWithTheSdkReadyReportsAnActivationAndNoEvent) {
    RunFor(2.0f);
    Sent();

    engine_.ApplicationPause(true);
    engine_.ApplicationPause(false);
    // Longer than the one-second delay of the open event, so a second one set off by the return
    // would show up here.
    RunFor(1.5f);

    EXPECT_EQ(Sent(), (std::vector<json>{{{"sdk", "social"}, {"type", "activate"}}}));
}
} // namespace
