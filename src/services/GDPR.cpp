/*
 * Settles the consent question and passes the result to the facade. CheckGDPR reads the country
 * first, because EnablePopupStart compares it with the list; a stored answer is applied again, and
 * an open one is either accepted or left to the dialog's buttons. Both buttons store their answer,
 * then go through ApplyGDPR and CloseGDPR, so the facade hears of a tap and of a stored answer in
 * the same way.
 */
#include "services/GDPR.h"

#include "platform/engine/Engine.h"
#include "platform/log/Debug.h"
#include "platform/scene/CloneMap.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UIEntrance.h"
#include "platform/ui/UILabel.h"
#include "services/Custom_Ostra.h"

#include <algorithm>
#include <string>

GDPR* GDPR::cached_ = nullptr;

GDPR* GDPR::instance() {
    // A destroyed object can still be in the cache, so the pointer alone is not proof of a live
    // one.
    if (cached_ == nullptr || cached_->isDestroyed()) {
        cached_ = Engine::Current().scene().FindAnyObjectOfType<GDPR>();
    }
    return cached_;
}

GDPR::GDPR() {
    Define("AcceptBtnClick", &GDPR::AcceptBtnClick);
    Define("RejectBtnClick", &GDPR::RejectBtnClick);
    Define("PrivacyPolicyClick", &GDPR::PrivacyPolicyClick);
}

void GDPR::RemapReferences(const CloneMap& map) {
    if (TitleText != nullptr) {
        // The map works on objects, not components: the label's object is mapped, and the label is
        // then looked up again on the result.
        GameObject* title = map.Map(&TitleText->gameObject());
        TitleText = title->GetComponent<UILabel>();
    }
}

void GDPR::OnDestroy() {
    // Another instance may be the cached one, and its entry must survive this one's end.
    if (cached_ == this) {
        cached_ = nullptr;
    }
}

void GDPR::CheckGDPR() {
    if (TitleText != nullptr) {
        TitleText->SetText(Engine::Current().services().appInfo().ProductName() + " GDPR");
    }
    CurrentCountry = GetCountryCode();
    EnablePopupStart();
}

std::string GDPR::GetCountryCode() {
    std::string code = Engine::Current().services().locale().Country();
    Debug::Log("Android lang: ====================== " + code);
    return code;
}

// Only an unanswered question is settled without asking; a refusal stays a refusal.
void GDPR::EnablePopupStart() {
    const int stored = StoredAnswer();
    if (stored == 2) {
        ApplyGDPR(true);
    } else if (stored == 1) {
        ApplyGDPR(false);
    }
    if (stored != 0) {
        CloseGDPR();
    }
    isGDPRCountry = std::find(GDPR_RequireCountryList.begin(), GDPR_RequireCountryList.end(),
                              CurrentCountry) != GDPR_RequireCountryList.end();
    // Takes the same path as a tap on accept, so 2 is stored and the next start finds an answer.
    // In a listed country with nothing stored, no branch runs and the dialog stays as it is.
    if (!isGDPRCountry && stored == 0) {
        AcceptBtnClick();
    }
    Debug::Log(std::string(isGDPRCountry ? "True" : "False") +
               " =================================== " + CurrentCountry);
}

// A value the game never writes would leave the question neither asked nor settled.
int GDPR::StoredAnswer() {
    const int stored = PlayerPrefs::GetInt("GDPR_Consent", 0);
    if (stored == 0 || stored == 1 || stored == 2) {
        return stored;
    }
    // A stored 7, for example, is logged and handled as 0; the stored value itself is not changed
    // here.
    Debug::Log("GDPR_Consent holds " + std::to_string(stored) + ", no answer: taken as unanswered");
    return 0;
}

// Asked again from the settings, at the player's own tap: it answers at once.
void GDPR::EnablePopup() {
    gameObject().SetActive(true);
    if (UIEntrance* entrance = gameObject().GetComponent<UIEntrance>()) {
        entrance->ShownByPlayer();
    }
}

void GDPR::AcceptBtnClick() {
    Debug::Log("GDPR Accept");
    // The stored numbers are 2 for accepted and 1 for refused; 0 is left for no answer, which is
    // also the default when the key is missing.
    PlayerPrefs::SetInt("GDPR_Consent", 2);
    ApplyGDPR(true);
    CloseGDPR();
}

void GDPR::RejectBtnClick() {
    Debug::Log("GDPR Reject");
    PlayerPrefs::SetInt("GDPR_Consent", 1);
    ApplyGDPR(false);
    CloseGDPR();
}

void GDPR::PrivacyPolicyClick() {
    if (Custom_Ostra* facade = Custom_Ostra::instance()) {
        Engine::Current().services().browser().OpenURL(facade->PrivacyPolicyURL);
    }
}

void GDPR::ApplyGDPR(bool _value) {
    isGDPRConsentYes = _value;
    // Without a facade the decision stays in this component's field, and nobody else is told.
    if (Custom_Ostra* facade = Custom_Ostra::instance()) {
        facade->GDPRGiven(_value);
    }
}

void GDPR::CloseGDPR() {
    gameObject().SetActive(false);
}
