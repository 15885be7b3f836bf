/*
 * Checks the rendered picture itself, not just the scene behind it. Each test steps a fresh
 * session for half a second, saves a screenshot, loads it back as pixels and compares colours at
 * places worked out from the scene. This needs an offscreen GL context, and without one the tests
 * are skipped.
 */
#include "assembly/GameSession.h"
#include "content/GameFont.h"
#include "level/Platform_Manager.h"
#include "platform/backend/sdl/Screenshot.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderError.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UILabel.h"
#include "support/OffscreenGl.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stb_image.h>

namespace {
// Adds up the differences of red, green and blue in byte steps, from 0 for equal colours to 765
// for black against white. Alpha is ignored.
float Distance(const unsigned char* pixel, Color colour) {
    return std::abs(pixel[0] - colour.r * 255.0f) + std::abs(pixel[1] - colour.g * 255.0f) +
           std::abs(pixel[2] - colour.b * 255.0f);
}

// The level as it first appears, rendered by skipstone run's screenshot path at 540 x 960.
class GameScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The probe lives only as long as this if statement, so it is gone before the screenshot
        // is rendered.
        if (OffscreenGl probe; !probe.made()) {
            GTEST_SKIP() << probe.why();
        }
        SessionOptions options;
        options.assetDir = SKIPSTONE_ASSET_DIR;
        options.screenWidth = 540;
        options.screenHeight = 960;
        session = std::make_unique<GameSession>(options);
        for (int frame = 0; frame < 30; ++frame) {
            session->Step(1.0f / 60.0f);
        }
        RenderScreenshot(session->engine(), LoadGameFont(SKIPSTONE_ASSET_DIR),
                         dir.Path() / "shot.png");
        int channels = 0;
        // The final 4 makes the loader return four bytes a pixel whatever the file holds, and At
        // counts on that.
        pixels = stbi_load((dir.Path() / "shot.png").c_str(), &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr);
    }

    // Also runs after a skipped or failed SetUp, where pixels is still null and freeing it does
    // nothing.
    void TearDown() override { stbi_image_free(pixels); }

    // Rows lie one after another from the top: in a picture 540 wide, pixel (2, 1) starts at byte
    // (540 + 2) * 4 = 2168. The caller must keep x and y inside the picture.
    const unsigned char* At(int x, int y) const { return pixels + (y * width + x) * 4; }

    // Where a world point lands in the picture, rows counted from the top.
    glm::ivec2 OnScreen(glm::vec3 world) {
        RenderFrameBuilder frames;
        const RenderFrame& frame =
            frames.Build(session->engine().scene(), session->engine().display(), 540, 960);
        glm::vec4 clip = frame.projection * frame.view * glm::vec4(world, 1.0f);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // The picture's rows run downwards, so y is flipped: 1 lands on row 0 and -1 on row 960,
        // just past the last.
        return {static_cast<int>((ndc.x + 1.0f) * 0.5f * 540.0f),
                static_cast<int>((1.0f - ndc.y) * 0.5f * 960.0f)};
    }

    TempDir dir;
    std::unique_ptr<GameSession> session;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
};

TEST_F(GameScreenshotTest, BackgroundShowsTheCamerasDayColour) {
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    Color sky = session->engine().scene().FindObjectOfType<Camera>()->backgroundColor();
    int skyPixels = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            skyPixels += Distance(At(x, y), sky) <= 3.0f ? 1 : 0;
        }
    }
    // A tenth of 540 x 960 is 51840 pixels, which leaves plenty of room for the track and the HUD.
    EXPECT_GT(skyPixels, width * height / 10);
}

TEST_F(GameScreenshotTest, PlatformUnderTheBallShowsTheSafeColour) {
    const Platform_Manager& track = *Platform_Manager::instance;
    ASSERT_FALSE(track.PlatformList.empty());
    // The middle tile of the platform the ball rests on, at the near edge of its top face,
    // clear of the ball standing on its centre.
    GameObject& platform = *track.PlatformList.at(1);
    // Child 2 is the middle one of a platform's five tiles.
    GameObject& tile = *platform.GetChild(2);
    glm::vec3 nearEdge = glm::vec3(tile.transform().localToWorld() * glm::vec4(0, 0.5f, -0.4f, 1));
    glm::ivec2 at = OnScreen(nearEdge);
    ASSERT_TRUE(at.x >= 0 && at.x < width && at.y >= 0 && at.y < height);

    // The track's materials swap roles at every tank, so the start's safe colour is the one
    // its own tiles wear, and the other of the two is the colour of its spikes.
    Color safe = tile.GetComponent<MeshRenderer>()->sharedMaterial()->color();
    Color spike =
        track.correctMat->color() == safe ? track.incorrectMat->color() : track.correctMat->color();
    Color sky = session->engine().scene().FindObjectOfType<Camera>()->backgroundColor();
    const unsigned char* pixel = At(at.x, at.y);
    // The limit of 24 allows for some shading; the two comparisons after it make sure the pixel is
    // still closer to the safe colour than to the others it could be mistaken for.
    EXPECT_LT(Distance(pixel, safe), 24.0f);
    EXPECT_LT(Distance(pixel, safe), Distance(pixel, spike));
    EXPECT_LT(Distance(pixel, safe), Distance(pixel, sky));
}

TEST_F(GameScreenshotTest, ScoreLabelAreaHoldsText) {
    GameObject* object = session->engine().scene().Find("ScoreLabel");
    ASSERT_NE(object, nullptr);
    const UILabel& label = *object->GetComponent<UILabel>();
    ASSERT_FALSE(label.text().empty());
    UIRect rect = label.worldRect();
    float scale = 540.0f / UICanvas::kWidth;
    int ink = 0;
    // The label's rectangle is measured from the middle of the canvas with y up, while rows count
    // from the top. Its upper edge therefore gives the first row: at a scale of 0.5, a top edge at
    // 800 starts at row 480 - 400 = 80.
    for (int y = static_cast<int>(480 - rect.max().y * scale); y < 480 - rect.min().y * scale;
         ++y) {
        for (int x = static_cast<int>(270 + rect.min().x * scale); x < 270 + rect.max().x * scale;
             ++x) {
            // Only pixels near the label's own colour count as ink, so the background behind the
            // text adds nothing.
            ink += Distance(At(x, y), label.color()) < 30.0f ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 100);
}
} // namespace
