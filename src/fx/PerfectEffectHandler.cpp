#include "fx/PerfectEffectHandler.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/TweenAlpha.h"

PerfectEffectHandler* PerfectEffectHandler::instance = nullptr;

void PerfectEffectHandler::Start() {
    if (instance == nullptr) {
        instance = this;
    }
    tranformMat = &gameObject().GetComponent<MeshRenderer>()->material();
    tweenAlpha = gameObject().GetComponent<TweenAlpha>();
}

void PerfectEffectHandler::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void PerfectEffectHandler::LateUpdate() {
    const float factor = tweenAlpha->tweenFactor();
    if (factor == prevFactor) {
        return;
    }
    perfectMat->SetColor(tranformMat->color());
    prevFactor = factor;
}

void PerfectEffectHandler::ResetMaterial() {
    NormalEffect();
}

void PerfectEffectHandler::HighlightEffect() {
    tweenAlpha->PlayForward();
}

void PerfectEffectHandler::NormalEffect() {
    tweenAlpha->PlayReverse();
}
