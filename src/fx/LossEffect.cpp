/*
 * Plays one reused particle emitter at the ball's position in its colour, then shakes the camera.
 */
#include "fx/LossEffect.h"

#include "core/Camera_Handler.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"

LossEffect* LossEffect::instance = nullptr;

void LossEffect::Awake() {
    InstanceSlot::Claim(instance, *this);
}

void LossEffect::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

void LossEffect::Play(glm::vec3 ball, Color colour) {
    // Particles left from an earlier burst go before the emitter moves and is recoloured.
    lossParticle->Clear();
    lossParticle->transform().SetPosition(ball);
    if (auto* renderer = lossParticle->gameObject().GetComponent<MeshRenderer>()) {
        // The shared material is tinted, so the colour stays on it until the next loss.
        renderer->sharedMaterial()->SetColor(colour);
    }
    lossParticle->Play();
    Camera_Handler::instance->Shake(kShakeSeconds, kShakeAmplitude);
}
