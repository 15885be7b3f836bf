/*
 * Measures a game session while a boost, particle bursts and a fading glow are under way, once as
 * logic alone with allocation counts and once drawn offscreen with a frame rate. Both benchmarks
 * first make a session, since the helpers that start the effects reach the game through its
 * singletons. Bursts run out after a while, so each loop looks for stopped ones before a step and
 * starts the effects again with the timing paused.
 */
#include "AllocationCounter.h"
#include "OffscreenFrames.h"
#include "assembly/GameSession.h"
#include "content/GameFont.h"
#include "core/Game_Manager.h"
#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "fx/Particle_Handler.h"
#include "fx/PerfectEffectHandler.h"
#include "platform/backend/sdl/GlesRenderDevice.h"
#include "platform/backend/sdl/SdlVideo.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderError.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/ui/TweenAlpha.h"
#include "window/WindowGame.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Hands over a session that is already six frames old, 0.1 s of game time, so the first frames are
// not measured. The caller owns it and must keep it alive while the helpers below are used.
std::unique_ptr<GameSession> Session() {
    SessionOptions options;
    options.assetDir = SKIPSTONE_ASSET_DIR;
    options.screenWidth = 540;
    options.screenHeight = 960;
    auto session = std::make_unique<GameSession>(options);
    for (int i = 0; i < 6; ++i) {
        session->Step(kFrame);
    }
    return session;
}

// A boost under way on the first level, with both pools playing: ten live bursts.
void StartBoostWithBursts() {
    Player_Handler& ball = *Player_Handler::instance;
    // A refill during a boost skips this block and only plays the bursts again, without starting
    // the game or scoring a second time.
    if (!ball.isBoost) {
        Game_Manager::instance->StartGame();
        PlayerParent_Handler::instance->StartPlay();
        // The counter has to be set before the scoring call, which is made once here in place of a
        // run of perfect landings.
        ball.perfectCounter = 4;
        ball.IncreaseScore(true, 0.0f);
    }
    Particle_Handler& particles = *Particle_Handler::instance;
    for (int i = 0; i < Particle_Handler::kPoolSize; ++i) {
        particles.PlayPerfectParticle(ball.transform().position(), 12);
        particles.PlayBallSplashParticle();
    }
}

// Looks at the perfect pool alone. One stopped emitter is enough for false, so a refill comes as
// soon as the first burst ends and not when all have.
bool BurstsLive() {
    for (const ParticleSystem* emitter : Particle_Handler::instance->perfectList) {
        if (!emitter->isPlaying()) {
            return false;
        }
    }
    return true;
}

// Re-lights the glow so that it is always fading back.
void StartFade() {
    // The order matters: the tween is lit, then forced to its far end at 1, and NormalEffect sends
    // it back from there. The logic benchmark takes a factor of 0 or less to mean that the fade is
    // over.
    PerfectEffectHandler::instance->HighlightEffect();
    PerfectEffectHandler::instance->tweenAlpha->SetTweenFactor(1.0f);
    PerfectEffectHandler::instance->NormalEffect();
}

// One frame of game logic: the boost, ten bursts simulated and the glow's colour copied.
void BM_BoostFrameWithBursts(benchmark::State& state) {
    auto session = Session();
    StartBoostWithBursts();
    StartFade();
    // The frame after a start is stepped unmeasured, here and after each refill in the loop, so
    // the cost of starting the effects stays out of the counts.
    session->Step(kFrame);
    std::size_t allocations = 0;
    long frames = 0;
    std::size_t quiet = 0;
    long quietFrames = 0;
    for (auto _ : state) {
        // Any one of the three running out is enough for a refill. The test comes before the step,
        // so a measured frame does not begin with an effect already finished.
        if (!BurstsLive() || !Player_Handler::instance->isBoost ||
            PerfectEffectHandler::instance->tweenAlpha->tweenFactor() <= 0.0f) {
            state.PauseTiming();
            StartBoostWithBursts();
            StartFade();
            session->Step(kFrame);
            state.ResumeTiming();
        }
        // A scored landing is the frame that leaves a splash mark on the tile.
        const auto score = Player_Handler::instance->score;
        AllocationCounter::Start();
        session->Step(kFrame);
        std::size_t made = AllocationCounter::Stop();
        // A changed score is the sign of a landing. The two kinds are summed apart: with 59 other
        // frames and one landing, the landing's allocations are divided by 1 and not spread over
        // 60.
        if (score == Player_Handler::instance->score) {
            quiet += made;
            ++quietFrames;
        } else {
            allocations += made;
            ++frames;
        }
    }
    // A run without a landing leaves frames at 0; the divisor is then 1 and the counter reads 0
    // instead of dividing by zero.
    state.counters["allocsPerLandingFrame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(frames, 1L));
    state.counters["allocsPerOtherFrame"] =
        static_cast<double>(quiet) / static_cast<double>(std::max(quietFrames, 1L));
}
BENCHMARK(BM_BoostFrameWithBursts)->Unit(benchmark::kMicrosecond);

// The same moment gathered and drawn at 540 x 960 on the offscreen driver (Mesa llvmpipe).
void BM_BoostFrameRendered(benchmark::State& state) {
    try {
        // Built inside the try and ahead of the session, so a machine without a GL driver skips
        // the benchmark before any game is set up.
        OffscreenFrames frames;
        auto session = Session();
        StartBoostWithBursts();
        StartFade();
        session->Step(kFrame);
        int drawCalls = 0;
        for (auto _ : state) {
            if (!BurstsLive()) {
                state.PauseTiming();
                StartBoostWithBursts();
                StartFade();
                state.ResumeTiming();
            }
            session->Step(kFrame);
            frames.Draw(session->engine());
            // The count can differ from frame to frame, so the largest is kept.
            drawCalls = std::max(drawCalls, frames.drawCalls());
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        state.counters["maxDrawCalls"] = drawCalls;
    } catch (const RenderError& e) {
        state.SkipWithError(e.what());
    }
}
// Real time is used because llvmpipe rasterises on worker threads, whose work the main thread's
// CPU time would miss; the fps rate is divided by the same clock.
BENCHMARK(BM_BoostFrameRendered)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
