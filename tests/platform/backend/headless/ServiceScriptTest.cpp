/*
 * Routes scripted cues into a desktop device's ads, reachability and remote values, and checks
 * what the listeners and getters then see. The ad cues and the remote completion are observed
 * after a Tick of their service. The fixture requests two ads up front and records each notice
 * with the index of its ad, so a test can compare the whole sequence.
 */
#include "platform/backend/headless/ServiceScript.h"

#include "platform/engine/Engine.h"
#include "platform/event/Subscription.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/storage/PrefsStore.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
DesktopDeviceOptions WithoutFill() {
    DesktopDeviceOptions options;
    options.adsFill = false;
    return options;
}

using Kind = ServiceScript::Kind;
using Notice = AdNotice::Kind;

class ServiceScriptTest : public ::testing::Test {
protected:
    // Two ads requested, with fill off, so only cues decide them.
    ServiceScriptTest() {
        for (int i = 0; i < 2; ++i) {
            // i is captured by value, so each callback keeps the index of its own ad.
            ads_[i] = device_.ads().LoadRewarded({}, [this, i](const AdNotice& notice) {
                seen_.push_back({i, notice.kind, notice.message});
            });
        }
    }

    struct Seen {
        int ad;
        Notice kind;
        std::string message;
        bool operator==(const Seen&) const = default;
    };

    // Declaration order matters: the device is built from the engine, and the script from the
    // device's services.
    Engine engine_{nullptr};
    DesktopDevice device_{engine_, WithoutFill()};
    ServiceScript script_{device_.ads(), device_.reachability(), device_.remote()};
    int ads_[2] = {0, 0};
    std::vector<Seen> seen_;
};

TEST_F(ServiceScriptTest, LoadCuesGoToTheOldestRequestsAndShowCuesWaitForAShow) {
    // The reward cue comes before any ad has loaded and is held until the Show below. The two load
    // cues go by request order: the failure to ad 0, the ready to ad 1.
    script_.Route({Kind::AdReward, "", "", false});
    script_.Route({Kind::AdFailLoad, "", "No fill", false});
    script_.Route({Kind::AdReady, "", "", false});
    device_.ads().Tick(0.0f);
    device_.ads().Show(ads_[1]);

    EXPECT_EQ(seen_, (std::vector<Seen>{{0, Notice::FailedToLoad, "No fill"},
                                        {1, Notice::Loaded, ""},
                                        {1, Notice::Opening, ""},
                                        {1, Notice::EarnedReward, ""},
                                        {1, Notice::Closed, ""}}));
}

TEST_F(ServiceScriptTest, NetworkAndRemoteCuesTakeEffectInOrder) {
    int completions = 0;
    Subscription completed =
        device_.remote().Completed().Subscribe([&](bool, bool, int) { ++completions; });

    script_.Route({Kind::Network, "", "", false});
    script_.Route({Kind::Remote, "IsAds", "false", false});
    script_.Route({Kind::Remote, "Greeting", "hello there", false});
    device_.remote().Tick(0.0f);

    EXPECT_FALSE(device_.reachability().IsReachable());
    // The cue's text "false" reads back as a bool, while other text stays a string.
    EXPECT_EQ(device_.remote().Value("IsAds"), false);
    EXPECT_EQ(device_.remote().Value("Greeting"), "hello there");
    // Two remote cues followed by one Tick make one completion.
    EXPECT_EQ(completions, 1);
}
} // namespace
