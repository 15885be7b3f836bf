#pragma once

#include "platform/event/Event.h"
#include "platform/event/EventSink.h"
#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"
#include "services/AdNetworkIDs.h"

#include <string>

class GameObject;

// The one entry point from game code to the publisher services. It adds the services to
// its own object at creation, runs the consent check, and sends nothing to analytics and
// starts no ads before a consent decision.
class Custom_Ostra : public Cloneable<Custom_Ostra> {
public:
    enum class ProgressionState : int { Start = 0, Fail = 1, Complete = 2, Other = 3 };
    enum class TriggerType : int { Light = 0, Medium = 1, Heavy = 2 };
    enum class RewardedVideoAdResult : int { Success = 0, Fail = 1 };
    enum class RewardedVideoAdPurpose : int {
        Theme = 0,
        CountinueGame = 1,
        Character = 2,
        Coins = 3,
        Gift = 4
    };

    // The cached live facade, looked up in the scene when none is cached; null if absent.
    static Custom_Ostra* instance();

    Custom_Ostra();

    // Raised a second after a consent decision: whether the privacy control is shown.
    EventSink<bool> isShowGDPRButton() { return isShowGDPRButton_.sink(); }
    // Raised when a rewarded video ends, with what it was shown for.
    EventSink<RewardedVideoAdResult, RewardedVideoAdPurpose> RewardedVideoAdComplete() {
        return RewardedVideoAdComplete_.sink();
    }
    // Raised with the mean frame rate once the check is done.
    EventSink<float> FPSCheckComplete() { return FPSCheckComplete_.sink(); }

    bool isGDPRtrue = false;
    bool isGDPRCountry = false;
    bool isRemoteAds = true;
    int RateFrequency = 4;
    int levelClearCount = 0;
    RewardedVideoAdPurpose rewardVideoPurpose = RewardedVideoAdPurpose::Theme;

    // Set up by the scene before the facade's object is switched on.
    GameObject* GDPRTemplate = nullptr;
    GameObject* AndroidRateBoxTemplate = nullptr;
    // The game-analytics SDK's own object, if the scene has one: gone with a refusal.
    GameObject* GameAnalyticsParentObj = nullptr;
    AdNetworkIDs androidAdId;
    bool isMediationShow = false;
    bool isCheckFPSAtStart = true;
    float FPSCheckDelay = 1.0f;
    float FPSCheckTime = 2.0f;
    std::string PrivacyPolicyURL;

    void Awake() override;
    void OnDestroy() override;

    void LevelStart(ProgressionState progression, const std::string& _eventName);
    void LevelClear(ProgressionState progression, const std::string& _eventName);
    void GameOver(ProgressionState progression, const std::string& _eventName);
    void SendProgressionEvent(ProgressionState progression, const std::string& _eventName);
    void SendCustomEvent(const std::string& _eventName);
    bool isRewardedVideoAvailable();
    void ShowRewardedVideoAd(RewardedVideoAdPurpose _rewardVideoPurpose);
    void RequestRewardedVideo();
    void RewardedVideoComplete(RewardedVideoAdResult _rewardedVideoResult);
    void TriggerHaptic(TriggerType _type);
    void StartCheckingFPS(float _delayInStart, float _timeForFPSCheck);
    void FPSCheckCompleted(float _fps);
    void ShowAppRater(int _count);
    std::string GetRateLink();
    std::string GetRateHttpLink();
    void GDPRGiven(bool _isGDPRtrue);
    void FireGDPREvent();
    void ShowGDPRMenu();
    void RemoteSettings_Completed(bool, bool, int);

private:
    static Custom_Ostra* cached_;

    void AddServices();
    void SetAnalytics(bool consent);
    void CreateConsentDialog();
    bool IsOnline();

    Event<bool> isShowGDPRButton_;
    Event<RewardedVideoAdResult, RewardedVideoAdPurpose> RewardedVideoAdComplete_;
    Event<float> FPSCheckComplete_;
    Subscription remoteSettings_;
};
