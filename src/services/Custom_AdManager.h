#pragma once

#include "platform/scene/Component.h"
#include "platform/sdk/AdsSdk.h"
#include "services/AdNetworkIDs.h"

#include <optional>
#include <string>

// Keeps one rewarded video loaded at the ads network, shows it when asked, mutes the game
// while it plays and reports to the facade whether the reward was earned. After every
// showing it loads the next one by itself.
class Custom_AdManager : public Cloneable<Custom_AdManager> {
public:
    // The first one in the scene, hidden or not; null if there is none.
    static Custom_AdManager* instance();

    Custom_AdManager();

    AdNetworkIDs adNetworkIDs;
    // The ad of the latest request, by the ads network's number for it.
    std::optional<int> rewardedAd;
    bool isGDPRtrue = false;
    bool isRewardEarned = false;
    // A publisher setting; registered with every request, never shown.
    std::string testDeviceId;

    void OnDestroy() override;

    void InitializeAdNetworks();
    void GDPRGiven(bool _isTrue);
    void RequestRewardedAd();
    bool isRewardedVideoAvailable();
    void ShowRewardedVideoAd();
    void RewardedVideoSuccess();
    void RewardedVideoFail();
    void ShowMediationTestSuite();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void HandleMediationTestSuiteDismissed();

private:
    static Custom_AdManager* cached_;

    void Handle(const AdNotice& notice);

    bool initialized_ = false;
};
