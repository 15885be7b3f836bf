#include "platform/engine/Engine.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

#include <benchmark/benchmark.h>

namespace {
// A HUD-sized UI: 20 screens of 10 labels, 10 sprites and 5 buttons each, half of them
// hidden, beside 400 plain scene objects.
void BuildUi(Scene& scene) {
    scene.CreateObject("UIRoot").AddComponent<UIRoot>();
    for (int i = 0; i < 400; ++i) {
        scene.CreateObject("Tile");
    }
    for (int s = 0; s < 20; ++s) {
        GameObject& screen = scene.CreateObject("Screen");
        screen.SetActive(s % 2 == 0);
        for (int i = 0; i < 10; ++i) {
            scene.CreateObject("Label", &screen).AddComponent<UILabel>().SetText("Best : 12");
            scene.CreateObject("Sprite", &screen).AddComponent<UISprite>().depth = i;
        }
        for (int i = 0; i < 5; ++i) {
            GameObject& button = scene.CreateObject("Btn", &screen);
            button.transform().SetLocalPosition({-300.0f + 120.0f * i, 100.0f * s - 900.0f, 0});
            button.AddComponent<Widget>().depth = s;
            button.AddComponent<UIButton>();
        }
    }
}

void BM_UIDrawListCollect(benchmark::State& state) {
    Engine engine(PrefsStore::InMemory());
    BuildUi(engine.scene());
    for (auto _ : state) {
        benchmark::DoNotOptimize(UIDrawList::Collect(engine.scene()));
    }
}
BENCHMARK(BM_UIDrawListCollect);

void BM_UIHitTest(benchmark::State& state) {
    Engine engine(PrefsStore::InMemory());
    BuildUi(engine.scene());
    for (auto _ : state) {
        benchmark::DoNotOptimize(UIRoot::instance->HitTest({540.0f, 960.0f}));
    }
}
BENCHMARK(BM_UIHitTest);
} // namespace
