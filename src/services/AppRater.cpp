#include "services/AppRater.h"

#include "platform/engine/Engine.h"
#include "platform/lang/Messages.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/sdk/WebAddress.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UILabel.h"
#include "services/Custom_Ostra.h"

AppRater* AppRater::cached_ = nullptr;

AppRater* AppRater::instance() {
    if (cached_ == nullptr || cached_->isDestroyed()) {
        cached_ = Engine::Current().scene().FindAnyObjectOfType<AppRater>();
    }
    return cached_;
}

AppRater::AppRater() {
    Define("YesButton", &AppRater::YesButton);
    Define("NoButton", &AppRater::NoButton);
}

void AppRater::OnDestroy() {
    if (cached_ == this) {
        cached_ = nullptr;
    }
}

// Answered for good the moment it shows: closing the game over the box counts.
void AppRater::ShowRatePopup() {
    if (PlayerPrefs::GetInt("ReviewPopupOpen", 0) == 1) {
        return;
    }
    PlayerPrefs::SetInt("ReviewPopupOpen", 1);
    Custom_Ostra* facade = Custom_Ostra::instance();
    if (facade == nullptr || facade->AndroidRateBoxTemplate == nullptr) {
        return;
    }
    AppReviewAndroidBoxObj = &CreateBox(*facade->AndroidRateBoxTemplate);
    if (GameObject* yes = AppReviewAndroidBoxObj->Find("YesBtn/Text")) {
        if (UILabel* label = yes->GetComponent<UILabel>()) {
            label->SetText(Messages::Format(
                "Rate %s", {Engine::Current().services().appInfo().ProductName()}));
        }
    }
    AppReviewAndroidBoxObj->SetActive(true);
}

// Named before it wakes, as the trace and scripts know it.
GameObject& AppRater::CreateBox(GameObject& boxTemplate) {
    boxTemplate.SetActive(false);
    GameObject& box = gameObject().scene().Instantiate(boxTemplate);
    boxTemplate.SetActive(true);
    box.SetName("RateBox");
    return box;
}

void AppRater::YesButton() {
    Engine::Current().services().browser().OpenURL(GetRateLink());
    CloseReviewBox();
}

void AppRater::NoButton() {
    CloseReviewBox();
}

// Hidden first, so the trace shows it go.
void AppRater::CloseReviewBox() {
    if (AppReviewAndroidBoxObj != nullptr) {
        AppReviewAndroidBoxObj->SetActive(false);
        gameObject().scene().Destroy(*AppReviewAndroidBoxObj);
        AppReviewAndroidBoxObj = nullptr;
    }
}

std::string AppRater::GetRateLink() {
    return "market://details?id=" + Engine::Current().services().appInfo().Identifier();
}

// The store's web page is where the desktop sends the store's own link, so the host is named once.
std::string AppRater::GetRateHttpLink() {
    return WebAddress::ForDesktop(GetRateLink()).address;
}
