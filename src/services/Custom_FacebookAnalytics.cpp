/*
 * Passes app activation and named events to the social SDK. Start schedules ActivateFBApp, which
 * initialises the SDK and, from its callback, activates the app and schedules the open event. A
 * return from pause only activates the app again.
 */
#include "services/Custom_FacebookAnalytics.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/DeviceServices.h"

Custom_FacebookAnalytics* Custom_FacebookAnalytics::cached_ = nullptr;

namespace {
SocialAnalytics& Social() {
    return Engine::Current().services().social();
}
} // namespace

Custom_FacebookAnalytics* Custom_FacebookAnalytics::instance() {
    if (cached_ == nullptr || cached_->isDestroyed()) {
        cached_ = Engine::Current().scene().FindAnyObjectOfType<Custom_FacebookAnalytics>();
    }
    return cached_;
}

Custom_FacebookAnalytics::Custom_FacebookAnalytics() {
    Define("ActivateFBApp", &Custom_FacebookAnalytics::ActivateFBApp);
    Define("SendOpenFBEvent", &Custom_FacebookAnalytics::SendOpenFBEvent);
}

void Custom_FacebookAnalytics::Start() {
    Invoke("ActivateFBApp", 0.2f);
}

void Custom_FacebookAnalytics::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        return;
    }
    // A resume can arrive before the SDK has been initialised; activation then has to wait for the
    // callback.
    if (Social().IsSocialInitialized()) {
        Social().ActivateApp();
        return;
    }
    // Unlike ActivateFBApp, this callback schedules no open event, so returning to the game is not
    // reported as another opening.
    Social().InitializeSocial(
        Engine::Current().services().callbacks().Bind<>(*this, [] { Social().ActivateApp(); }));
}

void Custom_FacebookAnalytics::OnDestroy() {
    if (cached_ == this) {
        cached_ = nullptr;
    }
}

// The open event follows the SDK's readiness, and dies with this adapter if consent is
// withdrawn meanwhile.
void Custom_FacebookAnalytics::ActivateFBApp() {
    Social().InitializeSocial(Engine::Current().services().callbacks().Bind<>(*this, [this] {
        Social().ActivateApp();
        Invoke("SendOpenFBEvent", 1.0f);
    }));
}

void Custom_FacebookAnalytics::SendOpenFBEvent() {
    Social().LogAppEvent("Game_Custom_Open");
}

// Makes no consent check of its own; the facade tests its flag before calling.
void Custom_FacebookAnalytics::SendCustomEvent(const std::string& eventName) {
    Social().LogAppEvent(eventName);
}
