/*
 * Makes a random number of hidden paint marks once at start and reuses them for each splash.
 * ActivateSplash moves, sizes and colours every mark again, restarts its tweens, and books
 * DisableObjects to hide them. Start has to run first, since until then the list is empty and a
 * splash shows nothing.
 */
#include "fx/SplashOnScreen.h"

#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenScale.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UITexture.h"

#include <string>

SplashOnScreen* SplashOnScreen::instance = nullptr;

// Invoke looks the method up by this name, so the string must match the one in ActivateSplash.
SplashOnScreen::SplashOnScreen() {
    Define("DisableObjects", &SplashOnScreen::DisableObjects);
}

void SplashOnScreen::Start() {
    InstanceSlot::Claim(instance, *this);
    GenerateSPlashTexArr();
}

void SplashOnScreen::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

void SplashOnScreen::GenerateSPlashTexArr() {
    // The upper bound is exclusive: 0 to 7 marks, fixed for this object's life.
    const int count = Random::Range(0, 8);
    Scene& scene = gameObject().scene();
    for (int i = 0; i < count; ++i) {
        GameObject& mark = scene.Instantiate(*SplashTemplate, &gameObject());
        mark.SetName("splashTexArr[" + std::to_string(i) + "]");
        mark.transform().SetLocalScale(glm::vec3(0.0f));
        UITexture* texture = mark.GetComponent<UITexture>();
        texture->alpha = 0.0f;
        splashTexArr.push_back(texture);
        mark.SetActive(false);
    }
}

void SplashOnScreen::ActivateSplash(Color _col) {
    for (UITexture* mark : splashTexArr) {
        Scatter(*mark, _col);
    }
    Invoke("DisableObjects", 1.0f);
}

// The marks are square: the width drawn sets the height too.
void SplashOnScreen::Scatter(UITexture& mark, Color colour) {
    GameObject& node = mark.gameObject();
    // x runs from -190 to 180 and y from -340 to -10, in tens. The draws are made whether or not
    // anything is drawn.
    const float x = 10.0f * static_cast<float>(Random::Range(-19, 19));
    const float y = 10.0f * static_cast<float>(Random::Range(-34, 0));
    node.transform().SetLocalPosition({x, y, 0.0f});
    mark.width = 10.0f * static_cast<float>(Random::Range(10, 20));
    mark.height = mark.width;
    mark.SetColor(colour);
    const float r = Random::Range(0.2f, 0.9f);
    TweenScale* scale = node.GetComponent<TweenScale>();
    // The marks are reused, so both tweens are rewound or they would carry on from the last
    // splash.
    scale->SetTweenFactor(0.0f);
    TweenAlpha* fade = node.GetComponent<TweenAlpha>();
    fade->SetTweenFactor(0.0f);
    fade->from = r;
    // The fade waits until the mark has finished growing.
    fade->delay = scale->duration;
    fade->duration = Random::Range(1.2f, 2.0f);
    // The marks' growing and fading is only seen.
    const bool drawn = Engine::Current().drawn();
    scale->SetEnabled(drawn);
    fade->SetEnabled(drawn);
    mark.alpha = r;
    node.SetActive(true);
}

void SplashOnScreen::DisableObjects() {
    for (UITexture* mark : splashTexArr) {
        mark->gameObject().SetActive(false);
    }
}
