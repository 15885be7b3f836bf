#pragma once

#include "platform/scene/Component.h"

// Offers a continue for a rewarded video after a loss.
class ContinueScreen : public Behaviour<ContinueScreen> {
public:
    static ContinueScreen* instance;

    void Start() override;
    void OnDestroy() override;

    void EnableScreen(bool show);
};
