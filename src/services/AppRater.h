#pragma once

#include "platform/scene/Component.h"

#include <string>

// Invites the player, once per install, to rate the game, and builds the links to the
// game's store page.
class AppRater : public Cloneable<AppRater> {
public:
    // The first one in the scene; null if there is none.
    static AppRater* instance();

    void OnDestroy() override;

    void ShowRatePopup();
    std::string GetRateLink();
    std::string GetRateHttpLink();

private:
    static AppRater* cached_;
};
