#include "fx/Particle_Handler.h"

#include "platform/scene/InstanceSlot.h"

Particle_Handler* Particle_Handler::instance = nullptr;

void Particle_Handler::Start() {
    InstanceSlot::Claim(instance, *this);
}

void Particle_Handler::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

// Particles come with the effects (issue 12); until then every burst is a no-op.
void Particle_Handler::PlayColorParticle(glm::vec3, Color) {}

void Particle_Handler::PlayCrackParticle(glm::vec3, Color) {}

void Particle_Handler::PlayDiamondParticle(glm::vec3) {}

void Particle_Handler::PlayLevelClearParticle(glm::vec3) {}

void Particle_Handler::PlayPerfectParticle(glm::vec3, int) {}

void Particle_Handler::PlayBallSplashParticle() {}
