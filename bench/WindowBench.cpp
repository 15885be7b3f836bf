#include "OffscreenFrames.h"
#include "assembly/GameSession.h"
#include "platform/render/RenderError.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// The first screen a player sees, stepped and drawn at 540 x 960 on the offscreen driver
// (Mesa llvmpipe), frames 31 to 150 as tools/bench.sh times them in the window (the camera
// still settles); in a country that asks, the consent dialog is up over it. The CPU time is
// the whole process's, the rasterizer's threads included.
void MenuFrames(benchmark::State& state, const std::string& country) {
    try {
        OffscreenFrames frames;
        SessionOptions options;
        options.assetDir = SKIPSTONE_ASSET_DIR;
        options.screenWidth = OffscreenFrames::kWidth;
        options.screenHeight = OffscreenFrames::kHeight;
        options.country = country;
        GameSession session(options);
        for (int i = 0; i < 30; ++i) {
            session.Step(kFrame);
        }
        std::size_t vertices = 0;
        for (auto _ : state) {
            session.Step(kFrame);
            vertices = frames.Draw(session.engine()).ui.size();
        }
        state.counters["draw_calls"] = frames.drawCalls();
        state.counters["ui_quads"] = static_cast<double>(vertices / 4);
    } catch (const RenderError& e) {
        state.SkipWithError(e.what());
    }
}

void BM_MenuFrame(benchmark::State& state) {
    MenuFrames(state, "US");
}
BENCHMARK(BM_MenuFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_ConsentDialogFrame(benchmark::State& state) {
    MenuFrames(state, "DE");
}
BENCHMARK(BM_ConsentDialogFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
} // namespace
