#include "content/GameFont.h"
#include "platform/backend/sdl/GlesRenderDevice.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UICenterOnChild.h"
#include "support/OffscreenGl.h"
#include "support/ScreensSession.h"
#include "ui/CharacterSelection.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The assembled game drawn as the window draws it, at 540 x 960.
class GameLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl.made()) {
            GTEST_SKIP() << gl.why();
        }
        device = std::make_unique<GlesRenderDevice>();
    }

    static SessionOptions Screen() {
        SessionOptions options;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        return options;
    }

    Image Shoot(Engine& engine) {
        device->Render(frames.Build(engine.scene(), engine.display(), kWidth, kHeight));
        return device->ReadPixels();
    }

    OffscreenGl gl{kWidth, kHeight};
    FontAtlas font = LoadGameFont(SKIPSTONE_ASSET_DIR);
    std::unique_ptr<GlesRenderDevice> device;
    RenderFrameBuilder frames{&font};
};

// The card takes the whole screen, so nothing of the carousel may show through it: the
// picture is the same with the carousel's models hidden.
TEST_F(GameLookTest, TheVideoCardCoversTheCarouselModels) {
    ScreensSession game({{"FirstTime", 1}, {"Char_0", 1}}, Screen());
    game.Seconds(7.0);
    game.Press("CharacterBtn");
    game.Frames(2);
    CharacterSelection& screen = *CharacterSelection::instance;
    screen.centerOnChildObj->CenterOn(*screen.characters.at(1));
    game.Seconds(1.0);
    game.Press("VideoAdBtn");
    game.Frames(2);
    ASSERT_NE(game.engine().scene().Find("VideoCard"), nullptr);

    const Image card = Shoot(game.engine());
    screen.UIRoot3D->SetActive(false);
    const Image bare = Shoot(game.engine());

    ASSERT_EQ(card.rgba.size(), bare.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < card.rgba.size(); ++i) {
        differing += card.rgba[i] != bare.rgba[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << "the carousel's models show over the card";
}
} // namespace
