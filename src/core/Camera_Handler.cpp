#include "core/Camera_Handler.h"

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Camera_Handler* Camera_Handler::instance = nullptr;

// Only the picture looks through the camera: where nothing is drawn it need not follow.
void Camera_Handler::Start() {
    InstanceSlot::Claim(instance, *this);
    SetLateUpdating(Engine::Current().drawn());
    float ratio = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
    Camera* camera = gameObject().GetComponent<Camera>();
    if (ratio > 1.8f && camera != nullptr) {
        camera->SetFieldOfView(tallFieldOfView);
    }
}

void Camera_Handler::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

// At a level start the ball rests at z = 10, where this is exactly the follow target.
void Camera_Handler::InitializeCamera() {
    transform().SetPosition({0.0f, 3.8f, 0.0f});
    xPos = 0.0f;
    yPos = 3.8f;
    zPos = 0.0f;
    shakeLength_ = 0.0f;
}

void Camera_Handler::Shake(float seconds, float amplitude) {
    shakeLength_ = seconds;
    shakeTime_ = 0.0f;
    shakeAmplitude_ = amplitude;
    shakePhase_ = {shakeRandom_.Range(0.0f, 1.0f), shakeRandom_.Range(0.0f, 1.0f)};
}

// Two sines of unrelated frequencies from random phases: smooth at any frame rate, and
// the same path for the same draws. The square of the time left fades it to nothing.
glm::vec3 Camera_Handler::ShakeOffset(float dt) {
    if (shakeTime_ >= shakeLength_) {
        return glm::vec3(0.0f);
    }
    shakeTime_ += dt;
    const float left = std::max(0.0f, 1.0f - shakeTime_ / shakeLength_);
    const float reach = shakeAmplitude_ * left * left;
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    return {reach * std::sin(kTau * (23.0f * shakeTime_ + shakePhase_.x)),
            reach * std::sin(kTau * (29.0f * shakeTime_ + shakePhase_.y)), 0.0f};
}

void Camera_Handler::LateUpdate() {
    if (target == nullptr) {
        return;
    }
    float dt = Time::deltaTime();
    float steering =
        target->parent() != nullptr ? target->parent()->transform().localPosition().x : 0.0f;
    float z = target->transform().position().z;
    xPos = SmoothDamp(xPos, std::clamp(0.5f * steering, -0.8f, 0.8f), xvelocity, 0.15f, dt);
    yPos = SmoothDamp(yPos, 3.8f + 0.25f * (z - 10.0f), yvelocity, 0.4f, dt);
    zPos = SmoothDamp(zPos, z - 10.0f, zvelocity, 0.4f, dt);
    transform().SetPosition(glm::vec3(xPos, yPos, zPos) + ShakeOffset(dt));
}

float Camera_Handler::SmoothDamp(float current, float targetValue, float& velocity,
                                 float smoothTime, float deltaTime) {
    float omega = 2.0f / std::max(smoothTime, 0.0001f);
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - targetValue;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = targetValue + (change + temp) * e;
    // Both tests agree when the step went past the target: from 0 towards 1, a result of 1.1 is
    // pulled back to 1 and the velocity dropped.
    if ((targetValue - current > 0.0f) == (result - targetValue > 0.0f)) {
        result = targetValue;
        velocity = 0.0f;
    }
    return result;
}
