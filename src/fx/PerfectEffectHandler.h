#pragma once

#include "platform/scene/Component.h"

// The glow of perfect landings.
class PerfectEffectHandler : public Cloneable<PerfectEffectHandler> {
public:
    static PerfectEffectHandler* instance;

    void Start() override;
    void OnDestroy() override;

    void ResetMaterial();
    void HighlightEffect();
    void NormalEffect();
};
