#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"

class Widget;

// Recolours its widget for day or night when the HUD says the look changed. Background
// widgets go grey by day and white by night, the rest the other way round.
class LightDark_Element : public Cloneable<LightDark_Element> {
public:
    Widget* ownWidget = nullptr;
    bool isBG = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ChangeColor();

private:
    Subscription darkModeChanged_;
};
