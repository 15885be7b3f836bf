#pragma once

#include "platform/scene/Component.h"

// Shown after a cleared level; leads to the next one.
class LevelClearScreen : public Behaviour<LevelClearScreen> {
public:
    static LevelClearScreen* instance;

    void Start() override;
    void OnDestroy() override;

    void EnableScreen(bool show);
};
