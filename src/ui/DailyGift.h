#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"
#include "services/Custom_Ostra.h"

// Offers a gift of diamonds once per day of the month: collected, or doubled by a video.
class DailyGift : public Cloneable<DailyGift> {
public:
    static DailyGift* instance;

    // Claims `instance` when empty: the screen is built hidden and has no start-up before it
    // is first shown. A copy never claims it.
    DailyGift();
    DailyGift(const DailyGift& other) = default;
    ~DailyGift() override;

    // Listens to the video results only while the gift is shown.
    void OnEnable() override;
    void OnDisable() override;

    // A stored date that does not parse offers nothing and stores nothing.
    void CheckForDailyGift();
    void EnableGift(bool isEnable);
    void CollectBtn();
    void DoubleBtn();
    void VideoAdSuccess(Custom_Ostra::RewardedVideoAdResult result,
                        Custom_Ostra::RewardedVideoAdPurpose purpose);

private:
    void TakeGift(int diamonds);

    Subscription videoComplete_;
};
