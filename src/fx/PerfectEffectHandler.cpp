#include "fx/PerfectEffectHandler.h"

#include "platform/scene/InstanceSlot.h"

PerfectEffectHandler* PerfectEffectHandler::instance = nullptr;

void PerfectEffectHandler::Start() {
    InstanceSlot::Claim(instance, *this);
}

void PerfectEffectHandler::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

// The perfect glow comes with the effects (issue 12); until then the ball keeps its look.
void PerfectEffectHandler::ResetMaterial() {}

void PerfectEffectHandler::HighlightEffect() {}

void PerfectEffectHandler::NormalEffect() {}
