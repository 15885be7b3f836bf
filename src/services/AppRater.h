#pragma once

#include "platform/scene/Component.h"

#include <string>

class GameObject;

// Invites the player, once per install, to rate the game, and builds the links to the
// game's store page. The box is a copy of the facade's template, named "RateBox"; its
// "YesBtn" and "NoBtn" are bound to this component.
class AppRater : public Cloneable<AppRater> {
public:
    // The first one in the scene; null if there is none.
    static AppRater* instance();

    AppRater();

    GameObject* AppReviewAndroidBoxObj = nullptr;

    void OnDestroy() override;

    void ShowRatePopup();
    void YesButton();
    void NoButton();
    void CloseReviewBox();
    std::string GetRateLink();
    std::string GetRateHttpLink();

private:
    static AppRater* cached_;

    GameObject& CreateBox(GameObject& boxTemplate);
};
