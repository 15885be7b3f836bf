/*
 * Drives the desktop's rewarded ads through loading, showing, finishing and early closing, using
 * engine steps in place of real waiting. Notices from the ads gather in one list, and each test
 * compares the kinds and their order. An ad has to be loaded by running the engine for about a
 * second before it can be shown.
 */
#include "platform/sdk/DesktopAds.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/UIRoot.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
using Kind = AdNotice::Kind;

// One ad requested from the stand-in with fill on; what it reports is written down.
class DesktopAdsTest : public ::testing::Test {
protected:
    DesktopAdsTest() {
        engine_.scene().CreateObject("UIRoot").AddComponent<UIRoot>();
        ad_ = Request();
    }

    // Notices of all requests go to the same list, so the order between two ads can be checked but
    // not which ad sent which.
    int Request() {
        return ads().LoadRewarded({},
                                  [this](const AdNotice& notice) { seen_.push_back(notice.kind); });
    }
    DesktopAds& ads() { return device_.ads(); }
    void RunFor(float seconds) {
        // Sums of 0.1f are not exact, so the small margin keeps rounding from adding a step: 0.8
        // seconds is 8 steps and 1.1 is 11.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) {
            engine_.Step(0.1f);
        }
    }
    // Empties the list as it returns it, so each check sees only what came after the previous one.
    std::vector<Kind> Take() { return std::exchange(seen_, {}); }

    Engine engine_{PrefsStore::InMemory()};
    // Built from engine_, so it must be declared after it.
    DesktopDevice device_{engine_, {}};
    int ad_ = 0;
    std::vector<Kind> seen_;
};

TEST_F(DesktopAdsTest, ARequestFillsAfterAboutASecondAndFailsWhenOffline) {
    RunFor(0.8f);
    EXPECT_FALSE(ads().IsLoaded(ad_));
    RunFor(0.3f);
    EXPECT_TRUE(ads().IsLoaded(ad_));

    // The first ad has already filled, so going offline affects only the request made next.
    device_.reachability().Set(false);
    int offline = Request();
    RunFor(1.1f);

    EXPECT_FALSE(ads().IsLoaded(offline));
    EXPECT_EQ(Take(), (std::vector<Kind>{Kind::Loaded, Kind::FailedToLoad}));
}

TEST_F(DesktopAdsTest, TheCardHoldsTheGameStillAndRewardsWhenItsCountdownRunsOut) {
    RunFor(1.1f);
    Take();
    const double before = engine_.clock().time();

    ads().Show(ad_);
    EXPECT_TRUE(engine_.suspended());
    // Steps still run the card's countdown while the game is suspended. It has not ended after 4.8
    // seconds but has after 5.1, and the reward comes before the closing notice.
    RunFor(4.8f);
    EXPECT_EQ(Take(), (std::vector<Kind>{Kind::Opening}));
    RunFor(0.3f);

    EXPECT_EQ(Take(), (std::vector<Kind>{Kind::EarnedReward, Kind::Closed}));
    EXPECT_FALSE(engine_.suspended());
    EXPECT_DOUBLE_EQ(engine_.clock().time(), before) << "game time ran under the card";
    EXPECT_EQ(engine_.scene().Find("VideoCard"), nullptr);
}

TEST_F(DesktopAdsTest, AnAdIsShownOnceAndNeverTwiceAtATime) {
    int second = Request();
    RunFor(1.1f);
    Take();

    ads().Show(ad_);
    // Both refusals come at once, with no step in between: this ad is loaded but another is up,
    // and the next call repeats the ad being shown.
    ads().Show(second);
    ads().Show(ad_);
    EXPECT_EQ(Take(), (std::vector<Kind>{Kind::Opening, Kind::FailedToShow, Kind::FailedToShow}));
    RunFor(5.1f);
    Take();
    ads().Show(ad_);

    EXPECT_EQ(Take(), (std::vector<Kind>{Kind::FailedToShow})) << "a spent ad rewarded again";
}

TEST_F(DesktopAdsTest, GoingToTheBackgroundClosesTheCardWithoutAReward) {
    RunFor(1.1f);
    ads().Show(ad_);
    Take();

    // No engine step follows, so the card must close and the suspension end within this call.
    engine_.ApplicationPause(true);

    EXPECT_EQ(Take(), (std::vector<Kind>{Kind::Closed}));
    EXPECT_FALSE(engine_.suspended());
}

TEST_F(DesktopAdsTest, AFingerLiftedOnSkipClosesTheCardAndReachesNothingElse) {
    RunFor(1.1f);
    ads().Show(ad_);
    Take();
    GameObject* skip = engine_.scene().Find("SkipBtn");
    ASSERT_NE(skip, nullptr);
    // Canvas (0, -220) on the 1080x1920 default screen, in pixels from the bottom-left.
    const glm::vec2 pixel{540.0f, 960.0f - 220.0f * 1.5f};

    engine_.input().Down(0, pixel);
    // Gives the press a frame of its own before the finger lifts.
    engine_.Step(0.1f);
    engine_.input().Up(0);
    engine_.Step(0.1f);

    EXPECT_EQ(Take(), (std::vector<Kind>{Kind::Closed}));
    // The game is running again in this step, where a leftover touch would show up.
    engine_.Step(0.1f);
    EXPECT_EQ(engine_.input().touchCount(), 0) << "the closing touch reached the game";
}

TEST_F(DesktopAdsTest, EscapeSkipsTheCardAndEnterDoesNot) {
    RunFor(1.1f);
    ads().Show(ad_);
    Take();

    engine_.keys().Down(Key::Enter);
    engine_.keys().Up(Key::Enter);
    // Enter went down and up before this one step, and the card must ignore it and stay open.
    engine_.Step(0.1f);
    EXPECT_EQ(Take(), (std::vector<Kind>{}));
    engine_.keys().Down(Key::Escape);
    engine_.Step(0.1f);

    EXPECT_EQ(Take(), (std::vector<Kind>{Kind::Closed}));
    EXPECT_EQ(engine_.scene().Find("VideoCard"), nullptr);
}
} // namespace
