/*
 * Drives the Custom_Ostra facade through an engine stepped by hand and watches what leaves it:
 * motor pulses, frame-rate reports and trace lines. Analytics and prompts are judged by counting
 * trace lines that hold a quoted event name. Time passes only through Step, so a test decides
 * exactly what happens within one frame and what needs later ones. Consent is switched through
 * GDPRGiven, which creates and removes the analytics adapters.
 */
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"
#include "services/CustomHaptic.h"
#include "services/Custom_FacebookAnalytics.h"
#include "services/Custom_Gameanalytics.h"
#include "services/Custom_Ostra.h"
#include "services/FPSChecker.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {
// The facade on its own, with the desktop device; vibrations and frame-rate reports are
// written down.
class FacadeTest : public ::testing::Test {
protected:
    // The trace is redirected first, so whatever the facade records while it is being set up is
    // captured too.
    FacadeTest() {
        engine_.trace().SetOutput(&trace_);
        DesktopDeviceOptions options;
        options.motor = [this](int ms) { vibrations_.push_back(ms); };
        device_ = std::make_unique<DesktopDevice>(engine_, options);
        engine_.scene().CreateObject("Custom_Ostra").AddComponent<Custom_Ostra>();
        report_ =
            facade().FPSCheckComplete().Subscribe([this](float fps) { reports_.push_back(fps); });
    }

    Custom_Ostra& facade() { return *Custom_Ostra::instance(); }

    // The trace lines that hold the text.
    int Lines(const std::string& text) const {
        std::istringstream lines(trace_.str());
        int count = 0;
        for (std::string line; std::getline(lines, line);) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // Frames of a twentieth of a second: 0.1 gives two of them, 2.0 about forty.
    void RunFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            engine_.Step(0.05f);
        }
    }

    // This and the two lists are written to by callbacks and the trace, so they are declared
    // before the engine and outlive it.
    std::ostringstream trace_;
    std::vector<int> vibrations_;
    std::vector<float> reports_;
    // Outlives the engine, as a session's does.
    std::unique_ptr<DesktopDevice> device_;
    Engine engine_{PrefsStore::InMemory()};
    // Declared last and so released first, while the facade it listens to still exists.
    Subscription report_;
};

// With nothing stored under Haptic, vibration is on. The first Heavy call falls while the setting
// is 0 and leaves no pulse, and a strength outside the enumeration gives none either; hence three
// pulses from five calls.
TEST_F(FacadeTest, HapticsVibrateByStrengthUnlessSwitchedOffAtTheMomentOfTheCall) {
    facade().TriggerHaptic(Custom_Ostra::TriggerType::Light);
    facade().TriggerHaptic(Custom_Ostra::TriggerType::Medium);
    PlayerPrefs::SetInt("Haptic", 0);
    facade().TriggerHaptic(Custom_Ostra::TriggerType::Heavy);
    PlayerPrefs::SetInt("Haptic", 1);
    facade().TriggerHaptic(Custom_Ostra::TriggerType::Heavy);
    facade().TriggerHaptic(static_cast<Custom_Ostra::TriggerType>(7));

    EXPECT_EQ(vibrations_, (std::vector<int>{10, 35, 60}));
}

TEST_F(FacadeTest, TheFrameRateIsTheMeanOfTheSampledFramesAndFramesOfNoLengthAreLeftOut) {
    for (int i = 0; i < 60; ++i) {
        engine_.Step(1.0f / 60.0f);
    }
    // Frames of 30 and 90 per second alternate, so the mean of their rates is 60, whereas two
    // frames over 4/90 of a second would give 45. The empty frame between them has no finite rate.
    // The bound ends the loop if no report comes.
    for (int i = 0; i < 200 && reports_.empty(); ++i) {
        engine_.Step(1.0f / 30.0f);
        engine_.Step(0.0f);
        engine_.Step(1.0f / 90.0f);
    }

    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NEAR(reports_[0], 60.0f, 0.5f);
    EXPECT_FALSE(FPSChecker::instance()->enabled());
}

// The facade listens through the recording services that stand in front of the device's.
TEST_F(FacadeTest, DeliveredRemoteSettingsReachTheFacadeAtTheNextFrame) {
    device_->remote().Deliver("RateFrequency", "2");
    device_->remote().Deliver("IsAds", "false");
    // Read before the frame runs, to show that a delivery changes nothing until then.
    const int before = facade().RateFrequency;
    engine_.Step(0.05f);

    EXPECT_EQ(before, 4);
    EXPECT_EQ(facade().RateFrequency, 2);
    EXPECT_FALSE(facade().isRemoteAds);
    // Two settings delivered in the same frame make one update.
    EXPECT_EQ(Lines("Remote updated"), 1);
}

// With a frequency of 4, eight clears would open the prompt twice if it came at every multiple.
TEST_F(FacadeTest, TheRatingPromptCountsClearsWithoutConsentAndOpensOnlyAtTheFrequency) {
    facade().isGDPRtrue = false;
    for (int i = 0; i < 8; ++i) {
        facade().LevelClear(Custom_Ostra::ProgressionState::Complete, "3");
    }

    EXPECT_EQ(facade().levelClearCount, 8);
    EXPECT_EQ(Lines("\"ReviewPopupOpen\""), 1) << "the prompt opens on the fourth clear only";
}
TEST_F(FacadeTest, ARefusalAndAnAcceptanceInOneFrameLeaveFreshAdaptersAndOneOpenEventEach) {
    facade().GDPRGiven(true);
    // Long enough for the adapters to exist, but too short for their open events, which the count
    // of two below relies on.
    RunFor(0.1f);
    Custom_FacebookAnalytics* refusedSocial = Custom_FacebookAnalytics::instance();
    ASSERT_NE(refusedSocial, nullptr);

    facade().GDPRGiven(false);
    EXPECT_EQ(Custom_Gameanalytics::instance(), nullptr) << "a refused adapter is still found";
    facade().SendCustomEvent("ContinuePopUpOpen");
    // No frame runs between refusal and acceptance, so the new pair is made while the old one has
    // only just been dropped.
    facade().GDPRGiven(true);
    facade().SendCustomEvent("Continue_Cancel");
    RunFor(2.0f);

    EXPECT_NE(Custom_FacebookAnalytics::instance(), nullptr);
    EXPECT_NE(Custom_Gameanalytics::instance(), nullptr);
    EXPECT_EQ(Lines("\"Game_Custom_Open\""), 2)
        << "one open event per service, from the fresh pair";
    EXPECT_EQ(Lines("\"ContinuePopUpOpen\""), 0) << "sent while refused";
    EXPECT_EQ(Lines("\"Continue_Cancel\""), 2) << "the fresh pair takes events at once";
}

TEST_F(FacadeTest, ARefusalSendsNothingMoreAndTakesTheSdksObjectWithIt) {
    GameObject& sdkObject = engine_.scene().CreateObject("GameAnalytics");
    facade().GameAnalyticsParentObj = &sdkObject;
    facade().GDPRGiven(false);
    // The pointer is cleared within the call; the scene is searched for the object only after
    // frames have run.
    EXPECT_EQ(facade().GameAnalyticsParentObj, nullptr);
    facade().LevelStart(Custom_Ostra::ProgressionState::Start, "7");
    facade().SendCustomEvent("ContinuePopUpOpen");
    RunFor(2.0f);

    EXPECT_EQ(Lines("\"analytics\""), 0);
    EXPECT_EQ(engine_.scene().Find("GameAnalytics"), nullptr);
}

} // namespace
