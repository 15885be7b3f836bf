/*
 * Renders small scenes through GlesRenderDevice into an offscreen window and checks the pixels
 * read back. The fixture puts objects into an engine's scene, RenderFrameBuilder turns the scene
 * into a RenderFrame, and the device draws it. The still scene tests instead edit a finished frame
 * and compare a device that has already drawn it several times with one that has drawn nothing
 * yet.
 */
#include "platform/backend/sdl/GlesRenderDevice.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UiQuadBuilder.h"
#include "platform/storage/PrefsStore.h"
#include "support/GameFontForTests.h"
#include "support/OffscreenGl.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {
// A camera at the origin looking along +z, and helpers to put coloured meshes before it.
class GlesRenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a GL context the test is skipped before the device is made; GoogleTest then
        // doesn't run the test body, so device is never used while null.
        if (!gl.made()) {
            GTEST_SKIP() << gl.why();
        }
        device = std::make_unique<GlesRenderDevice>();
        GameObject& eye = engine.scene().CreateObject("Main Camera");
        camera = &eye.AddComponent<Camera>();
        camera->SetBackgroundColor(Color{0.2f, 0.4f, 0.6f, 1});
    }

    GameObject& Put(const std::string& mesh, glm::vec3 at, Color color,
                    glm::vec3 scale = {1, 1, 1}) {
        GameObject& object = engine.scene().CreateObject(mesh);
        object.transform().SetLocalPosition(at);
        object.transform().SetLocalScale(scale);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        // Each object gets a material of its own, even when mesh and colour are the same as
        // another's.
        auto material = std::make_shared<Material>(mesh + "Mat");
        material->SetColor(color);
        renderer.SetSharedMaterial(material);
        return object;
    }

    // Builds the frame anew from the scene's present state, so changes to camera, fog or objects
    // count up to this call.
    Image Draw() {
        glm::ivec2 size = gl.window().drawableSize();
        device->Render(frames.Build(engine.scene(), engine.display(), size.x, size.y));
        return device->ReadPixels();
    }

    // Compares red, green and blue but not alpha, in steps of 1/255. The background's 0.2, 0.4,
    // 0.6 is expected as 51, 102, 153, each give or take 2.
    static void ExpectColour(const Image& image, int x, int y, Color expected, int tolerance = 2) {
        const std::uint8_t* p = image.Pixel(x, y);
        const float want[3] = {expected.r, expected.g, expected.b};
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(p[c], want[c] * 255.0f, tolerance)
                << "channel " << c << " at " << x << "," << y;
        }
    }

    // Declared first so that it is destroyed last: members go in reverse order, and the device
    // must go while the GL context still exists.
    OffscreenGl gl;
    Engine engine{PrefsStore::InMemory()};
    std::unique_ptr<GlesRenderDevice> device;
    RenderFrameBuilder frames;
    Camera* camera = nullptr;
};

TEST_F(GlesRenderDeviceTest, EmptySceneShowsTheBackground) {
    Image image = Draw();
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);
    ExpectColour(image, 0, 0, Color{0.2f, 0.4f, 0.6f, 1});
    ExpectColour(image, 63, 63, Color{0.2f, 0.4f, 0.6f, 1});
    // Clearing to the background isn't counted as a draw call.
    EXPECT_EQ(device->drawCalls(), 0);
}

// Seen from above, a tile's top faces the light and shows its material colour in full.
TEST_F(GlesRenderDeviceTest, TileTopShowsItsMaterialColour) {
    // Turning 90 degrees about x points the camera from +z straight down, so the tile at y -3 lies
    // in the middle of the picture.
    camera->gameObject().transform().SetLocalEulerAngles({90, 0, 0});
    Put("tile", {0, -3, 0}, Color{0.2f, 0.6f, 0.9f, 1}, {2, 0.4f, 2});

    Image image = Draw();
    ExpectColour(image, 32, 32, Color{0.2f, 0.6f, 0.9f, 1});
    // The tile doesn't reach the corner, so the background shows there.
    ExpectColour(image, 1, 1, Color{0.2f, 0.4f, 0.6f, 1});
    EXPECT_EQ(device->drawCalls(), 1);
}

TEST_F(GlesRenderDeviceTest, RightOfTheCameraIsRightOnScreenAndUpIsUp) {
    Put("cube", {1.5f, 0, 6}, Color{1, 0, 0, 1}, {0.5f, 0.5f, 0.5f});
    Put("cube", {0, 1.5f, 6}, Color{0, 1, 0, 1}, {0.5f, 0.5f, 0.5f});

    Image image = Draw();
    const std::uint8_t* right = image.Pixel(32 + 14, 32);
    // Row 0 is the top of the image, so up on screen means a smaller y.
    const std::uint8_t* up = image.Pixel(32, 32 - 14);
    // The limits are loose: what matters is which channel is strong, not the exact shade of the
    // cube's face.
    EXPECT_GT(right[0], 100);
    EXPECT_LT(right[1], 30);
    EXPECT_GT(up[1], 100);
    EXPECT_LT(up[0], 30);
}

TEST_F(GlesRenderDeviceTest, NearerSurfaceHidesTheFartherOne) {
    // Both cubes cover the middle pixel. Red is larger but centred at depth 8, behind blue at
    // depth 5.
    Put("cube", {0, 0, 8}, Color{1, 0, 0, 1}, {3, 3, 1});
    Put("cube", {0, 0, 5}, Color{0, 0, 1, 1}, {1, 1, 1});

    Image image = Draw();
    const std::uint8_t* middle = image.Pixel(32, 32);
    EXPECT_GT(middle[2], 100);
    EXPECT_LT(middle[0], 30);
}

TEST_F(GlesRenderDeviceTest, FogTurnsDistantSurfacesToTheFogColour) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color{1, 1, 1, 1});
    // Fog is complete from distance 10 on. The tile lies about 30 below the camera, so its black
    // must turn wholly white.
    RenderSettings::SetFogDistances(2, 10);
    camera->gameObject().transform().SetLocalEulerAngles({90, 0, 0});
    Put("tile", {0, -30, 0}, Color{0, 0, 0, 1}, {40, 1, 40});

    ExpectColour(Draw(), 32, 32, Color{1, 1, 1, 1});
}

TEST_F(GlesRenderDeviceTest, TranslucentColourBlendsWithWhatIsBehind) {
    camera->gameObject().transform().SetLocalEulerAngles({90, 0, 0});
    camera->SetBackgroundColor(Color::Black());
    // Half white over black gives 1 * 0.5 + 0 * 0.5 = 0.5 in each channel.
    Put("quad", {0, -2, 0}, Color{1, 1, 1, 0.5f}, {10, 1, 10});

    ExpectColour(Draw(), 32, 32, Color{0.5f, 0.5f, 0.5f, 1}, 3);
}

TEST_F(GlesRenderDeviceTest, ManyRenderersOfOneMeshTakeOneDrawCall) {
    // Five tiles to a row and 110 rows, running from z 4 to z 222. They have 550 separate
    // materials, so they can share a draw call only if batching goes by mesh.
    for (int i = 0; i < 550; ++i) {
        Put("tile", {static_cast<float>(i % 5) - 2, -1, 4 + static_cast<float>(i / 5) * 2},
            Color{0.2f, 0.6f, 0.9f, 1}, {1, 0.4f, 1});
    }
    Put("perfectDot", {0, -0.5f, 6}, Color::White(), {0.3f, 0.3f, 0.3f});
    Draw();
    // One call for the tiles and one for the dot, which is another mesh.
    EXPECT_EQ(device->drawCalls(), 2);
}

// A frame drawn after its scene stood still for a few frames, as a device that never saw
// that scene draws it.
struct StillSceneChange {
    std::string name;
    // Edits the built frame rather than the scene, so each case changes just what it names.
    std::function<void(RenderFrame&)> change;
};

void PrintTo(const StillSceneChange& c, std::ostream* os) {
    *os << c.name;
}

// GlesRenderDeviceTest is a plain fixture, so the parameter comes in through WithParamInterface.
class StillSceneTest : public GlesRenderDeviceTest,
                       public ::testing::WithParamInterface<StillSceneChange> {
protected:
    Image Render(GlesRenderDevice& on, const RenderFrame& frame) {
        on.Render(frame);
        return on.ReadPixels();
    }
};

TEST_P(StillSceneTest, TheFrameAfterShowsWhatChangedAsAFreshDrawWould) {
    Put("tile", {0, -2, 8}, Color{0.8f, 0.8f, 0.8f, 1}, {8, 0.4f, 8});
    Put("cube", {0, 0, 6}, Color{1, 0, 0, 1}, {1, 1, 1});
    // Alpha 0.5 brings a translucent mesh into the scene beside the two opaque ones.
    Put("cube", {1.5f, 1, 8}, Color{0, 1, 0, 0.5f}, {2, 2, 2});
    const glm::ivec2 size = gl.window().drawableSize();
    RenderFrame frame = frames.Build(engine.scene(), engine.display(), size.x, size.y);
    Image still;
    // Drawing the same frame repeatedly lets the device reuse whatever it may keep of an unchanged
    // scene before the change arrives.
    for (int i = 0; i < 3; ++i) {
        still = Render(*device, frame);
    }
    GetParam().change(frame);
    // Has no earlier frame to draw on, so its picture is the reference.
    GlesRenderDevice fresh;
    const Image expected = Render(fresh, frame);
    // Each change must alter the picture, and "Nothing" must not. Otherwise a change that can't be
    // seen would pass the comparison below without testing anything.
    EXPECT_EQ(expected.rgba == still.rgba, GetParam().name == "Nothing") << "what changed shows";
    // The first pass draws the change itself; the next two draw a scene that is standing still
    // again.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Render(*device, frame).rgba, expected.rgba) << "frame " << i << " after";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillSceneTest,
    ::testing::Values(StillSceneChange{"Nothing", [](RenderFrame&) {}},
                      StillSceneChange{"AMovedMesh",
                                       [](RenderFrame& f) {
                                           // Column 3 of a glm matrix holds the translation, so
                                           // this moves the mesh half a unit along x.
                                           f.batches.at(0).instances.at(0).model[3].x += 0.5f;
                                       }},
                      StillSceneChange{
                          "ARecolouredMesh",
                          [](RenderFrame& f) {
                              f.batches.at(0).instances.at(0).color = Color{0, 0, 1, 1};
                          }},
                      StillSceneChange{"AnotherBackground",
                                       [](RenderFrame& f) {
                                           f.background = Color{1, 1, 0, 1};
                                       }},
                      StillSceneChange{"ATurnedCamera",
                                       [](RenderFrame& f) {
                                           // The angle is in radians: 0.1 is a little under 6
                                           // degrees.
                                           f.view = glm::rotate(f.view, 0.1f, glm::vec3(0, 1, 0));
                                       }},
                      StillSceneChange{"FogComingIn",
                                       [](RenderFrame& f) {
                                           f.fog = true;
                                           f.fogColor = Color::White();
                                           // The cubes at depths 6 and 8 lie between start and
                                           // end, so fog tints them without hiding them.
                                           f.fogStart = 2.0f;
                                           f.fogEnd = 9.0f;
                                       }},
                      StillSceneChange{"AShadowFalling",
                                       [](RenderFrame& f) {
                                           // The tile is centred at y -2 with a height scale of
                                           // 0.4, so y -1.8 is its top for a mesh one unit high.
                                           f.shadows.push_back({{-1.5f, -1.8f, 7}, 1.5f});
                                       }},
                      StillSceneChange{"AWidgetOverTheStillScene",
                                       [](RenderFrame& f) {
                                           UIDrawItem item;
                                           item.kind = WidgetKind::Sprite;
                                           item.spriteName = "rounded";
                                           item.rect = {{0, 0}, {300, 300}};
                                           item.color = Color{1, 1, 1, 0.5f};
                                           // Static, so the builder is still there when the test
                                           // renders the frame after this lambda has returned.
                                           static UiQuadBuilder builder{GameFontForTests()};
                                           f.ui = builder.Build(std::vector<UIDrawItem>{item},
                                                                f.width, f.height);
                                           // The frame holds plain pointers to the font and the
                                           // icons, so both must outlive it.
                                           f.font = &GameFontForTests();
                                           f.icons = &IconAtlas::BuiltIn();
                                       }}),
    [](const ::testing::TestParamInfo<StillSceneChange>& row) { return row.param.name; });
} // namespace
