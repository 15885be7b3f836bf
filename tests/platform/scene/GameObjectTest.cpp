/*
 * Checks tags, parent and child links, path lookup and component lookup on the objects of a scene.
 * Each test gets its own engine from the fixture, with an in-memory prefs store, builds a small
 * tree through CreateObject and asserts on it. No frame is stepped here, so whatever is checked
 * takes effect in the call itself. The empty component classes serve only as distinct types to
 * look up, and the Shape family adds lookup by a base class.
 */
#include "platform/scene/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PrefsStore.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {
class Marker : public Cloneable<Marker> {};
class Other : public Cloneable<Other> {};

// A small family of kinds, as widgets are: a base, kinds of it and a kind of a kind.
class Shape : public Component {
public:
    // Shape derives from Component directly and not through Cloneable, so it supplies Clone
    // itself. Null is enough here, as no test instantiates an object that carries a Shape.
    std::unique_ptr<Component> Clone() const override { return nullptr; }
};
class Square : public Shape {};
class Circle : public Shape {};
class Disc final : public Circle {};

class GameObjectTest : public ::testing::Test {
protected:
    Engine engine{PrefsStore::InMemory()};
    // Bound to the engine above it, so it must stay declared after it: members are initialised in
    // declaration order.
    Scene& scene = engine.scene();
};

TEST_F(GameObjectTest, TagsStartUntaggedAndCompareExactly) {
    GameObject& tile = scene.CreateObject("tile");
    EXPECT_EQ(tile.tag(), "Untagged");
    tile.SetTag("Base");
    EXPECT_TRUE(tile.CompareTag("Base"));
    EXPECT_FALSE(tile.CompareTag("base"));
    EXPECT_FALSE(tile.CompareTag("Bas"));
}

TEST_F(GameObjectTest, ATagIsOneWhetherSetOrComparedByTextOrByHandle) {
    GameObject& tile = scene.CreateObject("tile");
    // An object whose tag was never set matches a default-made Tag.
    EXPECT_TRUE(tile.CompareTag(Tag()));
    tile.SetTag(Tag("Spike"));
    EXPECT_EQ(tile.tag(), "Spike");
    // The text is joined at run time, so the match has to rest on its characters and not on the
    // address of a literal.
    EXPECT_TRUE(tile.CompareTag(Tag(std::string("Spi") + "ke")));
    tile.SetTag("Base");
    EXPECT_TRUE(tile.CompareTag(Tag("Base")));
    EXPECT_FALSE(tile.CompareTag(Tag("Spike")));
    EXPECT_FALSE(tile.CompareTag(Tag()));
}

TEST_F(GameObjectTest, ChildrenKeepTheirCreationOrderByIndex) {
    GameObject& platform = scene.CreateObject("platform");
    for (int i = 0; i < 5; ++i) {
        scene.CreateObject("tile" + std::to_string(i), &platform);
    }
    // Stops the test on a wrong count, since the loop below dereferences each child by index.
    ASSERT_EQ(platform.childCount(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(platform.GetChild(i)->name(), "tile" + std::to_string(i));
        EXPECT_EQ(platform.GetChild(i)->parent(), &platform);
    }
    // The index equal to the count is already past the end and gives null.
    EXPECT_EQ(platform.GetChild(5), nullptr);
}

TEST_F(GameObjectTest, ReparentingMovesTheChildToTheEndOfItsNewParent) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    GameObject& first = scene.CreateObject("first", &a);
    scene.CreateObject("second", &a);
    scene.CreateObject("own", &b);
    first.SetParent(&b);
    EXPECT_EQ(a.childCount(), 1u);
    // "second" moves down from index 1 to 0 once "first" has left.
    EXPECT_EQ(a.GetChild(0)->name(), "second");
    // b already holds "own" at index 0, so the newcomer lands at 1.
    EXPECT_EQ(b.GetChild(1), &first);
    first.SetParent(nullptr);
    EXPECT_EQ(first.parent(), nullptr);
    // A null parent turns the object into a root, placed after the existing ones.
    EXPECT_EQ(scene.roots().back().get(), &first);
}

TEST_F(GameObjectTest, AnObjectCannotBecomeItsOwnAncestor) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b", &a);
    GameObject& c = scene.CreateObject("c", &b);
    // With a > b > c, hanging a under c would close a loop. Both calls leave the tree as it was.
    a.SetParent(&c);
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
}

TEST_F(GameObjectTest, ReparentingUnderAnInactiveObjectDeactivatesInTheHierarchy) {
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    GameObject& node = scene.CreateObject("node");
    // node's own active flag is never touched; only its place in the tree changes the answer.
    node.SetParent(&hidden);
    EXPECT_FALSE(node.activeInHierarchy());
    node.SetParent(nullptr);
    EXPECT_TRUE(node.activeInHierarchy());
}

struct FindCase {
    const char* path;
    const char* expected;
};

// PrintToStringParamName makes this text the test's name. GoogleTest takes only letters, digits
// and underscores there, so a raw path with a slash would not do.
void PrintTo(const FindCase& r, std::ostream* out) {
    *out << RowName(r.path);
}

class GameObjectFindTest : public GameObjectTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(GameObjectFindTest, FindsADirectChildOrAPathOfNames) {
    GameObject& hud = scene.CreateObject("HUD");
    GameObject& panel = scene.CreateObject("Panel", &hud);
    scene.CreateObject("ScoreLabel", &panel);
    GameObject& inactive = scene.CreateObject("Hidden", &hud);
    inactive.SetActive(false);
    GameObject* found = hud.Find(GetParam().path);
    if (GetParam().expected == nullptr) {
        EXPECT_EQ(found, nullptr);
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name(), GetParam().expected);
    }
}

// "ScoreLabel" alone finds nothing because it is a grandchild: each name in a path is looked for
// among direct children only. "Hidden" is found although it is inactive.
INSTANTIATE_TEST_SUITE_P(
    Paths, GameObjectFindTest,
    ::testing::Values(FindCase{"Panel", "Panel"}, FindCase{"Panel/ScoreLabel", "ScoreLabel"},
                      FindCase{"Hidden", "Hidden"}, FindCase{"ScoreLabel", nullptr},
                      FindCase{"Panel/Missing", nullptr}, FindCase{"Missing/ScoreLabel", nullptr},
                      FindCase{"", nullptr}),
    ::testing::PrintToStringParamName());

TEST_F(GameObjectTest, GetComponentFindsTheFirstOfItsType) {
    GameObject& object = scene.CreateObject("o");
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    Marker& first = object.AddComponent<Marker>();
    object.AddComponent<Other>();
    object.AddComponent<Marker>();
    EXPECT_EQ(object.GetComponent<Marker>(), &first);
    EXPECT_NE(object.GetComponent<Other>(), nullptr);
    EXPECT_NE(object.GetComponent<Component>(), nullptr);
}

// Whether a class is a kind of another is worked out once and kept, so asking again in any
// order, for many classes, must keep each answer apart.
TEST_F(GameObjectTest, GetComponentByAKindFindsEveryClassOfItWhicheverWasAskedFirst) {
    GameObject& object = scene.CreateObject("o");
    Marker& marker = object.AddComponent<Marker>();
    Disc& disc = object.AddComponent<Disc>();
    Square& square = object.AddComponent<Square>();
    // The components lie in the order Marker, Disc, Square. Shape therefore gives the Disc, which
    // precedes the Square, and Component gives the Marker.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(object.GetComponent<Circle>(), &disc);
        EXPECT_EQ(object.GetComponent<Shape>(), &disc);
        EXPECT_EQ(object.GetComponent<Square>(), &square);
        EXPECT_EQ(object.GetComponent<Marker>(), &marker);
        EXPECT_EQ(object.GetComponent<Other>(), nullptr);
        EXPECT_EQ(object.GetComponent<Component>(), &marker);
    }
    GameObject& plain = scene.CreateObject("plain");
    Circle& circle = plain.AddComponent<Circle>();
    // The Circle comes first, so asking for Circle gives it, while asking for Disc must pass over
    // it: a base is not a kind of its derived class.
    plain.AddComponent<Disc>();
    EXPECT_EQ(plain.GetComponent<Circle>(), &circle);
    EXPECT_EQ(plain.GetComponent<Disc>(), plain.components().back().get());
    EXPECT_EQ(plain.GetComponent<Square>(), nullptr);
}

TEST_F(GameObjectTest, GetComponentInChildrenSkipsInactiveObjectsUnlessAsked) {
    GameObject& root = scene.CreateObject("root");
    GameObject& off = scene.CreateObject("off", &root);
    GameObject& on = scene.CreateObject("on", &root);
    off.SetActive(false);
    off.AddComponent<Marker>();
    Marker& visible = on.AddComponent<Marker>();
    // "off" precedes "on" among the children, so its Marker would be the first hit if inactive
    // objects counted, as the next line shows.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &visible);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), off.GetComponent<Marker>());
    on.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
}
} // namespace
