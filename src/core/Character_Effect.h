#pragma once

#include "platform/event/Subscription.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

class TweenRotation;

// Gives a character model under the ball its life: a stretch on the way up, a squash on
// the way down, half turns, the ball's colour and a reset. Only an enabled model listens,
// and the character selection enables one at a time.
class Character_Effect : public Cloneable<Character_Effect> {
public:
    bool isScale = false;
    // Several axes may be set; they drive one rotation tween, so z wins over y over x.
    bool Xrotate = false;
    bool Yrotate = false;
    bool Zrotate = false;
    // A half turn lasts rotSpeed / the ball's speed.
    float rotSpeed = 3.0f;
    // The deformation is 1/scaleFactor of the model's scale.
    float scaleFactor = 10.0f;
    glm::vec3 transformScale{1.0f};
    glm::vec3 SquizScale{1.0f};
    // The one rotation tween on the same object, found at start-up.
    TweenRotation* tweenRotation = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Player_Handler_OnPlayerReset();
    void ColorChange(Color col);
    void MoveUp();
    void MoveDown();
    void SetTweenRot(TweenRotation& _tweenRot, glm::vec3 _from, glm::vec3 _to, float _duration,
                     float _tweenFactor);

private:
    void Deform(glm::vec3 target);
    void HalfTurn(float fromDegrees);

    Subscription reset_;
    Subscription colour_;
    Subscription up_;
    Subscription down_;
};
