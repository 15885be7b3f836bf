#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"
#include "services/Custom_Ostra.h"

class UILabel;
class UISprite;

// Offers a continue for a rewarded video after a loss, for as long as its bar takes to
// drain; a drained bar is a decline.
class ContinueScreen : public Cloneable<ContinueScreen> {
public:
    static ContinueScreen* instance;

    // Claims `instance` when empty: the screen is built hidden and has no start-up before it
    // is first shown. A copy never claims it.
    ContinueScreen();
    ContinueScreen(const ContinueScreen& other) = default;
    ~ContinueScreen() override;

    UILabel* LevelCompletedLabel = nullptr;
    UISprite* barSprite = nullptr;
    // Remaining fraction of the countdown.
    float barValue = 1.0f;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void EnableScreen(bool isEnable);
    void ShowAdBtn();
    void cancelButton();
    void ShowAdSuccessful(Custom_Ostra::RewardedVideoAdResult result,
                          Custom_Ostra::RewardedVideoAdPurpose purpose);

private:
    // Held only while the screen is up, so a video that ends after a decline changes nothing.
    Subscription adComplete_;
};
