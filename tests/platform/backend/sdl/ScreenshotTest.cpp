/*
 * Takes a screenshot of an engine's scene and reads the PNG back with stb_image to check its size
 * and first pixel. The screen size is set on the engine and one frame is stepped before the shot.
 * Failure to write is expected as a RenderError that holds the path.
 */
#include "platform/backend/sdl/Screenshot.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderError.h"
#include "platform/storage/PrefsStore.h"
#include "support/GameFontForTests.h"
#include "support/OffscreenGl.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stb_image.h>

namespace {
TEST(ScreenshotTest, LastFrameIsWrittenAsPngOfTheScreenSize) {
    // The probe just finds out whether GL works here. It is gone when the if statement ends, so
    // the screenshot does not rely on its context.
    if (OffscreenGl probe; !probe.made()) {
        GTEST_SKIP() << probe.why();
    }
    TempDir dir;
    Engine engine(PrefsStore::InMemory());
    engine.SetScreenSize(90, 160);
    engine.scene()
        .CreateObject("Main Camera")
        .AddComponent<Camera>()
        .SetBackgroundColor(Color{1, 0.5f, 0, 1});
    engine.Step(1.0f / 60);

    RenderScreenshot(engine, GameFontForTests(), dir.Path() / "shot.png");

    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels gives RGBA bytes whatever the file stores, so pixels[3] is alpha.
    unsigned char* pixels =
        stbi_load((dir.Path() / "shot.png").c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 90);
    EXPECT_EQ(height, 160);
    EXPECT_EQ(pixels[0], 255);
    // 0.5 falls between 127 and 128, so either is accepted.
    EXPECT_NEAR(pixels[1], 128, 1);
    EXPECT_EQ(pixels[2], 0);
    EXPECT_EQ(pixels[3], 255);
    stbi_image_free(pixels);
}

TEST(ScreenshotTest, UnwritableFileIsAnErrorNamingIt) {
    if (OffscreenGl probe; !probe.made()) {
        GTEST_SKIP() << probe.why();
    }
    Engine engine(PrefsStore::InMemory());
    engine.SetScreenSize(8, 8);
    try {
        RenderScreenshot(engine, GameFontForTests(), "/nonexistent-dir/shot.png");
        FAIL() << "no error";
    } catch (const RenderError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/shot.png"), std::string::npos);
    }
}
} // namespace
