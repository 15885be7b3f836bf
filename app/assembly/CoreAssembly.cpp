#include "assembly/Assembly.h"
#include "assembly/ContentChoice.h"
#include "content/ContentReader.h"
#include "core/Camera_Handler.h"
#include "core/Character_Effect.h"
#include "core/Game_Manager.h"
#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "fx/PerfectEffectHandler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenRotation.h"

#include <array>
#include <memory>
#include <string>

namespace {
void AddRenderer(GameObject& object, const std::string& mesh, const std::string& materialName,
                 Color color) {
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    // Each call makes a fresh material, so recolouring one object's material leaves the others
    // alone.
    auto material = std::make_shared<Material>(materialName);
    material->SetColor(color);
    renderer.SetSharedMaterial(std::move(material));
}

// Idle until a movement sets it up and enables it.
void AddSpin(GameObject& model, const ContentReader& spin) {
    TweenRotation& tween = model.AddComponent<TweenRotation>();
    tween.style = Choice(spin, "style", kTweenStyles);
    tween.ease = Choice(spin, "ease", kEases);
    tween.SetEnabled(false);
}

// The mark a landing leaves; the landing effects find it among the templates by its name.
void MakeSplashTemplate(Scene& scene, const ContentReader& splash) {
    GameObject& mark = scene.CreateObject(kSplashTemplate, &scene.templates());
    AddRenderer(mark, splash.String("mesh"), "SplashMat", splash.Rgba8("rgba"));
    mark.transform().SetLocalScale(splash.Vec3("scale"));
}

// The ball's rest height puts its centre below the tile tops; the models sit higher by
// modelLift (ball units) so they are drawn standing on the tiles.
void MakeCharacter(Player_Handler& ball, const ContentReader& model, const ContentReader& spin,
                   float lift) {
    GameObject& object =
        ball.gameObject().scene().CreateObject(model.String("name"), &ball.gameObject());
    object.transform().SetLocalPosition({0.0f, lift, 0.0f});
    AddRenderer(object, model.String("mesh"), model.String("name") + "Mat", Color::White());
    // The ball wears the colour of the tiles it lands on: its rim keeps it apart from them
    // and its shadow shows where it is over the track.
    Material& look = *object.GetComponent<MeshRenderer>()->sharedMaterial();
    look.outlined = true;
    look.castsShadow = true;
    AddSpin(object, spin);
    Character_Effect& effect = object.AddComponent<Character_Effect>();
    effect.isScale = model.Bool("isScale");
    effect.Xrotate = model.Bool("Xrotate");
    effect.Yrotate = model.Bool("Yrotate");
    effect.Zrotate = model.Bool("Zrotate");
    if (model.Has("rotSpeed")) {
        effect.rotSpeed = model.Float("rotSpeed", 0.1f, 100.0f);
    }
    if (model.Has("scaleFactor")) {
        effect.scaleFactor = model.Float("scaleFactor", 1.5f, 1000.0f);
    }
    object.SetActive(false);
    ball.characters.push_back(&object);
}

// A halo round the character drawn with the shared glow material, which is clear until a
// perfect streak fades it in.
void MakeHalo(GameObject& ball, const ContentReader& glow, float lift) {
    Scene& scene = ball.scene();
    // AssembleScene builds the effects before the core, so the handler is there by now. With the
    // order reversed this would return early and the ball would have no halo, without any error.
    const PerfectEffectHandler* effect = scene.FindObjectOfType<PerfectEffectHandler>();
    if (effect == nullptr) {
        return;
    }
    GameObject& halo = scene.CreateObject("Glow", &ball);
    halo.transform().SetLocalPosition({0.0f, lift, 0.0f});
    halo.transform().SetLocalScale(glow.Vec3("scale"));
    MeshRenderer& renderer = halo.AddComponent<MeshRenderer>();
    renderer.mesh = glow.String("mesh");
    // This is the handler's own material and not a copy, so a colour change made to perfectMat
    // shows on the halo.
    renderer.SetSharedMaterial(effect->perfectMat);
}

// The characters are what is drawn of the ball; its own renderer only holds the colour
// the characters copy, so it names no mesh.
Player_Handler& MakeBall(Scene& scene, GameObject& steering, const ContentReader& content) {
    const ContentReader ball = content.Child("ball");
    GameObject& object = scene.CreateObject("Player", &steering);
    AddRenderer(object, "", "BallMat", ball.Rgba8("rgba"));
    BoxCollider& collider = object.AddComponent<BoxCollider>();
    collider.center = ball.Child("collider").Vec3("center");
    collider.size = ball.Child("collider").Vec3("size");
    object.AddComponent<Rigidbody>();
    Player_Handler& player = object.AddComponent<Player_Handler>();
    MakeSplashTemplate(scene, ball.Child("splash"));
    const float lift = ball.Has("modelLift") ? ball.Float("modelLift", 0.0f, 2.0f) : 0.0f;
    for (const ContentReader& model : content.Elements("characters", 6)) {
        MakeCharacter(player, model, ball.Child("spin"), lift);
    }
    MakeHalo(object, ball.Child("glow"), lift);
    return player;
}

void MakeCamera(Scene& scene, GameObject& target, const ContentReader& settings) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.transform().SetLocalEulerAngles(settings.Vec3("rotation"));
    Camera& camera = object.AddComponent<Camera>();
    camera.SetFieldOfView(settings.Float("fieldOfView", 1.0f, 179.0f));
    camera.nearClip = settings.Float("nearClip", 0.001f, 100.0f);
    // Each limit builds on the one before: farClip may not be below nearClip, and the fog must
    // start and end within farClip. With farClip 100 and a fog start of 40, the end may be from 40
    // to 100.
    camera.farClip = settings.Float("farClip", camera.nearClip, 100000.0f);
    if (settings.Has("fog")) {
        const ContentReader fog = settings.Child("fog");
        const float start = fog.Float("start", 0.0f, camera.farClip);
        // These settings belong to no scene object, so without a fog entry they keep whatever
        // values they had before.
        RenderSettings::SetFog(true);
        RenderSettings::SetFogDistances(start, fog.Float("end", start, camera.farClip));
    }
    Camera_Handler& follow = object.AddComponent<Camera_Handler>();
    follow.target = &target;
    follow.tallFieldOfView = settings.Float("tallFieldOfView", 1.0f, 179.0f);
}
} // namespace

void AssembleCore(Scene& scene, const ContentReader& content) {
    GameObject& steering = scene.CreateObject("PlayerParent");
    PlayerParent_Handler& driver = steering.AddComponent<PlayerParent_Handler>();
    driver.playButtonCollider = content.Child("ball").String("playButtonCollider");
    Player_Handler& ball = MakeBall(scene, steering, content);
    driver.ChildObj = &ball.gameObject();
    MakeCamera(scene, ball.gameObject(), content.Child("camera"));
    scene.CreateObject("Game_Manager").AddComponent<Game_Manager>();
}
