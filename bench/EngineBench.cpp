/*
 * Times three engine workloads: stepping a scene full of tweens and delayed calls, casting one
 * ray, and tearing down a built track. Each benchmark makes its own Engine on an in-memory
 * preferences store and fills the scene through it before measuring. The first two build once,
 * ahead of the loop. The teardown uses up its objects on each pass, so it rebuilds them inside the
 * loop with the clock paused.
 */
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/storage/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace {
class Ticker : public Cloneable<Ticker> {
public:
    // Registers the method under the name that Invoke is given below, so the two strings must
    // match.
    Ticker() { Define("Tick", &Ticker::Tick); }
    void Tick() { ++ticks; }
    int ticks = 0;
};

// One frame with 1,000 live tweens and 500 pending delayed calls.
void BM_EngineFrame(benchmark::State& state) {
    Engine engine(PrefsStore::InMemory());
    Scene& scene = engine.scene();
    GameObject& holder = scene.CreateObject("holder");
    Ticker& ticker = holder.AddComponent<Ticker>();
    for (int i = 0; i < 1000; ++i) {
        GameObject& node = scene.CreateObject("n", &holder);
        engine.tweens().MoveLocal(node, glm::vec3(0, 0, 1e6f), 1.0f, Ease::Linear);
    }
    for (int i = 0; i < 500; ++i) {
        // The delays run from 1,000,000 to 1,000,499. At 1/60 a step the first would fall due
        // after about 60 million steps, so the calls stay pending while the loop runs.
        ticker.Invoke("Tick", 1e6f + static_cast<float>(i));
    }
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(ticker.ticks);
}
BENCHMARK(BM_EngineFrame);

// A downward ray among 600 box colliders laid out like a long track.
void BM_RaycastDown600(benchmark::State& state) {
    Engine engine(PrefsStore::InMemory());
    Scene& scene = engine.scene();
    for (int i = 0; i < 120; ++i) {
        GameObject& platform = scene.CreateObject("platform");
        // The track climbs half a unit for every two forward: i = 0 gives (0, -0.5, 8) and i = 119
        // gives (0, 59, 246).
        platform.transform().SetLocalPosition({0, 0.5f * (i - 1), 2.0f * i + 8});
        for (int k = 0; k < 5; ++k) {
            GameObject& tile = scene.CreateObject("tile", &platform);
            tile.transform().SetLocalPosition({k - 2.0f, 0, 0});
            tile.AddComponent<BoxCollider>().size = {1, 0.5f, 1};
        }
    }
    // The new objects live through one step here, which keeps first-frame work out of the timed
    // loop.
    engine.Step(1.0f / 60.0f);
    // The ray starts just above platform 60, which lies at y = 29.5 and z = 128. Its middle tile
    // (k = 2) spans x from -0.5 to 0.5, so x = 0.3 falls on it.
    glm::vec3 origin{0.3f, 30.0f, 2.0f * 60 + 8};
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.physics().Raycast(origin, {0, -1, 0}, 40.0f));
    }
}
BENCHMARK(BM_RaycastDown600);

// The end of a level: 110 platforms of five tiles (collider and renderer each) that have
// lived through a frame, destroyed and torn down at the end of the frame.
void BM_SceneTeardown110Platforms(benchmark::State& state) {
    Engine engine(PrefsStore::InMemory());
    Scene& scene = engine.scene();
    auto material = std::make_shared<Material>("Block1Mat");
    std::vector<GameObject*> platforms;
    for (auto _ : state) {
        state.PauseTiming();
        // The pointers kept from the last pass name destroyed platforms, so they must go before
        // the new ones are added, or the destroy loop would use them again.
        platforms.clear();
        for (int i = 0; i < 110; ++i) {
            GameObject& platform = scene.CreateObject("platform");
            platform.transform().SetLocalPosition({0, -0.5f, 2.0f * i + 8});
            for (int k = 0; k < 5; ++k) {
                GameObject& tile = scene.CreateObject("tile", &platform);
                tile.transform().SetLocalPosition({k - 2.0f, 0, 0});
                tile.AddComponent<BoxCollider>().size = {1, 0.5f, 1};
                tile.AddComponent<MeshRenderer>().SetSharedMaterial(material);
            }
            platforms.push_back(&platform);
        }
        engine.Step(1.0f / 60.0f);
        state.ResumeTiming();
        for (GameObject* platform : platforms) {
            scene.Destroy(*platform);
        }
        // Called directly and not through Step, so the time covers the teardown without the rest
        // of a frame.
        scene.ProcessDestroys();
    }
    benchmark::DoNotOptimize(engine.physics().colliderCount());
}
BENCHMARK(BM_SceneTeardown110Platforms);
} // namespace
