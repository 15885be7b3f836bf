#pragma once

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

class ParticleSystem;

// The beat of a lost run: a burst of the ball's colour from where it is and a short shake
// of the camera, played on the losing landing or as a fall begins. It changes nothing the
// rules read, so the continue offer keeps its timing.
class LossEffect : public Cloneable<LossEffect> {
public:
    static constexpr float kShakeSeconds = 0.22f;
    static constexpr float kShakeAmplitude = 0.14f;

    static LossEffect* instance;

    ParticleSystem* lossParticle = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Play(glm::vec3 ball, Color colour);
};
