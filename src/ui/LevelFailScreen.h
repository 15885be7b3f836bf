#pragma once

#include "platform/scene/Component.h"

// Shown after a lost run; retries the level.
class LevelFailScreen : public Behaviour<LevelFailScreen> {
public:
    static LevelFailScreen* instance;

    void Start() override;
    void OnDestroy() override;

    void EnableScreen(bool show);
};
