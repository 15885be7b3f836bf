#pragma once

#include "platform/event/Event.h"
#include "platform/scene/Component.h"

#include <string>

// The one entry point from game code to the publisher services.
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

    static Event<bool> isShowGDPRButton;
    static Event<RewardedVideoAdResult, RewardedVideoAdPurpose> RewardedVideoAdComplete;
    static Event<float> FPSCheckComplete;

    // The cached live facade, looked up in the scene when none is cached; null if absent.
    static Custom_Ostra* instance();

    void OnDestroy() override;

    void LevelStart(ProgressionState progression, const std::string& _eventName);
    void LevelClear(ProgressionState progression, const std::string& _eventName);
    void GameOver(ProgressionState progression, const std::string& _eventName);
    void SendCustomEvent(const std::string& _eventName);
    bool isRewardedVideoAvailable();
    void ShowRewardedVideoAd(RewardedVideoAdPurpose _rewardVideoPurpose);
    void TriggerHaptic(TriggerType _type);
    void ShowGDPRMenu();

private:
    static Custom_Ostra* cached_;
};
