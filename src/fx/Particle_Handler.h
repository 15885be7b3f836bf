#pragma once

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>
#include <vector>

class ParticleSystem;

// Plays the game's particle bursts. The perfect burst and the ball's splash come from
// pools of five copies used in rotation, filled 0.05 s after start-up; a pool played
// before then does nothing.
class Particle_Handler : public Cloneable<Particle_Handler> {
public:
    static constexpr int kPoolSize = 5;

    static Particle_Handler* instance;

    Particle_Handler();

    ParticleSystem* colorParticle = nullptr;
    ParticleSystem* crackParticle = nullptr;
    ParticleSystem* perfectParticle = nullptr;
    ParticleSystem* BallSplashParticle = nullptr;
    ParticleSystem* diamondParticle = nullptr;
    ParticleSystem* diamondGiftParticle = nullptr;
    ParticleSystem* levelClearParticle = nullptr;
    std::vector<ParticleSystem*> perfectList;
    std::vector<ParticleSystem*> splashList;

    void Start() override;
    void OnDestroy() override;

    void GenerateParticles();
    void PlayColorParticle(glm::vec3 _pos, Color col);
    void PlayCrackParticle(glm::vec3 _pos, Color col);
    void PlayDiamondParticle(glm::vec3 _pos);
    void PlayLevelClearParticle(glm::vec3 _pos);
    void PlayPerfectParticle(glm::vec3 _pos, int perfectCount);
    void PlayBallSplashParticle();
    void PlayDiamondGiftParticle();

private:
    // Counter + 1, or 0 when that would reach the pool's size.
    static int Advance(int counter);
    static void PlayAt(ParticleSystem& emitter, glm::vec3 pos);
    static void PlayTinted(ParticleSystem& emitter, glm::vec3 pos, Color col);

    int perfectCounter = 0;
    int splashCounter = 0;
};
