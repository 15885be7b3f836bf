#include "AllocationCounter.h"
#include "assembly/GameSession.h"
#include "level/Platform_Manager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>

namespace {
constexpr float kFrame = 1.0f / 60.0f;

SessionOptions RealContent() {
    SessionOptions options;
    options.assetDir = SKIPSTONE_ASSET_DIR;
    return options;
}

// The level with the most platforms among the first thousand.
int LongestLevel() {
    Platform_Manager& manager = *Platform_Manager::instance;
    int best = 1;
    std::size_t most = 0;
    for (int level = 1; level <= 1000; ++level) {
        manager.levelNumber = level;
        manager.SetDifficultyList();
        if (manager.LevelDifficulty.size() > most) {
            most = manager.LevelDifficulty.size();
            best = level;
        }
    }
    return best;
}

// Bytes of the heap in use, large blocks mapped on their own included.
double HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// A level start as the game makes it: the new track built, the previous one destroyed at the
// end of the frame. The frame in between (Start of the new components and the rest of the
// game) is not measured. Nothing lands on the track, so what the heap keeps growing by is
// what only a landing would give back.
void MeasureLevel(benchmark::State& state, GameSession& session, int level) {
    Platform_Manager& manager = *Platform_Manager::instance;
    Scene& scene = session.engine().scene();
    manager.GeneratePlatform(level);
    session.Step(kFrame);
    manager.GeneratePlatform(level);
    session.Step(kFrame);
    const double heapBefore = HeapInUse();
    std::size_t allocations = 0;
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        AllocationCounter::Start();
        manager.GeneratePlatform(level);
        scene.ProcessDestroys();
        allocations += AllocationCounter::Stop();
        spent += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        session.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["level"] = level;
    state.counters["platforms"] = static_cast<double>(manager.PlatformList.size());
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_track"] = static_cast<double>(allocations) / iterations;
    state.counters["heap_growth_per_track"] = (HeapInUse() - heapBefore) / iterations;
    // The build and teardown alone, without the pause and resume around the frame between.
    state.counters["us_per_track"] =
        std::chrono::duration<double, std::micro>(spent).count() / iterations;
}

void BM_GeneratePlatform(benchmark::State& state) {
    GameSession session(RealContent());
    for (int i = 0; i < 6; ++i) {
        session.Step(kFrame);
    }
    MeasureLevel(state, session, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_GeneratePlatform)->Arg(1)->Arg(36)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_GeneratePlatformLongest(benchmark::State& state) {
    GameSession session(RealContent());
    for (int i = 0; i < 6; ++i) {
        session.Step(kFrame);
    }
    MeasureLevel(state, session, LongestLevel());
}
BENCHMARK(BM_GeneratePlatformLongest)->Unit(benchmark::kMicrosecond);
} // namespace
