#include "core/Character_Effect.h"

#include "core/Player_Handler.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenRotation.h"

void Character_Effect::Start() {
    tweenRotation = gameObject().GetComponent<TweenRotation>();
    glm::vec3 s = transform().localScale();
    float f = 1.0f / scaleFactor;
    // With scaleFactor 10, f is 0.1, so a model of scale 1 is squashed to 1.1 by 0.9 and stretched
    // to 0.9 by 1.1. scaleFactor must not be zero.
    transformScale = {s.x * (1.0f + f), s.y * (1.0f - f), s.z};
    SquizScale = {s.x * (1.0f - f), s.y * (1.0f + f), s.z};
}

// Shown once the ball has started; the models are hidden while the scene is put together.
// Their stretches, squashes and turns are only seen.
void Character_Effect::OnEnable() {
    Player_Handler* ball = Player_Handler::instance;
    if (ball == nullptr) {
        return;
    }
    reset_ = ball->OnPlayerReset().Subscribe([this] { Player_Handler_OnPlayerReset(); });
    colour_ = ball->OnColorChange().Subscribe([this](Color col) { ColorChange(col); });
    if (!Engine::Current().drawn()) {
        return;
    }
    up_ = ball->OnPlayerMoveUp().Subscribe([this] { MoveUp(); });
    down_ = ball->OnPlayerMoveDown().Subscribe([this] { MoveDown(); });
}

// The callbacks capture this, so they are dropped as soon as the model stops being enabled.
void Character_Effect::OnDisable() {
    reset_.Reset();
    colour_.Reset();
    up_.Reset();
    down_.Reset();
}

// A squash or spin still under way would otherwise carry on past the reset.
void Character_Effect::Player_Handler_OnPlayerReset() {
    Engine::Current().tweens().StopAll(gameObject());
    if (tweenRotation != nullptr) {
        tweenRotation->SetEnabled(false);
    }
    transform().SetLocalScale(glm::vec3(1.0f));
    transform().SetLocalEulerAngles(glm::vec3(0.0f));
}

void Character_Effect::ColorChange(Color col) {
    if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) {
        renderer->material().SetColor(col);
    }
}

void Character_Effect::MoveUp() {
    if (isScale) {
        Deform(SquizScale);
    }
    HalfTurn(0.0f);
}

void Character_Effect::MoveDown() {
    if (isScale) {
        Deform(transformScale);
    }
    // The rise turns from 0 to 180 and the fall from 180 to 360, so a whole hop is one full turn
    // and the next can start from 0 without a jump.
    HalfTurn(180.0f);
}

void Character_Effect::SetTweenRot(TweenRotation& _tweenRot, glm::vec3 _from, glm::vec3 _to,
                                   float _duration, float _tweenFactor) {
    _tweenRot.from = _from;
    _tweenRot.to = _to;
    _tweenRot.duration = _duration;
    _tweenRot.SetTweenFactor(_tweenFactor);
    _tweenRot.SetEnabled(true);
}

void Character_Effect::Deform(glm::vec3 target) {
    Engine::Current().tweens().ScaleTo(gameObject(), target, 0.5f, Ease::OutSine);
}

// Each set axis restarts the same tween, so the last one applied wins: z over y over x.
void Character_Effect::HalfTurn(float fromDegrees) {
    if (tweenRotation == nullptr) {
        return;
    }
    // The speed is read at every turn, so turns keep pace with a boost: 3 / 9 gives 0.33, 3 / 21
    // gives 0.14. A larger rotSpeed makes the turn slower.
    float duration = rotSpeed / Player_Handler::instance->ballSpeed;
    float toDegrees = fromDegrees + 180.0f;
    if (Xrotate) {
        SetTweenRot(*tweenRotation, {fromDegrees, 0, 0}, {toDegrees, 0, 0}, duration, 0.0f);
    }
    if (Yrotate) {
        SetTweenRot(*tweenRotation, {0, fromDegrees, 0}, {0, toDegrees, 0}, duration, 0.0f);
    }
    if (Zrotate) {
        SetTweenRot(*tweenRotation, {0, 0, fromDegrees}, {0, 0, toDegrees}, duration, 0.0f);
    }
}
