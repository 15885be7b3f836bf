/*
 * Restarts particle emitters at the places where things happen in the game. Single emitters are
 * cleared, moved and played again, while the two pools let up to five bursts overlap. Start only
 * schedules GenerateParticles, which fills both pools by cloning the templates, so the pooled
 * methods check for an empty list first.
 */
#include "fx/Particle_Handler.h"

#include "core/Player_Handler.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Scene.h"

#include <string>

Particle_Handler* Particle_Handler::instance = nullptr;

Particle_Handler::Particle_Handler() {
    // Start invokes the method by this string, so the two names have to stay the same.
    Define("GenerateParticles", &Particle_Handler::GenerateParticles);
}

void Particle_Handler::Start() {
    InstanceSlot::Claim(instance, *this);
    Invoke("GenerateParticles", 0.05f);
}

void Particle_Handler::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

// Each copy is named after its pool and place, so the trace tells them apart.
void Particle_Handler::GenerateParticles() {
    Scene& scene = gameObject().scene();
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject& copy = scene.Instantiate(perfectParticle->gameObject());
        copy.SetName("perfectList[" + std::to_string(i) + "]");
        perfectList.push_back(copy.GetComponent<ParticleSystem>());
    }
    // Player_Handler::instance is dereferenced here, so the ball must have registered itself
    // before the delay runs out.
    GameObject& ball = Player_Handler::instance->gameObject();
    for (int i = 0; i < kPoolSize; ++i) {
        // The copies are children of the ball and travel with it, which is why
        // PlayBallSplashParticle sets no position.
        GameObject& copy = scene.Instantiate(BallSplashParticle->gameObject(), &ball);
        copy.SetName("splashList[" + std::to_string(i) + "]");
        copy.transform().SetLocalPosition({0.0f, -0.9f, 0.0f});
        splashList.push_back(copy.GetComponent<ParticleSystem>());
    }
}

int Particle_Handler::Advance(int counter) {
    return counter + 1 >= kPoolSize ? 0 : counter + 1;
}

void Particle_Handler::PlayAt(ParticleSystem& emitter, glm::vec3 pos) {
    emitter.Clear();
    emitter.transform().SetPosition(pos);
    emitter.Play();
}

void Particle_Handler::PlayTinted(ParticleSystem& emitter, glm::vec3 pos, Color col) {
    emitter.Clear();
    emitter.transform().SetPosition(pos);
    if (auto* renderer = emitter.gameObject().GetComponent<MeshRenderer>()) {
        // The tint goes into the shared material, so it shows on whatever else is drawn with it.
        // An emitter without a renderer still plays, untinted.
        renderer->sharedMaterial()->SetColor(col);
    }
    emitter.Play();
}

void Particle_Handler::PlayColorParticle(glm::vec3 _pos, Color col) {
    PlayTinted(*colorParticle, _pos, col);
}

void Particle_Handler::PlayCrackParticle(glm::vec3 _pos, Color col) {
    PlayTinted(*crackParticle, _pos, col);
}

void Particle_Handler::PlayDiamondParticle(glm::vec3 _pos) {
    PlayAt(*diamondParticle, _pos);
}

void Particle_Handler::PlayLevelClearParticle(glm::vec3 _pos) {
    PlayAt(*levelClearParticle, _pos);
}

void Particle_Handler::PlayDiamondGiftParticle() {
    diamondGiftParticle->Clear();
    diamondGiftParticle->Play();
}

void Particle_Handler::PlayPerfectParticle(glm::vec3 _pos, int perfectCount) {
    if (perfectList.empty()) {
        return;
    }
    // The counter moves before it is used, so the copies play in the order 1, 2, 3, 4, 0, and a
    // sixth burst takes over the oldest.
    perfectCounter = Advance(perfectCounter);
    ParticleSystem& emitter = *perfectList[static_cast<std::size_t>(perfectCounter)];
    emitter.Clear();
    emitter.transform().SetPosition(_pos);
    // A longer streak gives a denser burst: a count of 3 allows 4 particles.
    emitter.SetMaxParticles(perfectCount + 1);
    emitter.Play();
}

void Particle_Handler::PlayBallSplashParticle() {
    if (splashList.empty()) {
        return;
    }
    splashCounter = Advance(splashCounter);
    ParticleSystem& emitter = *splashList[static_cast<std::size_t>(splashCounter)];
    emitter.Clear();
    emitter.Play();
}
