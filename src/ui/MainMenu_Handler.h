#pragma once

#include "platform/scene/Component.h"

// The between-runs menu; its object holds the menu's controls.
class MainMenu_Handler : public Cloneable<MainMenu_Handler> {
public:
    static MainMenu_Handler* instance;

    void Start() override;
    void OnDestroy() override;

    void EnableMenu(bool _enable);
};
