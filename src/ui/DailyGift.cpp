/*
 * Decides whether a gift is due and pays it out. CheckForDailyGift compares today with the stored
 * date and shows the screen; the gift is then taken either directly for 25 diamonds or, after a
 * successful video, for 50. Both ways go through TakeGift, the one place here that stores the
 * date, so merely showing the gift does not use it up.
 */
#include "ui/DailyGift.h"

#include "fx/Particle_Handler.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/sdk/LocalTime.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/DiamondBalance.h"
#include "ui/GameHUD.h"

DailyGift* DailyGift::instance = nullptr;

DailyGift::DailyGift() {
    InstanceSlot::Claim(instance, *this);
    Define("CollectBtn", &DailyGift::CollectBtn);
    Define("DoubleBtn", &DailyGift::DoubleBtn);
}

DailyGift::~DailyGift() {
    InstanceSlot::Release(instance, *this);
}

void DailyGift::OnEnable() {
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        videoComplete_ = services->RewardedVideoAdComplete().Subscribe(
            [this](Custom_Ostra::RewardedVideoAdResult result,
                   Custom_Ostra::RewardedVideoAdPurpose purpose) {
                VideoAdSuccess(result, purpose);
            });
    }
}

void DailyGift::OnDisable() {
    videoComplete_.Reset();
}

// Only the day of the month counts: the 5th of March and the 5th of April are the same day.
void DailyGift::CheckForDailyGift() {
    const DateTime now = LocalTime::Now();
    const std::string stored = PlayerPrefs::GetString("LastSavedDateTime", now.ToString());
    const std::optional<DateTime> last = DateTime::Parse(stored);
    if (!last) {
        Debug::Log("LastSavedDateTime is no date: " + stored);
        return;
    }
    // Tested for any difference, not for a later day, because the number falls at a month's end:
    // from the 31st to the 1st gives -30, which still offers the gift.
    if (now.day - last->day != 0) {
        EnableGift(true);
    }
}

void DailyGift::EnableGift(bool isEnable) {
    gameObject().SetActive(isEnable);
}

void DailyGift::CollectBtn() {
    TakeGift(25);
}

// Grants nothing by itself; the diamonds come with the result in VideoAdSuccess. If the video
// fails, the gift stays on screen and can still be collected for 25.
void DailyGift::DoubleBtn() {
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        services->ShowRewardedVideoAd(Custom_Ostra::RewardedVideoAdPurpose::Gift);
    }
}

void DailyGift::VideoAdSuccess(Custom_Ostra::RewardedVideoAdResult result,
                               Custom_Ostra::RewardedVideoAdPurpose purpose) {
    if (result == Custom_Ostra::RewardedVideoAdResult::Success &&
        purpose == Custom_Ostra::RewardedVideoAdPurpose::Gift) {
        // The doubled gift in full, paid in place of the 25 and not on top of them.
        TakeGift(50);
    }
}

// The date is stored first, so a gift is never taken twice on one day.
void DailyGift::TakeGift(int diamonds) {
    PlayerPrefs::SetString("LastSavedDateTime", LocalTime::Now().ToString());
    DiamondBalance::Add(diamonds);
    // The label is not handed the amount, so the balance has to be changed before this call.
    GameHUD::instance->UpdateDiamondLabel();
    Particle_Handler::instance->PlayDiamondGiftParticle();
    EnableGift(false);
}
