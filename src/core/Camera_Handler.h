#pragma once

#include "platform/scene/Component.h"

// Follows the ball.
class Camera_Handler : public Behaviour<Camera_Handler> {
public:
    static Camera_Handler* instance;

    void Start() override;
    void OnDestroy() override;

    void InitializeCamera();
};
