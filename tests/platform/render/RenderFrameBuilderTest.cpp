/*
 * Builds small scenes and checks the RenderFrame made from them, the plain description of what is
 * to be drawn. Build walks the scene's renderers and sorts them into batches by mesh, pattern and
 * blending, adds rims and shadows, and keeps models under a UI layer apart in a list ordered among
 * the widgets. Camera and RenderSettings supply lens, background, fog and tag patterns. Settings
 * are read when Build runs, so each test arranges its scene first, then builds, then reads the
 * frame.
 */
#include "platform/render/RenderFrameBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/UILayer3D.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "support/GameFontForTests.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {
class RenderFrameBuilderTest : public ::testing::Test {
protected:
    RenderFrameBuilderTest() {
        // The constructor's body runs after all members are built, so the stream can be handed
        // over although it is declared below the engine. It collects what the pattern and log
        // tests read back.
        engine.trace().SetOutput(&trace);
        GameObject& cameraObject = engine.scene().CreateObject("Main Camera");
        camera = &cameraObject.AddComponent<Camera>();
    }

    // Gives each renderer an object of its own, at the scene's root unless a parent is passed. The
    // shared pointer is moved into the renderer, but callers pass copies of it, so one material
    // can serve many objects.
    MeshRenderer& AddRenderer(const std::string& name, const std::string& mesh,
                              std::shared_ptr<Material> material, GameObject* parent = nullptr) {
        GameObject& object = engine.scene().CreateObject(name, parent);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    // The result is a reference to a frame, not a copy, so the tests finish reading one frame
    // before they build the next. The size is that of a portrait view, 540 by 960.
    const RenderFrame& Build() { return frames.Build(engine.scene(), engine.display(), 540, 960); }

    Engine engine{PrefsStore::InMemory()};
    std::ostringstream trace;
    Camera* camera = nullptr;
    RenderFrameBuilder frames;
    // Made and coloured in place, so every test starts with its own fresh, opaque material that no
    // other test has changed.
    std::shared_ptr<Material> blue = [] {
        auto m = std::make_shared<Material>("Block1Mat");
        m->SetColor(Color{0.2f, 0.6f, 0.9f, 1.0f});
        return m;
    }();
};

TEST_F(RenderFrameBuilderTest, RenderersOfOneMeshShareOneBatch) {
    for (int i = 0; i < 5; ++i) {
        AddRenderer("tile", "tile", blue);
    }
    AddRenderer("dot", "perfectDot", blue);

    const RenderFrame& frame = Build();
    // Batches come in the order in which their meshes first appear: five tiles make the first, the
    // dot the second, six instances in all.
    ASSERT_EQ(frame.batches.size(), 2u);
    EXPECT_EQ(frame.batches[0].mesh->name(), "tile");
    EXPECT_EQ(frame.batches[0].instances.size(), 5u);
    EXPECT_EQ(frame.batches[1].instances.size(), 1u);
    EXPECT_EQ(frame.InstanceCount(), 6u);
}

TEST_F(RenderFrameBuilderTest, ModelsOfTheUiLayerAreUiModelsCutToTheirPanelNeverWorldBatches) {
    GameObject& layer = engine.scene().CreateObject("UIRoot3D");
    layer.AddComponent<UILayer3D>();
    GameObject& view = engine.scene().CreateObject("Carousel", &layer);
    // The panel moves its contents and its clip alike: the model at x 180 inside the view at y 70
    // ends up at (180, 70, 0), and the clip rectangle is centred on (0, 70).
    view.transform().SetLocalPosition({0, 70, 0});
    UIPanel& panel = view.AddComponent<UIPanel>();
    panel.clipping = true;
    panel.clipSize = {600, 200};
    MeshRenderer& inside = AddRenderer("model", "cube", blue, &view);
    inside.transform().SetLocalPosition({180, 0, 0});
    inside.transform().SetLocalScale(glm::vec3(100));
    // Sits directly under the layer with no panel above it, so it has nothing to be cut to and its
    // clip stays empty.
    AddRenderer("free", "sphere", blue, &layer);
    AddRenderer("hidden", "cube", blue, &layer).gameObject().SetActive(false);
    AddRenderer("world", "tile", blue);

    const RenderFrame& frame = Build();

    ASSERT_EQ(frame.batches.size(), 1u);
    EXPECT_EQ(frame.batches[0].mesh->name(), "tile");
    ASSERT_EQ(frame.uiModels.size(), 2u);
    EXPECT_EQ(frame.uiModels[0].mesh->name(), "cube");
    // Column 3 of a model matrix holds the translation, so this compares the model's place in the
    // world.
    EXPECT_EQ(frame.uiModels[0].instance.model[3], glm::vec4(180, 70, 0, 1));
    EXPECT_EQ(frame.uiModels[0].instance.color, blue->color());
    ASSERT_TRUE(frame.uiModels[0].clip.has_value());
    EXPECT_EQ(*frame.uiModels[0].clip, (UIRect{{0, 70}, {600, 200}}));
    EXPECT_FALSE(frame.uiModels[1].clip.has_value());
}

// Each quad of a sprite is four vertices: the models of a layer come after the widgets of
// its depth and below, a shallower layer's before a deeper one's.
TEST_F(RenderFrameBuilderTest, UiModelsDrawAmongTheWidgetsByTheirLayersDepth) {
    // Created out of depth order on purpose, so that the frame comes out right only if the builder
    // sorts by depth and does not keep the order of creation.
    for (int depth : {20, 1, 10}) {
        GameObject& object = engine.scene().CreateObject("sprite" + std::to_string(depth));
        UISprite& sprite = object.AddComponent<UISprite>();
        sprite.iconSet = "ui";
        sprite.SetSpriteName("rect");
        sprite.width = 100;
        sprite.height = 100;
        sprite.depth = depth;
    }
    for (auto [mesh, depth] : {std::pair{"cube", 15}, std::pair{"sphere", 5}}) {
        GameObject& layer = engine.scene().CreateObject(std::string("layer") + mesh);
        layer.AddComponent<UILayer3D>().depth = depth;
        AddRenderer(mesh, mesh, blue, &layer);
    }
    // The fixture's own builder is made without a font; this one gets the font for a scene with
    // widgets. It must stay alive while its frame is read.
    RenderFrameBuilder withUi(&GameFontForTests());

    const RenderFrame& frame = withUi.Build(engine.scene(), engine.display(), 540, 960);

    ASSERT_EQ(frame.ui.size(), 12u);
    ASSERT_EQ(frame.uiModels.size(), 2u);
    EXPECT_EQ(frame.uiModels[0].mesh->name(), "sphere");
    // The sphere's layer has depth 5, so one sprite, that of depth 1, comes before it: 4 vertices.
    // The cube's depth of 15 lets the sprites of depth 1 and 10 go first: 8 vertices.
    EXPECT_EQ(frame.uiModels[0].uiBefore, 4u);
    EXPECT_EQ(frame.uiModels[1].mesh->name(), "cube");
    EXPECT_EQ(frame.uiModels[1].uiBefore, 8u);
}

TEST_F(RenderFrameBuilderTest, APatternedMaterialDrawsInABatchOfItsOwn) {
    // The copy keeps mesh partners and colour the same, so the pattern alone is what splits the
    // batch. The two plain tiles still join, although the cracked one was added between them.
    auto cracked = blue->Copy("Cracked1Mat");
    cracked->pattern = SurfacePattern::Cracks;
    AddRenderer("plain", "tile", blue);
    AddRenderer("cracked", "tile", cracked);
    AddRenderer("plain2", "tile", blue);

    const RenderFrame& frame = Build();
    ASSERT_EQ(frame.batches.size(), 2u);
    EXPECT_EQ(frame.batches[0].pattern, SurfacePattern::None);
    EXPECT_EQ(frame.batches[0].instances.size(), 2u);
    EXPECT_EQ(frame.batches[1].pattern, SurfacePattern::Cracks);
    EXPECT_EQ(frame.batches[1].instances.size(), 1u);
}

// A tag's pattern shows on every object of the tag whatever its material, and gives way to
// a material's own.
TEST_F(RenderFrameBuilderTest, ATagsPatternDrawsOnItsObjectsUnlessTheirMaterialHasOne) {
    auto cracked = blue->Copy("Cracked1Mat");
    cracked->pattern = SurfacePattern::Cracks;
    AddRenderer("spike", "tile", blue).gameObject().SetTag("Spike");
    AddRenderer("crackedSpike", "tile", cracked).gameObject().SetTag("Spike");
    AddRenderer("base", "tile", blue).gameObject().SetTag("Base");
    // Set after the objects exist and before the build: the pattern is looked up by tag while the
    // frame is made, not stored in the renderers.
    RenderSettings::SetTagPattern("Spike", SurfacePattern::Stripes);

    const RenderFrame& frame = Build();
    ASSERT_EQ(frame.batches.size(), 3u);
    EXPECT_EQ(frame.batches[0].pattern, SurfacePattern::Stripes);
    EXPECT_EQ(frame.batches[1].pattern, SurfacePattern::Cracks);
    EXPECT_EQ(frame.batches[2].pattern, SurfacePattern::None);
    EXPECT_EQ(TraceRecords(trace.str(), "pattern"),
              (std::vector<nlohmann::json>{
                  {{"t", 0.0}, {"ev", "pattern"}, {"tag", "Spike"}, {"value", "stripes"}}}));

    // Stripes again changes nothing and leaves no record; None is a change and leaves the second.
    // With its tag pattern gone the spike joins the base tile, so three batches become two while
    // the cracked one stays apart.
    RenderSettings::SetTagPattern("Spike", SurfacePattern::Stripes);
    RenderSettings::SetTagPattern("Spike", SurfacePattern::None);
    EXPECT_EQ(Build().batches.size(), 2u);
    EXPECT_EQ(TraceRecords(trace.str(), "pattern").size(), 2u) << "only changes are traced";
}

// The rim is a shell 0.035 wider on every side, darker, unlit and drawn inside out; the
// shadow starts below the shape's centre at its lowest and reaches a little past its side.
TEST_F(RenderFrameBuilderTest, AnOutlinedShadowCasterGivesARimAndAShadow) {
    auto ball = std::make_shared<Material>("PebbleMat");
    ball->SetColor(Color{0.5f, 1.0f, 0.2f, 1.0f});
    ball->outlined = true;
    ball->castsShadow = true;
    MeshRenderer& renderer = AddRenderer("Pebble", "sphere", ball);
    renderer.transform().SetLocalPosition({1, 2, 3});
    renderer.transform().SetLocalScale(glm::vec3(0.5f));

    const RenderFrame& frame = Build();

    ASSERT_EQ(frame.batches.size(), 2u);
    EXPECT_FALSE(frame.batches[0].outline);
    const RenderFrame::Batch& rim = frame.batches[1];
    EXPECT_TRUE(rim.outline);
    EXPECT_TRUE(rim.unlit);
    EXPECT_FALSE(rim.blended);
    ASSERT_EQ(rim.instances.size(), 1u);
    // The x scale of the rim is the ball's 0.5 plus 0.035 on both sides: 0.5 + 0.07 = 0.57. The
    // rim keeps the ball's centre, so it shows evenly all round.
    EXPECT_NEAR(rim.instances[0].model[0][0], 0.57f, 1e-5f);
    EXPECT_EQ(glm::vec3(rim.instances[0].model[3]), glm::vec3(1, 2, 3));
    // Green falls from 1.0 to 0.3 while alpha stays at 1, so the rim is darker but does not turn
    // into a blended batch.
    EXPECT_NEAR(rim.instances[0].color.g, 0.3f, 1e-5f);
    EXPECT_EQ(rim.instances[0].color.a, 1.0f);
    ASSERT_EQ(frame.shadows.size(), 1u);
    // The ball is 0.5 wide, so its lowest point is 2 - 0.25 = 1.75 at the same x and z. The radius
    // of 0.3 is a little more than the half width of 0.25.
    EXPECT_EQ(frame.shadows[0].foot, glm::vec3(1, 1.75f, 3));
    EXPECT_NEAR(frame.shadows[0].radius, 0.3f, 1e-5f);
}

TEST_F(RenderFrameBuilderTest, InstancesCarryWorldMatrixAndMaterialColour) {
    GameObject& platform = engine.scene().CreateObject("platform");
    platform.transform().SetLocalPosition({0, 0.5f, 12});
    MeshRenderer& tile = AddRenderer("tile", "tile", blue, &platform);
    tile.transform().SetLocalPosition({-2, 0, 0});
    // Recolours this renderer's own copy, so the instance must turn red while the shared blue
    // keeps its values.
    tile.material().SetColor(Color{1, 0, 0, 1});

    // The position adds up along the parents: (0, 0.5, 12) and (-2, 0, 0) give (-2, 0.5, 12).
    // Using at() makes a missing batch or instance throw instead of reading past the end.
    const RenderFrame::Instance& instance = Build().batches.at(0).instances.at(0);
    EXPECT_EQ(glm::vec3(instance.model[3]), glm::vec3(-2, 0.5f, 12));
    EXPECT_EQ(instance.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(blue->color(), (Color{0.2f, 0.6f, 0.9f, 1.0f}));
}

TEST_F(RenderFrameBuilderTest, InactiveDisabledAndTemplateRenderersAreNotDrawn) {
    AddRenderer("shown", "tile", blue);
    AddRenderer("hidden", "tile", blue).gameObject().SetActive(false);
    AddRenderer("off", "tile", blue).SetEnabled(false);
    GameObject& parent = engine.scene().CreateObject("parent");
    AddRenderer("child", "tile", blue, &parent);
    // The child was already in place and is itself active; being under an inactive parent is
    // enough to hide it.
    parent.SetActive(false);
    AddRenderer("template", "tile", blue, &engine.scene().templates());
    // An empty mesh name means there is nothing to draw, for instance on an object that just holds
    // a material.
    AddRenderer("colourHolder", "", blue);

    EXPECT_EQ(Build().InstanceCount(), 1u);
}

TEST_F(RenderFrameBuilderTest, TranslucentColoursDrawAfterOpaqueOnes) {
    auto glass = std::make_shared<Material>("SplashMat");
    glass->SetColor(Color{1, 1, 1, 0.5f});
    // Added first on purpose: without sorting, the translucent splash would be drawn before the
    // opaque tile, and what lies behind it could not show through.
    AddRenderer("splash", "splash", glass);
    AddRenderer("tile", "tile", blue);
    AddRenderer("clearTile", "tile", glass);

    const RenderFrame& frame = Build();
    ASSERT_EQ(frame.batches.size(), 3u);
    EXPECT_FALSE(frame.batches[0].blended);
    EXPECT_TRUE(frame.batches[1].blended);
    // The clear tile uses the same mesh as the opaque one but cannot join it, since blending is
    // set for a whole batch.
    EXPECT_TRUE(frame.batches[2].blended);
}

TEST_F(RenderFrameBuilderTest, UnknownMeshIsSkippedWithOneLogLine) {
    AddRenderer("a", "teapot", blue);
    AddRenderer("b", "teapot", blue);
    // Two renderers over three builds meet the unknown mesh six times, yet one line is logged, so
    // a bad name does not flood the log frame after frame.
    Build();
    Build();

    EXPECT_EQ(Build().InstanceCount(), 0u);
    auto logs = TraceRecords(trace.str(), "log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0]["text"].get<std::string>().find("teapot"), std::string::npos);
}

TEST_F(RenderFrameBuilderTest, CameraGivesBackgroundLensAndFog) {
    camera->SetBackgroundColor(Color{0.1f, 0.2f, 0.3f, 1});
    camera->SetFieldOfView(45.0f);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color{0.9f, 0.8f, 0.7f, 1});
    RenderSettings::SetFogDistances(5, 40);

    const RenderFrame& frame = Build();
    EXPECT_EQ(frame.background, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(frame.fog);
    EXPECT_EQ(frame.fogColor, (Color{0.9f, 0.8f, 0.7f, 1}));
    EXPECT_EQ(frame.fogStart, 5.0f);
    EXPECT_EQ(frame.fogEnd, 40.0f);
    // The vertical field of view: a point on the top edge of the view at distance 1.
    glm::vec4 edge = frame.projection * glm::vec4(0, std::tan(glm::radians(22.5f)), -1, 1);
    // Half of 45 degrees is 22.5, whose tangent is about 0.414. A point that high at distance 1
    // must land on the top edge, which is y = 1 after the division by w.
    EXPECT_NEAR(edge.y / edge.w, 1.0f, 1e-5f);
    EXPECT_EQ(frame.width, 540);
    EXPECT_EQ(frame.height, 960);
}

TEST_F(RenderFrameBuilderTest, CameraLooksAlongItsForwardAxis) {
    GameObject& eye = camera->gameObject();
    eye.transform().SetPosition({0, 3.8f, 0});
    // A positive turn about x tips the view downwards, here by 20 degrees.
    eye.transform().SetLocalEulerAngles({20, 0, 0});
    const RenderFrame& frame = Build();

    // Takes a world point through view and projection, then divides by w, which gives screen
    // coordinates from -1 to 1 with the middle at 0.
    auto onScreen = [&](glm::vec3 world) {
        glm::vec4 clip = frame.projection * frame.view * glm::vec4(world, 1);
        return glm::vec3(clip) / clip.w;
    };
    // Straight ahead along the camera's tilted forward axis is the middle of the screen.
    glm::vec3 forward = glm::vec3(eye.transform().localToWorld() * glm::vec4(0, 0, 1, 0));
    glm::vec3 middle = onScreen(glm::vec3(0, 3.8f, 0) + 10.0f * forward);
    EXPECT_NEAR(middle.x, 0.0f, 1e-5f);
    EXPECT_NEAR(middle.y, 0.0f, 1e-5f);
    // +x is to the right, and a tile below the eye line shows in the lower half.
    EXPECT_GT(onScreen({1, 0, 10}).x, 0.0f);
    // The ground point lies 3.8 below the eye and 10 ahead, about 20.8 degrees down. That is
    // slightly steeper than the camera's 20, so it falls just under the middle.
    EXPECT_LT(onScreen({0, 0, 10}).y, 0.0f);
    EXPECT_LT(std::abs(onScreen({0, 0, 10}).z), 1.0f);
}

TEST_F(RenderFrameBuilderTest, NoCameraDrawsOnlyBlack) {
    AddRenderer("tile", "tile", blue);
    // Switching the component off counts as having no camera: the tile is still in the scene, but
    // the frame has no batches and a black background.
    camera->SetEnabled(false);

    const RenderFrame& frame = Build();
    EXPECT_TRUE(frame.batches.empty());
    EXPECT_EQ(frame.background, Color::Black());
}
} // namespace
