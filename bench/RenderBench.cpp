#include "OffscreenFrames.h"
#include "assembly/GameSession.h"
#include "content/GameFont.h"
#include "content/Paths.h"
#include "platform/backend/sdl/GlesRenderDevice.h"
#include "platform/backend/sdl/SdlVideo.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/RenderError.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/storage/PrefsStore.h"
#include "window/WindowGame.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>

namespace {
// The longest track the generator makes: 110 steps, 109 platforms.
constexpr int kLongestLevel = 73;

std::unique_ptr<GameSession> LongestTrack() {
    SessionOptions options;
    options.assetDir = SKIPSTONE_ASSET_DIR;
    options.screenWidth = 540;
    options.screenHeight = 960;
    auto session = std::make_unique<GameSession>(options);
    session->engine().prefs().SetInt("CurrentLevelNumber", kLongestLevel);
    while (session->engine().clock().time() < 0.1) {
        session->Step(1.0f / 60.0f);
    }
    return session;
}

// A whole frame of the longest track with the HUD, software-rendered (Mesa llvmpipe on the
// offscreen driver) at 540 x 960; glFinish waits for the pixels. The same frame each time: the
// still scene is copied once the device has kept it.
void BM_TrackFrame(benchmark::State& state) {
    try {
        OffscreenFrames frames;
        auto session = LongestTrack();
        std::size_t instances = 0;
        for (auto _ : state) {
            instances = frames.Draw(session->engine()).InstanceCount();
        }
        state.counters["draw_calls"] = frames.drawCalls();
        state.counters["instances"] = static_cast<double>(instances);
    } catch (const RenderError& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_TrackFrame)->Unit(benchmark::kMillisecond);

// Gathering the same frame from the scene, without drawing it.
void BM_TrackFrameGather(benchmark::State& state) {
    FontAtlas font = LoadGameFont(SKIPSTONE_ASSET_DIR);
    RenderFrameBuilder frames(&font);
    auto session = LongestTrack();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            frames.Build(session->engine().scene(), session->engine().display(), 540, 960)
                .InstanceCount());
    }
}
BENCHMARK(BM_TrackFrameGather)->Unit(benchmark::kMicrosecond);

// From nothing to the first presented frame of skipstone play: content, sounds, font, the
// saved state, the window and its GL context, the scene and one frame.
void BM_StartupToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "skipstone-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    WindowGameOptions options;
    options.assetDir = SKIPSTONE_ASSET_DIR;
    options.soundDir = SKIPSTONE_SOUND_DIR;
    options.dataDir = pattern;
    options.windowSize = glm::ivec2(540, 960);
    try {
        for (auto _ : state) {
            auto game = std::make_unique<WindowGame>(options);
            game->Frame();
            state.PauseTiming();
            // Closing (saving the window, checkpointing) is not part of starting.
            game.reset();
            state.ResumeTiming();
        }
    } catch (const RenderError& e) {
        state.SkipWithError(e.what());
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
