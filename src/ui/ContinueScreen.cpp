/*
 * Counts down an offer to continue and turns its outcome into one of two calls on the game's flow.
 * Update drains the bar and declines through cancelButton when it is empty, just as a tap on
 * cancel does. A successful video reaches ShowAdSuccessful through the subscription and resumes
 * the run instead. Both outcomes hide the screen before they call the flow.
 */
#include "ui/ContinueScreen.h"

#include "core/Game_Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/time/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "ui/LevelProgress.h"

ContinueScreen* ContinueScreen::instance = nullptr;

ContinueScreen::ContinueScreen() {
    InstanceSlot::Claim(instance, *this);
    Define("ShowAdBtn", &ContinueScreen::ShowAdBtn);
    Define("cancelButton", &ContinueScreen::cancelButton);
}

void ContinueScreen::OnEnable() {
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        adComplete_ = services->RewardedVideoAdComplete().Subscribe(
            [this](Custom_Ostra::RewardedVideoAdResult result,
                   Custom_Ostra::RewardedVideoAdPurpose purpose) {
                ShowAdSuccessful(result, purpose);
            });
    }
}

void ContinueScreen::Update() {
    // A quarter of the bar goes each second, so a full one lasts 4 seconds: after 1 second 0.75 is
    // left.
    barValue -= 0.25f * Time::deltaTime();
    barSprite->SetFillAmount(barValue);
    if (barValue <= 0.0f) {
        cancelButton();
    }
}

void ContinueScreen::OnDisable() {
    adComplete_.Reset();
}

ContinueScreen::~ContinueScreen() {
    InstanceSlot::Release(instance, *this);
}

void ContinueScreen::EnableScreen(bool isEnable) {
    // Refilled on hiding as well as on showing, so every offer starts with a full bar.
    barValue = 1.0f;
    if (isEnable) {
        LevelCompletedLabel->SetText(LevelProgress::CompletedText());
    }
    gameObject().SetActive(isEnable);
}

// Only asks for the video; the screen stays up and subscribed until a result arrives or the bar
// runs out.
void ContinueScreen::ShowAdBtn() {
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        services->SendCustomEvent("Continue_ShowAdButton");
        services->ShowRewardedVideoAd(Custom_Ostra::RewardedVideoAdPurpose::CountinueGame);
    }
}

void ContinueScreen::cancelButton() {
    EnableScreen(false);
    if (Game_Manager* flow = Game_Manager::instance) {
        flow->GameOver();
    }
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        services->SendCustomEvent("Continue_Cancel");
    }
}

void ContinueScreen::ShowAdSuccessful(Custom_Ostra::RewardedVideoAdResult result,
                                      Custom_Ostra::RewardedVideoAdPurpose purpose) {
    // A failed video, or one shown for another purpose, leaves the offer as it was.
    if (result != Custom_Ostra::RewardedVideoAdResult::Success ||
        purpose != Custom_Ostra::RewardedVideoAdPurpose::CountinueGame) {
        return;
    }
    EnableScreen(false);
    if (Game_Manager* flow = Game_Manager::instance) {
        flow->ContinueGame();
    }
}
