#pragma once

#include "platform/scene/Component.h"

#include <memory>

class Material;
class TweenAlpha;

// The glow of perfect landings: an alpha tween fades this node's own material, and every
// frame in which it moved that colour is copied to the shared perfectMat, which whatever
// should glow is drawn with.
class PerfectEffectHandler : public Cloneable<PerfectEffectHandler> {
public:
    static PerfectEffectHandler* instance;

    TweenAlpha* tweenAlpha = nullptr;
    std::shared_ptr<Material> perfectMat;
    Material* tranformMat = nullptr;

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void ResetMaterial();
    void HighlightEffect();
    void NormalEffect();

private:
    // A value the progress never takes, so the first frame always copies.
    float prevFactor = 10.0f;
};
