#pragma once

#include "platform/scene/Component.h"

class GameObject;

// Keeps the camera behind and above the ball, each axis smoothed on its own: sideways it
// follows half the steering offset, never more than 0.8; along the track it trails by 10
// and climbs with the platforms. Only InitializeCamera resets the smoothed position.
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

    void InitializeCamera();

    // Critically damped smoothing with no speed limit; never overshoots the target.
    static float SmoothDamp(float current, float targetValue, float& velocity, float smoothTime,
                            float deltaTime);
};
