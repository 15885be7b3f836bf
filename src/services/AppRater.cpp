#include "services/AppRater.h"

#include "platform/engine/Engine.h"
#include "platform/log/Debug.h"
#include "platform/sdk/DeviceServices.h"

AppRater* AppRater::cached_ = nullptr;

AppRater* AppRater::instance() {
    if (cached_ == nullptr || cached_->isDestroyed()) {
        cached_ = Engine::Current().scene().FindAnyObjectOfType<AppRater>();
    }
    return cached_;
}

void AppRater::OnDestroy() {
    if (cached_ == this) {
        cached_ = nullptr;
    }
}

// The rating box comes with issue 14; until then the prompt is only noted.
void AppRater::ShowRatePopup() {
    Debug::Log("ShowRatePopup");
}

std::string AppRater::GetRateLink() {
    return "market://details?id=" + Engine::Current().services().appInfo().Identifier();
}

std::string AppRater::GetRateHttpLink() {
    return "https://play.google.com/store/apps/details?id=" +
           Engine::Current().services().appInfo().Identifier();
}
