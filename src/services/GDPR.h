#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <vector>

class UILabel;

// Decides at start-up, and again at each answer, whether analytics and personalised ads
// may be used. In a listed country it asks through its dialog (the object it sits on) and
// keeps the answer; elsewhere an unanswered question counts as accepted. A stored answer
// is kept in every country.
class GDPR : public Cloneable<GDPR> {
public:
    // The first one in the scene, its dialog shown or not; null if there is none.
    static GDPR* instance();

    GDPR();

    UILabel* TitleText = nullptr;
    std::vector<std::string> GDPR_RequireCountryList;
    std::string CurrentCountry;
    bool isGDPRConsentYes = false;
    bool isGDPRCountry = false;

    void RemapReferences(const CloneMap& map) override;
    void OnDestroy() override;

    void CheckGDPR();
    std::string GetCountryCode();
    void EnablePopupStart();
    bool isInGDPRCountry() const { return isGDPRCountry; }
    void EnablePopup();
    void AcceptBtnClick();
    void RejectBtnClick();
    void PrivacyPolicyClick();
    void ApplyGDPR(bool _value);
    void CloseGDPR();

private:
    // The stored answer, 0 for a value that is none of the three.
    static int StoredAnswer();

    static GDPR* cached_;
};
