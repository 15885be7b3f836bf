#include "assembly/Assembly.h"
#include "fx/LandingEffects.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/LandingHaptics.h"
#include "ui/LandingHud.h"
#include "ui/LandingSounds.h"

// One listener to the ball's landings for each subsystem that reacts to them; their places
// among a landing's reactions are their own. Made last, so that they start after the ball.
void AssembleLandingReactions(Scene& scene) {
    LandingEffects& effects = scene.CreateObject("LandingEffects").AddComponent<LandingEffects>();
    effects.SplashEffectObj = scene.templates().Find(kSplashTemplate);
    scene.CreateObject("LandingHud").AddComponent<LandingHud>();
    scene.CreateObject("LandingSounds").AddComponent<LandingSounds>();
    scene.CreateObject("LandingHaptics").AddComponent<LandingHaptics>();
}
