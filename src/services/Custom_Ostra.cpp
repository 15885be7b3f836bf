/*
 * Stands between the game and the service components on its object: ads, analytics, rating,
 * haptics and the frame-rate check. Awake adds the services and runs the consent check; the answer
 * comes in through GDPRGiven, which switches analytics on or off, starts the ads and schedules the
 * first video request. Game events pass to the analytics adapters only while isGDPRtrue holds, and
 * a rewarded video's result goes out as an event together with the purpose it was shown for.
 * Services are looked up at the time of the call, and one that is absent turns the call into no
 * action or an empty answer.
 */
#include "services/Custom_Ostra.h"

#include "platform/engine/Engine.h"
#include "platform/log/Debug.h"
#include "platform/sdk/DeviceServices.h"
#include "services/AppRater.h"
#include "services/CustomHaptic.h"
#include "services/Custom_AdManager.h"
#include "services/Custom_FacebookAnalytics.h"
#include "services/Custom_Gameanalytics.h"
#include "services/FPSChecker.h"
#include "services/GDPR.h"

#include <sstream>

Custom_Ostra* Custom_Ostra::cached_ = nullptr;

namespace {
const char* NameOf(Custom_Ostra::ProgressionState state) {
    switch (state) {
    case Custom_Ostra::ProgressionState::Start:
        return "Start";
    case Custom_Ostra::ProgressionState::Fail:
        return "Fail";
    case Custom_Ostra::ProgressionState::Complete:
        return "Complete";
    case Custom_Ostra::ProgressionState::Other:
        return "Other";
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return "Other";
}

// A component already placed on the object is kept as it is, so calling this again adds no second
// one.
template <class T> void AddIfMissing(GameObject& object) {
    if (object.GetComponent<T>() == nullptr) {
        object.AddComponent<T>();
    }
}
} // namespace

Custom_Ostra* Custom_Ostra::instance() {
    // A destroyed object is looked up afresh instead of being returned. While the scene has none,
    // the search is repeated at each call, as a null result is not remembered.
    if (cached_ == nullptr || cached_->isDestroyed()) {
        cached_ = Engine::Current().scene().FindObjectOfType<Custom_Ostra>();
    }
    return cached_;
}

Custom_Ostra::Custom_Ostra() {
    // GDPRGiven schedules both methods by these strings, so a name changed here must change there
    // too.
    Define("RequestRewardedVideo", &Custom_Ostra::RequestRewardedVideo);
    Define("FireGDPREvent", &Custom_Ostra::FireGDPREvent);
}

// The ads adapter must exist before the consent check, which may start it at once.
void Custom_Ostra::Awake() {
    AddServices();
    CreateConsentDialog();
    // Without services there is no subscription, and isRemoteAds and RateFrequency keep the values
    // they had.
    if (Engine::Current().hasServices()) {
        remoteSettings_ = Engine::Current().services().remote().Completed().Subscribe(
            [this](bool a, bool b, int c) { RemoteSettings_Completed(a, b, c); });
    }
    // Comes after AddServices, since StartCheckingFPS does nothing when there is no FPSChecker.
    if (isCheckFPSAtStart) {
        StartCheckingFPS(FPSCheckDelay, FPSCheckTime);
    }
}

void Custom_Ostra::OnDestroy() {
    // Destroying a second facade must not clear the pointer to the one in use.
    if (cached_ == this) {
        cached_ = nullptr;
    }
}

void Custom_Ostra::AddServices() {
    AddIfMissing<CustomHaptic>(gameObject());
    AddIfMissing<Custom_AdManager>(gameObject());
    AddIfMissing<FPSChecker>(gameObject());
    AddIfMissing<AppRater>(gameObject());
}

// The dialog is named after its class, as the trace and scripts know it, before it comes
// up.
void Custom_Ostra::CreateConsentDialog() {
    if (GDPRTemplate != nullptr) {
        // Switched off during the copying so that the copy starts inactive and can be named first;
        // the template itself is switched on again afterwards.
        GDPRTemplate->SetActive(false);
        GameObject& dialog = gameObject().scene().Instantiate(*GDPRTemplate);
        GDPRTemplate->SetActive(true);
        dialog.SetName("GDPR");
        dialog.SetActive(true);
    }
    // Runs even when no template is set, on whichever GDPR component the lookup finds.
    if (GDPR* consent = GDPR::instance()) {
        consent->CheckGDPR();
    }
}

// The three arguments are ignored, so both settings are read again at each notice. A new
// RateFrequency counts from the next cleared level.
void Custom_Ostra::RemoteSettings_Completed(bool, bool, int) {
    Debug::Log(" ======================== Remote updated  =======  ");
    RemoteSettings& remote = Engine::Current().services().remote();
    isRemoteAds = remote.GetBool("IsAds", true);
    RateFrequency = remote.GetInt("RateFrequency", 4);
}

void Custom_Ostra::SendProgressionEvent(ProgressionState progression,
                                        const std::string& _eventName) {
    if (!isGDPRtrue) {
        return;
    }
    if (Custom_FacebookAnalytics* social = Custom_FacebookAnalytics::instance()) {
        // The state becomes part of the name here: "Level3" with Complete is sent as
        // "Level3_Complete". The other adapter gets the state and the name separately.
        social->SendCustomEvent(_eventName + "_" + NameOf(progression));
    }
    if (Custom_Gameanalytics* game = Custom_Gameanalytics::instance()) {
        game->SendProgressionEvent(progression, _eventName);
    }
}

void Custom_Ostra::SendCustomEvent(const std::string& _eventName) {
    if (!isGDPRtrue) {
        return;
    }
    if (Custom_FacebookAnalytics* social = Custom_FacebookAnalytics::instance()) {
        social->SendCustomEvent(_eventName);
    }
    if (Custom_Gameanalytics* game = Custom_Gameanalytics::instance()) {
        game->SendDesignEvent(_eventName);
    }
}

// The state sent is the one the caller passes; neither this method nor GameOver sets it from its
// own name.
void Custom_Ostra::LevelStart(ProgressionState progression, const std::string& _eventName) {
    SendProgressionEvent(progression, _eventName);
}

void Custom_Ostra::GameOver(ProgressionState progression, const std::string& _eventName) {
    SendProgressionEvent(progression, _eventName);
}

// The count and the rating prompt do not wait for consent.
void Custom_Ostra::LevelClear(ProgressionState progression, const std::string& _eventName) {
    SendProgressionEvent(progression, _eventName);
    levelClearCount += 1;
    ShowAppRater(levelClearCount);
}

void Custom_Ostra::ShowAppRater(int _count) {
    // The match is exact: with RateFrequency at 4, a count of 4 asks for a rating, while 3 and 5
    // do not.
    if (_count != RateFrequency) {
        return;
    }
    if (AppRater* rater = AppRater::instance()) {
        rater->ShowRatePopup();
    }
}

std::string Custom_Ostra::GetRateLink() {
    AppRater* rater = AppRater::instance();
    // An empty string means there is no AppRater, so test for it before opening the link.
    return rater != nullptr ? rater->GetRateLink() : std::string();
}

std::string Custom_Ostra::GetRateHttpLink() {
    AppRater* rater = AppRater::instance();
    return rater != nullptr ? rater->GetRateHttpLink() : std::string();
}

bool Custom_Ostra::IsOnline() {
    return Engine::Current().services().reachability().IsReachable();
}

bool Custom_Ostra::isRewardedVideoAvailable() {
    Custom_AdManager* ads = Custom_AdManager::instance();
    // The connection is not part of this answer: ShowRewardedVideoAd can still return without
    // showing anything when the device is offline.
    return isRemoteAds && ads != nullptr && ads->isRewardedVideoAvailable();
}

void Custom_Ostra::ShowRewardedVideoAd(RewardedVideoAdPurpose _rewardVideoPurpose) {
    if (!IsOnline() || !isRemoteAds) {
        return;
    }
    Debug::Log("ShowRewardedVideo Ads");
    // Stored before the showing starts, because RewardedVideoComplete passes it on with the
    // result.
    rewardVideoPurpose = _rewardVideoPurpose;
    if (Custom_AdManager* ads = Custom_AdManager::instance()) {
        ads->ShowRewardedVideoAd();
    }
}

void Custom_Ostra::RequestRewardedVideo() {
    if (!IsOnline() || !isRemoteAds) {
        return;
    }
    if (Custom_AdManager* ads = Custom_AdManager::instance()) {
        ads->RequestRewardedAd();
    }
}

void Custom_Ostra::RewardedVideoComplete(RewardedVideoAdResult _rewardedVideoResult) {
    // The purpose is that of the latest ShowRewardedVideoAd call that got past its online and
    // remote-settings checks.
    RewardedVideoAdComplete_.Raise(_rewardedVideoResult, rewardVideoPurpose);
}

void Custom_Ostra::TriggerHaptic(TriggerType _type) {
    CustomHaptic* haptic = CustomHaptic::instance();
    if (haptic == nullptr) {
        return;
    }
    switch (_type) {
    case TriggerType::Light:
        haptic->Trigger_Light();
        break;
    case TriggerType::Medium:
        haptic->Trigger_Medium();
        break;
    case TriggerType::Heavy:
        haptic->Trigger_Heavy();
        break;
    }
}

void Custom_Ostra::StartCheckingFPS(float _delayInStart, float _timeForFPSCheck) {
    if (FPSChecker* checker = FPSChecker::instance()) {
        checker->StartCheckingFPS(_delayInStart, _timeForFPSCheck);
    }
}

void Custom_Ostra::FPSCheckCompleted(float _fps) {
    std::ostringstream line;
    line << "FPS ============ " << _fps;
    Debug::Log(line.str());
    FPSCheckComplete_.Raise(_fps);
}

void Custom_Ostra::GDPRGiven(bool _isGDPRtrue) {
    // Set first, so an event sent while the adapters are added or removed below already follows
    // the new answer.
    isGDPRtrue = _isGDPRtrue;
    Invoke("FireGDPREvent", 1.0f);
    SetAnalytics(_isGDPRtrue);
    if (isRemoteAds) {
        if (Custom_AdManager* ads = Custom_AdManager::instance()) {
            // The flag must be in place before the networks are initialised. A refusal initialises
            // them as well, with the flag false.
            ads->isGDPRtrue = _isGDPRtrue;
            ads->InitializeAdNetworks();
        }
    }
    // Scheduled even when isRemoteAds is false: RequestRewardedVideo tests that and the connection
    // when it runs, so settings that arrive in the meantime still count.
    Invoke("RequestRewardedVideo", 5.0f);
}

// A refused adapter is gone from lookups at once and its pending calls with it, so a
// refusal and an acceptance in one frame leave fresh adapters and no stale open event.
void Custom_Ostra::SetAnalytics(bool consent) {
    if (consent) {
        // Consent given a second time keeps the adapters already there, so they are not started
        // again.
        AddIfMissing<Custom_FacebookAnalytics>(gameObject());
        AddIfMissing<Custom_Gameanalytics>(gameObject());
        return;
    }
    Scene& scene = gameObject().scene();
    if (auto* social = gameObject().GetComponent<Custom_FacebookAnalytics>()) {
        scene.Destroy(*social);
    }
    if (auto* game = gameObject().GetComponent<Custom_Gameanalytics>()) {
        scene.Destroy(*game);
    }
    if (GameAnalyticsParentObj != nullptr) {
        scene.Destroy(*GameAnalyticsParentObj);
        // Cleared so that a second refusal does not destroy the same object again.
        GameAnalyticsParentObj = nullptr;
    }
}

void Custom_Ostra::FireGDPREvent() {
    GDPR* consent = GDPR::instance();
    // With no GDPR component the answer is false, and the event is still raised so that
    // subscribers hear it either way.
    isGDPRCountry = consent != nullptr && consent->isInGDPRCountry();
    isShowGDPRButton_.Raise(isGDPRCountry);
}

void Custom_Ostra::ShowGDPRMenu() {
    if (GDPR* consent = GDPR::instance()) {
        consent->EnablePopup();
    }
}
