#pragma once

#include "platform/random/RandomStream.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

class GameObject;

// Keeps the camera behind and above the ball, each axis smoothed on its own: sideways it
// follows half the steering offset, never more than 0.8; along the track it trails by 10
// and climbs with the platforms. Only InitializeCamera resets the smoothed position. A shake
// moves the drawn camera about the followed position; the follow never sees it.
class Camera_Handler : public Cloneable<Camera_Handler> {
public:
    static Camera_Handler* instance;

    // The ball; its parent is the steering node.
    GameObject* target = nullptr;
    // The vertical field of view on screens taller than 1.8 times their width, which are
    // narrower for the same view: wide enough to keep the lane's edges in the picture.
    float tallFieldOfView = 45.0f;
    float xPos = 0.0f;
    float yPos = 0.0f;
    float zPos = 0.0f;
    float xvelocity = 0.0f;
    float yvelocity = 0.0f;
    float zvelocity = 0.0f;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Also ends a shake.
    void InitializeCamera();
    // A shake of the given length and largest offset (world units, sideways and up), dying
    // away; it draws from the camera's own generator, never the shared one.
    void Shake(float seconds, float amplitude);

    // Critically damped smoothing with no speed limit; never overshoots the target.
    static float SmoothDamp(float current, float targetValue, float& velocity, float smoothTime,
                            float deltaTime);

private:
    glm::vec3 ShakeOffset(float dt);

    RandomStream shakeRandom_{0x5eed5a4bu};
    float shakeLength_ = 0.0f;
    float shakeTime_ = 0.0f;
    float shakeAmplitude_ = 0.0f;
    glm::vec2 shakePhase_{0.0f};
};
