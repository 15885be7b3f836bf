#include "services/Custom_Ostra.h"

#include "platform/engine/Engine.h"

Event<bool> Custom_Ostra::isShowGDPRButton;
Event<Custom_Ostra::RewardedVideoAdResult, Custom_Ostra::RewardedVideoAdPurpose>
    Custom_Ostra::RewardedVideoAdComplete;
Event<float> Custom_Ostra::FPSCheckComplete;
Custom_Ostra* Custom_Ostra::cached_ = nullptr;

Custom_Ostra* Custom_Ostra::instance() {
    if (cached_ == nullptr || cached_->isDestroyed()) {
        cached_ = Engine::Current().scene().FindObjectOfType<Custom_Ostra>();
    }
    return cached_;
}

void Custom_Ostra::OnDestroy() {
    if (cached_ == this) {
        cached_ = nullptr;
    }
}

// The outside services are not wired yet (issues 11 and 14): until then nothing is sent, no
// video is ever available, and haptics and the consent menu do nothing.
void Custom_Ostra::LevelStart(ProgressionState, const std::string&) {}
void Custom_Ostra::LevelClear(ProgressionState, const std::string&) {}
void Custom_Ostra::GameOver(ProgressionState, const std::string&) {}
void Custom_Ostra::SendCustomEvent(const std::string&) {}
bool Custom_Ostra::isRewardedVideoAvailable() {
    return false;
}
void Custom_Ostra::ShowRewardedVideoAd(RewardedVideoAdPurpose) {}
void Custom_Ostra::TriggerHaptic(TriggerType) {}
void Custom_Ostra::ShowGDPRMenu() {}
