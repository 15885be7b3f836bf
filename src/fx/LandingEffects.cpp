/*
 * Turns the ball's events into visuals. Start registers one handler per landing step, and each
 * handler reads the same const Landing and decides for itself whether it applies, so one landing
 * can set off several effects or none. The handlers keep no state between landings and pass the
 * work to the particle, glow, splash and score singletons. Only the mark left on a platform is
 * built here.
 */
#include "fx/LandingEffects.h"

#include "core/Player_Handler.h"
#include "fx/ColorThemeManager.h"
#include "fx/LossEffect.h"
#include "fx/Particle_Handler.h"
#include "fx/PerfectEffectHandler.h"
#include "fx/ScoreEffect_Handler.h"
#include "fx/SplashOnScreen.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
// A point h under the ball's centre, used to start bursts near its underside; only the height
// changes.
glm::vec3 Below(const Landing& landing, float h) {
    return landing.ball - glm::vec3(0.0f, h, 0.0f);
}
} // namespace

void LandingEffects::Start() {
    // The ball must have registered its instance by now: without it nothing is subscribed, and
    // nothing here tries again.
    Player_Handler* ball = Player_Handler::instance;
    if (ball == nullptr) {
        return;
    }
    const EventSink<const Landing&> landings = ball->OnLanding();
    // The step given with each handler sets its place among the landing's reactions.
    listening_.push_back(
        landings.Subscribe(LandingStep::ClearBurst, [this](const Landing& l) { ClearBurst(l); }));
    listening_.push_back(
        landings.Subscribe(LandingStep::Mark, [this](const Landing& l) { Mark(l); }));
    listening_.push_back(
        landings.Subscribe(LandingStep::Burst, [this](const Landing& l) { Burst(l); }));
    listening_.push_back(landings.Subscribe(LandingStep::ScreenSplash,
                                            [this](const Landing& l) { ScreenSplash(l); }));
    listening_.push_back(
        landings.Subscribe(LandingStep::Glow, [this](const Landing& l) { Glow(l); }));
    listening_.push_back(
        landings.Subscribe(LandingStep::Points, [this](const Landing& l) { Points(l); }));
    // The effect's instance is looked up when the run is lost, not now, so it need not exist yet
    // at this point.
    listening_.push_back(ball->OnLost().Subscribe(
        [](glm::vec3 at, Color colour) { LossEffect::instance->Play(at, colour); }));
    listening_.push_back(
        ball->OnDiamondCollected().Subscribe(DiamondStep::Sparkle, [](glm::vec3 at) {
            Particle_Handler::instance->PlayDiamondParticle(at - glm::vec3(0.0f, 0.5f, 0.0f));
        }));
}

void LandingEffects::ClearBurst(const Landing& landing) {
    if (landing.tile == Tile::End) {
        const glm::vec3 at = landing.hit->position();
        // Centred on x = 0 rather than on the ball, at the end tile's height and 1.1 further along
        // z.
        Particle_Handler::instance->PlayLevelClearParticle({0.0f, at.y, at.z + 1.1f});
    }
}

// A mark where the ball came down on what carries it: a safe tile, the end, a spike.
void LandingEffects::Mark(const Landing& landing) {
    // Scored landings and lost ones pass; any other outcome leaves no mark. What passes must carry
    // a hit, which is read next.
    if (!landing.scored && landing.outcome != LandingOutcome::Lost) {
        return;
    }
    const glm::vec3 at = landing.hit->position();
    // x comes from the ball, so the mark shows how far off centre it landed, while height and z
    // come from the tile. With the 0.25 taken off later, the mark ends up 0.255 above the tile's
    // position.
    GenerateSplashEffect(*landing.hit->parent(), {landing.ball.x, at.y + 0.505f, at.z},
                         landing.perfect);
}

void LandingEffects::Burst(const Landing& landing) {
    Particle_Handler& particles = *Particle_Handler::instance;
    // The tile kinds are tested before the score, so at most one burst plays: a jumper passes a
    // fixed 8 whatever the combo, and a cracked tile or colour changer shows its own burst even if
    // the landing was perfect.
    if (landing.tile == Tile::Jumper) {
        particles.PlayPerfectParticle(Below(landing, 0.25f), 8);
    } else if (landing.tile == Tile::Cracked) {
        particles.PlayCrackParticle(Below(landing, 0.5f), landing.colour);
    } else if (landing.tile == Tile::ColorChanger) {
        particles.PlayColorParticle(Below(landing, 0.5f), landing.colour);
    } else if (landing.scored && landing.perfect) {
        particles.PlayPerfectParticle(Below(landing, 0.25f), landing.combo);
    }
}

void LandingEffects::ScreenSplash(const Landing& landing) {
    if (landing.tile == Tile::ColorChanger) {
        SplashOnScreen::instance->ActivateSplash(landing.colour);
    }
}

// The glow comes with a perfect landing and goes with a normal one or a miss.
void LandingEffects::Glow(const Landing& landing) {
    if (landing.scored && landing.perfect) {
        PerfectEffectHandler::instance->HighlightEffect();
    } else if (landing.scored || landing.outcome == LandingOutcome::Drop) {
        // A landing that neither scored nor dropped, such as an unscored loss, leaves the glow as
        // it is.
        PerfectEffectHandler::instance->NormalEffect();
    }
}

// What the landing scored, above the ball.
void LandingEffects::Points(const Landing& landing) {
    // A factor of 0 means no points were added, so no text is shown.
    if (landing.factor > 0) {
        ScoreEffect_Handler::instance->ShowScore(landing.ball + glm::vec3(0.0f, 1.2f, 0.0f),
                                                 landing.factor);
    }
}

void LandingEffects::GenerateSplashEffect(Transform& parent, glm::vec3 pos, bool isPerfect) {
    Scene& scene = gameObject().scene();
    GameObject& mark = scene.Instantiate(*SplashEffectObj, &parent.gameObject());
    mark.transform().SetPosition(pos - glm::vec3(0.0f, 0.25f, 0.0f));
    // The draw is 0 to 35, giving turns of 0° to 350° so that repeated marks don't look alike.
    mark.transform().SetLocalEulerAngles(
        {90.0f, 0.0f, 10.0f * static_cast<float>(Random::Range(0, 36))});
    if (isPerfect) {
        const std::vector<Color>& colours = ColorThemeManager::instance->currentTheme.SplashColors;
        // With no splash colours there is nothing to draw from, and the mark keeps its template's
        // colour.
        if (!colours.empty()) {
            Color colour = colours[static_cast<std::size_t>(
                Random::Range(0, static_cast<int>(colours.size())))];
            if (auto* renderer = mark.GetComponent<MeshRenderer>()) {
                renderer->material().SetColor(colour);
            }
        }
    }
    scene.Destroy(mark, 4.0f);
    Particle_Handler::instance->PlayBallSplashParticle();
}
