/*
 * Checks who sees a colour change when renderers share a material. A renderer starts out pointing
 * at a shared material; the first call of material() gives it a copy of its own, which later calls
 * return and which sharedMaterial() then reports too. Setting a shared material again ends that
 * state, and cloning an object carries the look over without tying the two copies together.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PrefsStore.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace {
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

class MeshRendererTest : public ::testing::Test {
protected:
    MeshRenderer& Tile(const std::string& name) {
        MeshRenderer& renderer = scene.CreateObject(name).AddComponent<MeshRenderer>();
        renderer.mesh = "cube";
        renderer.SetSharedMaterial(shared);
        return renderer;
    }

    Engine engine{PrefsStore::InMemory()};
    // Bound to the engine's own scene, so the engine has to be declared, and thereby built, before
    // it.
    Scene& scene = engine.scene();
    std::shared_ptr<Material> shared = std::make_shared<Material>("Block1Mat");
};

TEST_F(MeshRendererTest, RecolouringTheSharedMaterialRecoloursEveryRendererUsingIt) {
    MeshRenderer& a = Tile("a");
    MeshRenderer& b = Tile("b");
    shared->SetColor(kRed);
    EXPECT_EQ(a.sharedMaterial()->color(), kRed);
    EXPECT_EQ(b.sharedMaterial().get(), shared.get());
}

TEST_F(MeshRendererTest, MaterialMakesOneOwnCopyThatLeavesTheSharedOneAlone) {
    shared->SetColor(kRed);
    MeshRenderer& ball = Tile("ball");
    MeshRenderer& tile = Tile("tile");
    Material& own = ball.material();
    EXPECT_EQ(own.color(), kRed);
    // The same address twice: a second call must not copy again, or the reference held in own
    // would no longer be the material drawn.
    EXPECT_EQ(&ball.material(), &own);
    EXPECT_TRUE(ball.hasOwnMaterial());
    own.SetColor(kBlue);
    EXPECT_EQ(shared->color(), kRed);
    EXPECT_EQ(tile.sharedMaterial()->color(), kRed);
    // The copy is cut off in both directions: after blue left the shared material red, white on
    // the shared one leaves the copy blue.
    shared->SetColor(Color::White());
    EXPECT_EQ(own.color(), kBlue);
}

// A character recoloured through its own copy keeps its rim, shadow and pattern.
TEST_F(MeshRendererTest, AnOwnCopyKeepsTheSharedMaterialsLook) {
    shared->pattern = SurfacePattern::Cracks;
    shared->outlined = true;
    shared->castsShadow = true;
    shared->unlit = true;
    // The copy takes the values of this moment, so the shared material's fields are set before the
    // call.
    Material& own = Tile("ball").material();
    EXPECT_EQ(own.pattern, SurfacePattern::Cracks);
    EXPECT_TRUE(own.outlined);
    EXPECT_TRUE(own.castsShadow);
    EXPECT_TRUE(own.unlit);
}

TEST_F(MeshRendererTest, ARendererWithoutAMaterialGetsItsOwnOnFirstUse) {
    MeshRenderer& bare = scene.CreateObject("bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    bare.material().SetColor(kRed);
    EXPECT_EQ(bare.sharedMaterial()->color(), kRed);
}

TEST_F(MeshRendererTest, SettingASharedMaterialAgainDropsTheOwnCopy) {
    MeshRenderer& ball = Tile("ball");
    ball.material().SetColor(kBlue);
    // Passing the very same shared material is not a no-op: it still discards the blue copy.
    ball.SetSharedMaterial(shared);
    EXPECT_FALSE(ball.hasOwnMaterial());
    EXPECT_EQ(ball.sharedMaterial().get(), shared.get());
}

TEST_F(MeshRendererTest, ACloneSharesTheMaterialButNeverTheOriginalsOwnCopy) {
    MeshRenderer& original = Tile("tile");
    MeshRenderer* plain = scene.Instantiate(original.gameObject()).GetComponent<MeshRenderer>();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->mesh, "cube");
    EXPECT_EQ(plain->sharedMaterial().get(), shared.get());

    original.material().SetColor(kRed);
    MeshRenderer* copy = scene.Instantiate(original.gameObject()).GetComponent<MeshRenderer>();
    // The clone's copy starts from the original's red, not from the shared material's white, yet
    // it is a separate object, so blue on one leaves the other red.
    Material& copyOwn = copy->material();
    EXPECT_NE(&copyOwn, &original.material());
    EXPECT_EQ(copyOwn.color(), kRed);
    copyOwn.SetColor(kBlue);
    EXPECT_EQ(original.material().color(), kRed);
    EXPECT_EQ(shared->color(), Color::White());
}

TEST_F(MeshRendererTest, ColourChangesAreTracedOnlyWhenTheColourChanges) {
    std::ostringstream out;
    engine.trace().SetOutput(&out);
    shared->SetColor(Color{0.5f, 0.25f, 0.1f, 1});
    // The same colour a second time adds no record, so the whole output is one line; its time is
    // 0.0 because the engine was not stepped.
    shared->SetColor(Color{0.5f, 0.25f, 0.1f, 1});
    EXPECT_EQ(out.str(),
              "{\"t\":0.0,\"ev\":\"colour\",\"name\":\"Block1Mat\",\"rgba\":[0.5,0.25,0.1,1.0]}\n");
}
} // namespace
