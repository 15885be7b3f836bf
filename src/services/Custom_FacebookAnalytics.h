#pragma once

#include "platform/scene/Component.h"

#include <string>

// Passes the game's events to the social network's app-events SDK. It exists only under
// consent: the facade adds it when consent is given and destroys it on a refusal.
class Custom_FacebookAnalytics : public Cloneable<Custom_FacebookAnalytics> {
public:
    // The first one in the scene; null if there is none.
    static Custom_FacebookAnalytics* instance();

    Custom_FacebookAnalytics();

    void Start() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnDestroy() override;

    void ActivateFBApp();
    void SendOpenFBEvent();
    void SendCustomEvent(const std::string& eventName);

private:
    static Custom_FacebookAnalytics* cached_;
};
