/*
 * Runs the rewarded-ad cycle: start the network, request an ad, show it, report the result to the
 * facade and request the next. InitializeAdNetworks has to run before the first request, as it
 * supplies the identifiers and opens the gate in RequestRewardedAd. The network's notices return
 * through one callback into Handle, which passes each to its own handler. isRewardEarned carries
 * the outcome from the reward notice to the close notice.
 */
#include "services/Custom_AdManager.h"

#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/log/Debug.h"
#include "platform/sdk/DeviceServices.h"
#include "services/Custom_Ostra.h"

Custom_AdManager* Custom_AdManager::cached_ = nullptr;

namespace {
// The network's notices as the log shows them.
constexpr const char* kOpening = "Handle Rewarded Ad Opening event received      "
                                 "--------------------------------     ============ ";
constexpr const char* kRewarded =
    "Handle Rewarded Ad Rewarded event received for ========================================= ";
constexpr const char* kClosed = "Handle Rewarded Ad Closed event received       "
                                "++++++++++++++++++++++++++++++++++++++     ============ ";

AdsSdk& Ads() {
    return Engine::Current().services().ads();
}
} // namespace

Custom_AdManager* Custom_AdManager::instance() {
    if (cached_ == nullptr || cached_->isDestroyed()) {
        cached_ = Engine::Current().scene().FindAnyObjectOfType<Custom_AdManager>();
    }
    return cached_;
}

// Registers the methods under the names that the Invoke calls below use; renaming one means
// changing both places.
Custom_AdManager::Custom_AdManager() {
    Define("RequestRewardedAd", &Custom_AdManager::RequestRewardedAd);
    Define("ShowMediationTestSuite", &Custom_AdManager::ShowMediationTestSuite);
}

void Custom_AdManager::OnDestroy() {
    if (cached_ == this) {
        cached_ = nullptr;
    }
}

void Custom_AdManager::InitializeAdNetworks() {
    Custom_Ostra* facade = Custom_Ostra::instance();
    // Without a facade, the identifiers already held by this component are used.
    if (facade != nullptr) {
        adNetworkIDs = facade->androidAdId;
    }
    Ads().Initialize(adNetworkIDs.AppID);
    Ads().SetPartnerConsent(isGDPRtrue, isGDPRtrue ? 1 : 2);
    initialized_ = true;
    if (facade != nullptr && facade->isMediationShow) {
        Invoke("ShowMediationTestSuite", 4.0f);
    }
}

// The flag is set first because InitializeAdNetworks passes it on as the partners' consent.
void Custom_AdManager::GDPRGiven(bool _isTrue) {
    isGDPRtrue = _isTrue;
    InitializeAdNetworks();
}

// Before the network is started there are no identifiers to ask with, so nothing is sent.
void Custom_AdManager::RequestRewardedAd() {
    if (!initialized_) {
        Debug::Log("RequestRewardedAd skipped: the ads network is not started");
        return;
    }
    AdRequest request{adNetworkIDs.RewardedVideoID, testDeviceId, {}};
    // Consent is read at each request, so a changed answer affects the next ad requested, not one
    // already loaded.
    if (!isGDPRtrue) {
        request.extras.emplace_back("npa", "1");
    }
    // The new number replaces the previous one, so availability and showing concern the latest
    // request only.
    rewardedAd =
        Ads().LoadRewarded(request, Engine::Current().services().callbacks().Bind<AdNotice>(
                                        *this, [this](AdNotice notice) { Handle(notice); }));
}

bool Custom_AdManager::isRewardedVideoAvailable() {
    // Having a number only means that an ad was requested; the network must also say that it has
    // loaded. The has_value test comes first, as reading an empty optional is undefined.
    return rewardedAd.has_value() && Ads().IsLoaded(*rewardedAd);
}

void Custom_AdManager::ShowRewardedVideoAd() {
    // With no loaded ad the call does nothing and the facade gets no result, so a caller waiting
    // for one should check availability first.
    if (isRewardedVideoAvailable()) {
        Ads().Show(*rewardedAd);
    }
}

void Custom_AdManager::RewardedVideoSuccess() {
    // Only the result is passed; the facade adds the purpose it remembered when the ad was asked
    // for.
    if (Custom_Ostra* facade = Custom_Ostra::instance()) {
        facade->RewardedVideoComplete(Custom_Ostra::RewardedVideoAdResult::Success);
    }
}

void Custom_AdManager::RewardedVideoFail() {
    if (Custom_Ostra* facade = Custom_Ostra::instance()) {
        facade->RewardedVideoComplete(Custom_Ostra::RewardedVideoAdResult::Fail);
    }
}

void Custom_AdManager::ShowMediationTestSuite() {
    Ads().OpenTestSuite(adNetworkIDs.AppID,
                        Engine::Current().services().callbacks().Bind<>(
                            *this, [this] { HandleMediationTestSuiteDismissed(); }));
}

void Custom_AdManager::Handle(const AdNotice& notice) {
    switch (notice.kind) {
    case AdNotice::Kind::Loaded:
        HandleRewardedAdLoaded();
        break;
    case AdNotice::Kind::FailedToLoad:
        HandleRewardedAdFailedToLoad(notice.message);
        break;
    case AdNotice::Kind::Opening:
        HandleRewardedAdOpening();
        break;
    case AdNotice::Kind::FailedToShow:
        HandleRewardedAdFailedToShow(notice.message);
        break;
    case AdNotice::Kind::EarnedReward:
        HandleUserEarnedReward();
        break;
    case AdNotice::Kind::Closed:
        HandleRewardedAdClosed();
        break;
    }
}

void Custom_AdManager::HandleRewardedAdLoaded() {
    Debug::Log("HandleRewardedAdLoaded event received");
}

void Custom_AdManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    Debug::Log("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void Custom_AdManager::HandleRewardedAdOpening() {
    Debug::Log(kOpening);
    // Cleared at every opening, or a reward from the previous showing would keep
    // HandleRewardedAdClosed from reporting a failure for this one.
    isRewardEarned = false;
    AudioListener::SetVolume(0.0f);
}

void Custom_AdManager::HandleRewardedAdFailedToShow(const std::string& message) {
    Debug::Log("HandleRewardedAdFailedToShow event received with message: " + message);
}

void Custom_AdManager::HandleUserEarnedReward() {
    Debug::Log(kRewarded);
    // Must be set before the close notice is handled, as that handler takes an unset flag for a
    // failure.
    isRewardEarned = true;
    AudioListener::SetVolume(1.0f);
    Invoke("RequestRewardedAd", 1.0f);
    RewardedVideoSuccess();
}

void Custom_AdManager::HandleRewardedAdClosed() {
    Debug::Log(kClosed);
    // Sound is restored here as well, since a video closed early brings no reward notice to do it.
    AudioListener::SetVolume(1.0f);
    Invoke("RequestRewardedAd", 1.0f);
    // Opening, reward, close reports Success once, from the reward handler; opening, close reports
    // Fail once, from here. This relies on the reward notice coming before the close.
    if (!isRewardEarned) {
        RewardedVideoFail();
    }
}

void Custom_AdManager::HandleMediationTestSuiteDismissed() {
    Debug::Log("HandleMediationTestSuiteDismissed event received");
}
