#pragma once

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

// Plays the game's particle bursts.
class Particle_Handler : public Cloneable<Particle_Handler> {
public:
    static Particle_Handler* instance;

    void Start() override;
    void OnDestroy() override;

    void PlayColorParticle(glm::vec3 _pos, Color col);
    void PlayCrackParticle(glm::vec3 _pos, Color col);
    void PlayDiamondParticle(glm::vec3 _pos);
    void PlayLevelClearParticle(glm::vec3 _pos);
    void PlayPerfectParticle(glm::vec3 _pos, int perfectCount);
    void PlayBallSplashParticle();
};
