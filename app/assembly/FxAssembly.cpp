/*
 * Builds the visual effects of the scene from the fx section and the colour themes of the content.
 * Numbers are checked against set ranges as they are read, and tweens are left disabled until
 * something enables them. Originals of the pooled emitters and the score text go under the scene's
 * templates, while the handlers go into the scene itself. The themes take materials from the
 * track, and the ball's halo later takes the glow's perfectMat, so this has to run after the level
 * and before the core.
 */
#include "assembly/Assembly.h"
#include "assembly/ContentChoice.h"
#include "assembly/UiLayout.h"
#include "content/ContentReader.h"
#include "fx/ColorThemeManager.h"
#include "fx/LossEffect.h"
#include "fx/Particle_Handler.h"
#include "fx/PerfectEffectHandler.h"
#include "fx/ScoreEffect_Element.h"
#include "fx/ScoreEffect_Handler.h"
#include "fx/SplashOnScreen.h"
#include "level/Platform_Manager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenPosition.h"
#include "platform/tween/TweenScale.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UITexture.h"

#include <array>
#include <memory>
#include <string>
#include <tuple>

namespace {
// The values are matched to ThemeElement's fields by position, so a change in the order of its
// fields has to be repeated here.
ThemeElement ReadTheme(const ContentReader& theme) {
    return {theme.String("themeName"), theme.Rgba8("color1"), theme.Rgba8("color2"),
            theme.Rgba8("TankColor"), theme.Rgba8List("SplashColors", 1)};
}

constexpr std::array<std::pair<const char*, ParticleShape>, 4> kShapes = {
    {{"sphere", ParticleShape::Sphere},
     {"hemisphere", ParticleShape::Hemisphere},
     {"ring", ParticleShape::Ring},
     {"cone", ParticleShape::Cone}}};

// Two numbers in range; ordered ones must not decrease.
std::pair<float, float> Pair(const ContentReader& node, const std::string& key, float min,
                             float max, bool ordered) {
    // A null pointer stands for a missing key, and the tests below stop at the first that fails,
    // so the elements are looked at only in an array of exactly two.
    const nlohmann::json* field = node.Has(key) ? &node.node().at(key) : nullptr;
    bool ok = field != nullptr && field->is_array() && field->size() == 2 &&
              (*field)[0].is_number() && (*field)[1].is_number();
    // The zeros are only placeholders: when ok is false the check below fails before they could be
    // returned.
    float a = ok ? (*field)[0].get<float>() : 0.0f;
    float b = ok ? (*field)[1].get<float>() : 0.0f;
    // Both limits are allowed values. An ordered pair such as life [0.5, 0.2] is refused because
    // low exceeds high, while size [1, 0] passes as a start and an end, which lets a particle
    // shrink.
    if (!ok || a < min || a > max || b < min || b > max || (ordered && a > b)) {
        node.Fail(key, std::string(ordered ? "[low, high]" : "[start, end]") + " from " +
                           std::to_string(min) + " to " + std::to_string(max));
    }
    return {a, b};
}

// The fallback is returned as it is, without a check against min and max.
float Optional(const ContentReader& node, const std::string& key, float min, float max,
               float fallback) {
    return node.Has(key) ? node.Float(key, min, max) : fallback;
}

ParticleLook ReadLook(const ContentReader& node) {
    ParticleLook look;
    look.mesh = node.String("mesh");
    look.burstCount = node.Int("burst", 1, 500);
    std::tie(look.lifetimeMin, look.lifetimeMax) = Pair(node, "life", 0.01f, 10.0f, true);
    std::tie(look.speedMin, look.speedMax) = Pair(node, "speed", 0.0f, 100.0f, true);
    look.shape = Choice(node, "shape", kShapes);
    // The look's own default serves as the fallback here, so an absent key changes nothing; alpha
    // and palette below are likewise left at their defaults when absent.
    look.coneAngle = Optional(node, "coneAngle", 0.0f, 180.0f, look.coneAngle);
    look.lift = Optional(node, "lift", -100.0f, 100.0f, 0.0f);
    look.gravity = Optional(node, "gravity", -100.0f, 100.0f, 0.0f);
    std::tie(look.startSize, look.endSize) = Pair(node, "size", 0.0f, 10.0f, false);
    if (node.Has("alpha")) {
        std::tie(look.startAlpha, look.endAlpha) = Pair(node, "alpha", 0.0f, 1.0f, false);
    }
    look.spin = Optional(node, "spin", -10000.0f, 10000.0f, 0.0f);
    if (node.Has("palette")) {
        look.palette = node.Rgba8List("palette", 1);
    }
    return look;
}

// An emitter and the renderer that holds its colour; under the templates when it only
// serves as a pool's original.
ParticleSystem& MakeEmitter(Scene& scene, const std::string& name, const ContentReader& node,
                            GameObject* parent) {
    GameObject& object = scene.CreateObject(name, parent);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>(name + "Mat");
    material->SetColor(node.Rgba8("rgba"));
    // An absent flag means false; Bool is asked only for a key that is there.
    material->additive = node.Has("additive") && node.Bool("additive");
    material->unlit = node.Has("unlit") && node.Bool("unlit");
    renderer.SetSharedMaterial(std::move(material));
    ParticleSystem& emitter = object.AddComponent<ParticleSystem>();
    emitter.look = ReadLook(node);
    // The seed comes from the content, so the emitter starts from the same seed in every run. The
    // range keeps it non-negative, so the cast does not change its value.
    emitter.Seed(static_cast<std::uint32_t>(node.Int("seed", 0, 1 << 30)));
    if (node.Has("pos")) {
        object.transform().SetLocalPosition(node.Vec3("pos"));
    }
    return emitter;
}

void MakeParticles(Scene& scene, const ContentReader& particles) {
    Particle_Handler& handler =
        scene.CreateObject("Particle_Handler").AddComponent<Particle_Handler>();
    // One name serves as the content key, the object's name and the stem of the material's name:
    // "lossParticle" gives the material "lossParticleMat".
    auto single = [&](const char* name) {
        return &MakeEmitter(scene, name, particles.Child(name), nullptr);
    };
    auto original = [&](const char* name) {
        return &MakeEmitter(scene, name, particles.Child(name), &scene.templates());
    };
    handler.colorParticle = single("colorParticle");
    handler.crackParticle = single("crackParticle");
    handler.perfectParticle = original("perfectParticle");
    handler.BallSplashParticle = original("BallSplashParticle");
    handler.diamondParticle = single("diamondParticle");
    handler.diamondGiftParticle = single("diamondGiftParticle");
    handler.levelClearParticle = single("levelClearParticle");
    handler.colorParticle->traceColour = true;
    handler.crackParticle->traceColour = true;
    LossEffect& loss = scene.CreateObject("LossEffect").AddComponent<LossEffect>();
    loss.lossParticle = single("lossParticle");
    loss.lossParticle->traceColour = true;
}

// Reads the timing only; the end values are the caller's to set. An absent ease means linear, and
// the tween is switched off so that it does not start with the scene.
void ReadTween(const ContentReader& node, UITweener& tween) {
    tween.duration = node.Float("duration", 0.0f, 60.0f);
    tween.delay = Optional(node, "delay", 0.0f, 60.0f, 0.0f);
    tween.ease = Choice(node, "ease", kEases, Ease::Linear);
    tween.SetEnabled(false);
}

// The glow's source: a colour that only the alpha tween changes, copied each frame it
// moves into perfectMat; the ball draws its halo with perfectMat.
void MakeGlow(Scene& scene, const ContentReader& glow) {
    GameObject& object = scene.CreateObject("PerfectEffectHandler");
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    auto source = std::make_shared<Material>("GlowSourceMat");
    source->traced = false;
    Color start = glow.Rgba8("rgba");
    const ContentReader fade = glow.Child("tweenAlpha");
    TweenAlpha& tween = object.AddComponent<TweenAlpha>();
    tween.from = fade.Float("from", 0.0f, 1.0f);
    tween.to = fade.Float("to", 0.0f, 1.0f);
    ReadTween(fade, tween);
    // The tween's start replaces the alpha given in rgba, so with from = 0 even an opaque colour
    // begins clear. Both materials get this colour and so agree before the tween first moves.
    start.a = tween.from;
    source->SetColor(start);
    renderer.SetSharedMaterial(std::move(source));
    PerfectEffectHandler& handler = object.AddComponent<PerfectEffectHandler>();
    // Made here rather than with the ball: the halo's builder finds this handler in the scene and
    // shares the pointer, so the material must exist by then.
    handler.perfectMat = std::make_shared<Material>("perfectMat");
    handler.perfectMat->additive = true;
    handler.perfectMat->unlit = true;
    handler.perfectMat->SetColor(start);
}

// Printable ASCII only: the font has nothing else for certain.
std::vector<std::string> ReadWords(const ContentReader& node) {
    std::vector<std::string> words = node.Strings("words", 1);
    for (const std::string& word : words) {
        for (char c : word) {
            // Bytes above 0x7e are refused whether char is signed or not. In UTF-8 an accented
            // letter starts with a byte such as 0xC3, which is either 195, above the upper limit,
            // or -61, below the lower one.
            if (c < 0x20 || c > 0x7e) {
                node.Fail("words", "words of printable ASCII characters");
            }
        }
    }
    return words;
}

void MakeScoreTexts(Scene& scene, const ContentReader& node) {
    GameObject& text = scene.CreateObject("scoreText", &scene.templates());
    TextMesh& mesh = text.AddComponent<TextMesh>();
    mesh.characterSize = node.Float("characterSize", 0.01f, 10.0f);
    mesh.color = node.Rgba8("rgba");
    // The text is clear at rest although its fade starts from 1, because the fade is disabled and
    // has not yet set the alpha.
    mesh.alpha = 0.0f;
    const ContentReader outline = node.Child("outline");
    mesh.outlineColor = outline.Rgba8("rgba");
    mesh.outlineWidth = outline.Float("width", 0.0f, 1.0f);
    TweenAlpha& fade = text.AddComponent<TweenAlpha>();
    fade.from = 1.0f;
    fade.to = 0.0f;
    ReadTween(node.Child("tweenAlpha"), fade);
    TweenScale& grow = text.AddComponent<TweenScale>();
    grow.from = node.Child("tweenScale").Vec3("from");
    grow.to = node.Child("tweenScale").Vec3("to");
    ReadTween(node.Child("tweenScale"), grow);
    // Only the timing of the move is read from the content; its from and to are not set here.
    ReadTween(node.Child("tweenPosition"), text.AddComponent<TweenPosition>());
    text.AddComponent<ScoreEffect_Element>().nameArray = ReadWords(node);
    ScoreEffect_Handler& handler =
        scene.CreateObject("ScoreEffect_Handler").AddComponent<ScoreEffect_Handler>();
    handler.scoreText = &text;
}

// The marks' template sits inactive under the component's node; the copies go beside it.
void MakeSplashMarks(Scene& scene, const ContentReader& node) {
    // The layout helper is local to this function; the component keeps a pointer to the template
    // object, not to the helper.
    UiLayout ui(scene);
    GameObject& root = ui.CreateRoot("SplashOnScreen", node);
    ui.BuildChildren(node, root);
    SplashOnScreen& splash = root.AddComponent<SplashOnScreen>();
    splash.SplashTemplate = &ui.Object(root, "SplashTemplate");
    ui.Get<UITexture>(root, "SplashTemplate");
    ui.Get<TweenScale>(root, "SplashTemplate");
    ui.Get<TweenAlpha>(root, "SplashTemplate");
    splash.SplashTemplate->SetActive(false);
    if (node.Has("pos")) {
        root.transform().SetLocalPosition(node.Vec3("pos"));
    }
    // Comes last, when the component has its template, the template is already inactive and the
    // root is in position.
    root.SetActive(true);
}

void MakeThemes(Scene& scene, const ContentReader& content) {
    ColorThemeManager& themes =
        scene.CreateObject("ColorThemeManager").AddComponent<ColorThemeManager>();
    for (const ContentReader& theme : content.Elements("themes", 1)) {
        themes.themes.push_back(ReadTheme(theme));
    }
    // The pointer is dereferenced directly, so the track must already be in the scene;
    // AssembleScene builds the level before the effects for this reason among others.
    Platform_Manager& track = *scene.FindObjectOfType<Platform_Manager>();
    themes.Block1Mat = track.correctMat;
    themes.Block2Mat = track.incorrectMat;
    themes.Cracked1Mat = track.Cracked1Mat;
    themes.Cracked2Mat = track.Cracked2Mat;
    // The tank's material is taken from the renderer on the template's child named "Tank", so that
    // child must keep its name and its MeshRenderer. It is the shared material, not a copy, so a
    // theme's colour reaches whatever else draws with it.
    themes.TankMat =
        track.ColorTankTemplate->Find("Tank")->GetComponent<MeshRenderer>()->sharedMaterial();
}
} // namespace

// Builds on the level's materials: the themes colour the track generator's own.
void AssembleFx(Scene& scene, const ContentReader& content) {
    const ContentReader fx = content.Child("fx");
    MakeGlow(scene, fx.Child("glow"));
    MakeParticles(scene, fx.Child("particles"));
    MakeThemes(scene, content);
    MakeScoreTexts(scene, fx.Child("scoreText"));
    MakeSplashMarks(scene, fx.Child("SplashOnScreen"));
}
