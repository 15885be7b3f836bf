#pragma once

#include "platform/scene/Component.h"
#include "services/Custom_Ostra.h"

#include <string>

// Passes the game's events to the game-analytics SDK. It exists only under consent: the
// facade adds it when consent is given and destroys it on a refusal.
class Custom_Gameanalytics : public Cloneable<Custom_Gameanalytics> {
public:
    // The first one in the scene; null if there is none.
    static Custom_Gameanalytics* instance();

    Custom_Gameanalytics();

    void Start() override;
    void OnDestroy() override;

    void IntializeGameAnalytics();
    void SendOpenEvent();
    void SendProgressionEvent(Custom_Ostra::ProgressionState _state, const std::string& _eventName);
    void SendDesignEvent(const std::string& _eventName);

private:
    static Custom_Gameanalytics* cached_;
};
