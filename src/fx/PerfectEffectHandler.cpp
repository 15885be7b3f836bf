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

void PerfectEffectHandler::ResetMaterial() {}

void PerfectEffectHandler::HighlightEffect() {}

void PerfectEffectHandler::NormalEffect() {}
