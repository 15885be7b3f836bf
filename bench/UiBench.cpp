/*
 * Times four UI operations against the same made-up HUD: collecting the draw list, testing a
 * point, tapping a button beside modal cards, and stepping world texts that fade. Each benchmark
 * creates its own engine and lets BuildUi fill the scene before the loop, so the setup is not
 * timed. BuildUi adds the UIRoot, which the hit test and the tap then reach through
 * UIRoot::instance.
 */
#include "platform/engine/Engine.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/PrefsStore.h"
#include "platform/tween/TweenPosition.h"
#include "platform/tween/TweenScale.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIModal.h"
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
        // Even screens stay active, which leaves ten screens of 25 controls shown and ten hidden,
        // 250 controls each way. The controls of a hidden screen are created under a parent that
        // is already inactive.
        screen.SetActive(s % 2 == 0);
        for (int i = 0; i < 10; ++i) {
            scene.CreateObject("Label", &screen).AddComponent<UILabel>().SetText("Best : 12");
            // Depths run from 0 to 9 on every screen, so sprites of different screens share the
            // same depth.
            scene.CreateObject("Sprite", &screen).AddComponent<UISprite>().depth = i;
        }
        for (int i = 0; i < 5; ++i) {
            GameObject& button = scene.CreateObject("Btn", &screen);
            // The five buttons stand 120 apart, from x = -300 to 180. Each screen has a row of its
            // own, from y = -900 for s = 0 to y = 1000 for s = 19, so no two buttons share a
            // place.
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

// A tap by name asks every modal screen whether it covers the control.
void BM_UITapUnderModals(benchmark::State& state) {
    Engine engine(PrefsStore::InMemory());
    BuildUi(engine.scene());
    for (int i = 0; i < 3; ++i) {
        GameObject& card = engine.scene().CreateObject("Card");
        // The cards are set 2000 units up, apart from the PlayBtn, which stays where it is
        // created. Their depth of 50 is above the 0 to 19 of the buttons from BuildUi.
        card.transform().SetLocalPosition({0, 2000.0f, 0});
        card.AddComponent<Widget>().depth = 50;
        card.AddComponent<UIModal>();
    }
    GameObject& button = engine.scene().CreateObject("PlayBtn");
    button.AddComponent<Widget>();
    button.AddComponent<UIButton>();
    for (auto _ : state) {
        // The same button is tapped on each pass with no step between, so the loop holds the cost
        // of the tap and not of a frame.
        benchmark::DoNotOptimize(UIRoot::instance->Tap(button));
    }
}
BENCHMARK(BM_UITapUnderModals);

// The frame of five world texts fading out as the score pops do, each beside other tweens.
void BM_FadingWorldTexts(benchmark::State& state) {
    Engine engine(PrefsStore::InMemory());
    BuildUi(engine.scene());
    for (int i = 0; i < 5; ++i) {
        GameObject& text = engine.scene().CreateObject("scoreText");
        text.AddComponent<TextMesh>();
        TweenAlpha& fade = text.AddComponent<TweenAlpha>();
        fade.from = 1;
        fade.to = 0;
        // At 1/60 a step the fade moves on by about 1.7e-8 of its length, so it is still running
        // after millions of steps.
        fade.duration = 1e6f;
        // The scale and position tweens are switched off: they sit on the object beside the fade,
        // but the fade is the one tween left enabled.
        text.AddComponent<TweenScale>().SetEnabled(false);
        text.AddComponent<TweenPosition>().SetEnabled(false);
    }
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FadingWorldTexts);
} // namespace
