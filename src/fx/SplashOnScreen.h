#pragma once

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

#include <vector>

class GameObject;
class UITexture;

// Paint marks splattered over the screen, below this node: a handful of hidden copies of
// the template, shown in one colour, scaling in and fading, hidden a second later.
class SplashOnScreen : public Cloneable<SplashOnScreen> {
public:
    static SplashOnScreen* instance;

    SplashOnScreen();

    std::vector<UITexture*> splashTexArr;
    GameObject* SplashTemplate = nullptr;

    void Start() override;
    void OnDestroy() override;

    void GenerateSPlashTexArr();
    // The colour keeps its own alpha; the alpha tween drives the mark's alpha.
    void ActivateSplash(Color _col);
    void DisableObjects();

private:
    void Scatter(UITexture& mark, Color colour);
};
