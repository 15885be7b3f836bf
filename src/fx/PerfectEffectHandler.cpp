/*
 * Fades the glow in and out by running one alpha tween forwards or backwards, and mirrors the
 * resulting colour into a shared material once per frame. Start must have found the tween and the
 * material before LateUpdate runs.
 */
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

void PerfectEffectHandler::LateUpdate() {
    const float factor = tweenAlpha->tweenFactor();
    // An unchanged factor means the tween is at rest, so the copy is skipped.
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
