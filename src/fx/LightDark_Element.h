#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"

class GameHUD;
class Widget;

// Recolours its widget for day or night when the HUD says the look changed. Background
// widgets go grey by day and white by night, the rest the other way round.
class LightDark_Element : public Cloneable<LightDark_Element> {
public:
    Widget* ownWidget = nullptr;
    bool isBG = false;
    // Set up by the scene: the HUD that tells of the changes, for an element enabled before
    // the HUD has started and registered.
    GameHUD* hud = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ChangeColor();

private:
    Subscription darkModeChanged_;
};
