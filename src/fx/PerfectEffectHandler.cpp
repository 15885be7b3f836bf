#include "fx/PerfectEffectHandler.h"

PerfectEffectHandler* PerfectEffectHandler::instance = nullptr;

void PerfectEffectHandler::Start() {
    if (instance == nullptr) {
        instance = this;
    }
}

void PerfectEffectHandler::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

// The perfect glow comes with the effects (issue 12); until then the ball keeps its look.
void PerfectEffectHandler::ResetMaterial() {}

void PerfectEffectHandler::HighlightEffect() {}

void PerfectEffectHandler::NormalEffect() {}
