#include "fx/PerfectEffectHandler.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/ui/TweenAlpha.h"

PerfectEffectHandler* PerfectEffectHandler::instance = nullptr;

void PerfectEffectHandler::Start() {
    InstanceSlot::Claim(instance, *this);
    tranformMat = &gameObject().GetComponent<MeshRenderer>()->material();
    tweenAlpha = gameObject().GetComponent<TweenAlpha>();
}

void PerfectEffectHandler::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

// Only this plays the fade, so once it has stopped and its last step is copied there is
// nothing to look at until it plays again.
void PerfectEffectHandler::LateUpdate() {
    const float factor = tweenAlpha->tweenFactor();
    if (factor == prevFactor) {
        SetLateUpdating(tweenAlpha->enabled());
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
    SetLateUpdating(true);
}

void PerfectEffectHandler::NormalEffect() {
    tweenAlpha->PlayReverse();
    SetLateUpdating(true);
}
