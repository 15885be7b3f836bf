/*
 * Builds small scenes in a real engine and checks what downward rays meet and which trigger
 * contacts are reported. Box places a collider and Below names what a ray hits; moving or enabling
 * a box shows in the next ray without a Step. Contacts are looked for after a Step, during which
 * ContactProbe components write into the fixture's shared log. Contact tests move objects, step
 * and compare the log, often clearing it before the next stage. Several tests cast rays before
 * changing a box, so that they also cover keeping up with changes.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PrefsStore.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {
using Log = std::vector<std::string>;

// Notes each trigger contact as "self<-other".
class ContactProbe : public Cloneable<ContactProbe> {
public:
    // The log is borrowed, not owned, so it has to outlive the probe.
    explicit ContactProbe(Log* log) : log_(log) {}
    void OnTriggerEnter(BoxCollider& other) override {
        log_->push_back(gameObject().name() + "<-" + other.gameObject().name());
    }

private:
    Log* log_;
};

// Deactivates whatever trigger it touches, as collecting a diamond does.
class Collector : public Cloneable<Collector> {
public:
    // The object goes inactive inside the callback, while the step is still reporting, so the
    // other side of the same contact may no longer be told.
    void OnTriggerEnter(BoxCollider& other) override { other.gameObject().SetActive(false); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The size is assigned after the component is added, so the collider first exists with its
    // default size. The reference returned is to the live component, which tests go on to change.
    BoxCollider& Box(const std::string& name, glm::vec3 position, glm::vec3 size = {1, 1, 1}) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetLocalPosition(position);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    // A miss gives the word "nothing", so one string comparison covers both outcomes; no box here
    // may have that name.
    std::string Below(glm::vec3 origin, float maxDistance = 10.0f) {
        std::optional<RaycastHit> hit = physics.Raycast(origin, {0, -1, 0}, maxDistance);
        return hit ? hit->collider->gameObject().name() : "nothing";
    }
    void Step() { engine.Step(1.0f / 60.0f); }

    Log log; // outlives the engine, whose teardown still reports into it
    Engine engine{PrefsStore::InMemory()};
    // Members are initialised in the order they are declared, so these references have to follow
    // the engine they point into.
    Scene& scene = engine.scene();
    Physics& physics = engine.physics();
};

// The upper box is 0.5 high around y -1, so its top is at -0.75, which is 2.75 below the origin at
// y 2. "low" is created first but its top is 5.5 away, so distance decides, not age.
TEST_F(PhysicsTest, ADownwardRayReportsTheNearestBoxWithPointAndDistance) {
    Box("low", {0, -4, 0});
    Box("high", {0, -1, 0}, {2, 0.5f, 2});
    std::optional<RaycastHit> hit = physics.Raycast({0.5f, 2, 0.5f}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "high");
    EXPECT_FLOAT_EQ(hit->distance, 2.75f);
    EXPECT_EQ(hit->point, glm::vec3(0.5f, -0.75f, 0.5f));
}

struct RayCase {
    const char* name;
    glm::vec3 origin;
    float maxDistance;
    const char* expected;
};

// The name becomes part of the test's name as it stands, so it may hold only letters, digits and
// underscores and must differ from row to row.
void PrintTo(const RayCase& r, std::ostream* out) {
    *out << r.name;
}

class PhysicsRayTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

// A tile at y 0 (x -0.5 to 0.5, top face 0.25) and a wider one 3 below it (x 0 to 2).
TEST_P(PhysicsRayTest, MeetsWhatLiesBelowWithinTheLength) {
    Box("tile", {0, 0, 0}, {1, 0.5f, 1});
    Box("lower", {1, -3, 0}, {2, 0.5f, 1});
    EXPECT_EQ(Below(GetParam().origin, GetParam().maxDistance), GetParam().expected);
}

// Length and sides are inclusive: from y 1.25 the top at 0.25 is met with length 1 but not 0.99,
// and x 0.5, z 0.5 still hits while z 0.51 misses. A box that holds the origin is passed over, so
// from inside the tile at x 0.3 the ray meets the lower box, and at x -0.3 nothing.
INSTANTIATE_TEST_SUITE_P(
    Rays, PhysicsRayTest,
    ::testing::Values(RayCase{"above", {0.2f, 1, 0}, 10, "tile"},
                      RayCase{"exactlyAtLength", {0, 1.25f, 0}, 1, "tile"},
                      RayCase{"justTooShort", {0, 1.25f, 0}, 0.99f, "nothing"},
                      RayCase{"onTheEdge", {0.5f, 1, 0.5f}, 10, "tile"},
                      RayCase{"besideIt", {0, 1, 0.51f}, 10, "nothing"},
                      RayCase{"overTheLowerOne", {1.2f, 1, 0}, 10, "lower"},
                      RayCase{"insideTheUpperSeesTheLower", {0.3f, 0, 0}, 10, "lower"},
                      RayCase{"insideWithNothingUnder", {-0.3f, 0, 0}, 10, "nothing"},
                      RayCase{"belowEverything", {0, -5, 0}, 10, "nothing"}),
    ::testing::PrintToStringParamName());

TEST_F(PhysicsTest, OnlyEnabledCollidersOnActiveObjectsAreMet) {
    BoxCollider& top = Box("top", {0, 0, 0});
    Box("bottom", {0, -3, 0});
    // No Step follows the switches in this test: the next ray already has to see them.
    top.SetEnabled(false);
    EXPECT_EQ(Below({0, 5, 0}), "bottom");
    top.SetEnabled(true);
    EXPECT_EQ(Below({0, 5, 0}), "top");
    top.gameObject().SetActive(false);
    EXPECT_EQ(Below({0, 5, 0}), "bottom");
    top.gameObject().SetActive(true);
    EXPECT_EQ(Below({0, 5, 0}), "top");
}

TEST_F(PhysicsTest, CollidersOfTemplatesAndDestroyedObjectsAreNeverMet) {
    // This collider belongs to a template, so it is neither met nor counted, as the final count of
    // 0 shows.
    GameObject& diamond = scene.CreateObject("Diamond", &scene.templates());
    diamond.AddComponent<BoxCollider>();
    BoxCollider& tile = Box("tile", {0, 0, 0});
    EXPECT_EQ(Below({0, 5, 0}), "tile");
    scene.Destroy(tile.gameObject());
    Step();
    EXPECT_EQ(Below({0, 5, 0}), "nothing");
    EXPECT_EQ(physics.colliderCount(), 0u);
}

TEST_F(PhysicsTest, RaysFollowAMovedParentAndAChangedBox) {
    GameObject& platform = scene.CreateObject("platform");
    GameObject& tile = scene.CreateObject("tile", &platform);
    BoxCollider& box = tile.AddComponent<BoxCollider>();
    EXPECT_EQ(Below({0, 5, 0}), "tile");
    platform.transform().SetLocalPosition({3, 0, 0});
    EXPECT_EQ(Below({0, 5, 0}), "nothing");
    EXPECT_EQ(Below({3, 5, 0}), "tile");
    // The centre is an offset in the object's own space: the platform at x 3 and an offset of -3
    // put the box back at 0.
    box.center = {-3, 0, 0};
    EXPECT_EQ(Below({0, 5, 0}), "tile");
    // Half of 0.5 is 0.25, so the ray at x 0.4 now passes beside the box.
    box.size = {0.5f, 1, 0.5f};
    EXPECT_EQ(Below({0.4f, 5, 0}), "nothing");
}

TEST_F(PhysicsTest, RaysDownFollowBoxesMovedAlongTheTrackOrReshapedThenMovedOrEnabled) {
    GameObject& platform = scene.CreateObject("platform");
    GameObject& tile = scene.CreateObject("tile", &platform);
    BoxCollider& box = tile.AddComponent<BoxCollider>();
    EXPECT_EQ(Below({0, 5, 0}), "tile");
    platform.transform().SetLocalPosition({0, 0, 10});
    EXPECT_EQ(Below({0, 5, 0}), "nothing");
    EXPECT_EQ(Below({0, 5, 10}), "tile");
    // The object stays at z 10 and the offset brings the box back to 0. Switching it off and on is
    // what makes the shift along z count.
    box.center = {0, 0, -10};
    box.SetEnabled(false);
    box.SetEnabled(true);
    EXPECT_EQ(Below({0, 5, 0}), "tile");
    // The box now reaches from z -20.5 to 20.5. The small move sideways makes the new length
    // count.
    box.size = {1, 1, 41};
    tile.transform().SetLocalPosition({0.1f, 0, 0});
    EXPECT_EQ(Below({0, 5, 19.5f}), "tile");
    EXPECT_EQ(Below({0, 5, 10.6f}), "tile");
    // No move or switch follows this time, yet the ray at 10.6 has to miss, since the box ends at
    // 0.5 again.
    box.size = {1, 1, 1};
    EXPECT_EQ(Below({0, 5, 10.6f}), "nothing");
}

// A platform sliding sideways keeps its boxes' span along z, but a box reshaped before the
// slide is found by its new span.
TEST_F(PhysicsTest, RaysDownFollowABoxReshapedThenSlidSideways) {
    GameObject& platform = scene.CreateObject("platform");
    GameObject& tile = scene.CreateObject("tile", &platform);
    BoxCollider& box = tile.AddComponent<BoxCollider>();
    EXPECT_EQ(Below({0, 5, 0}), "tile");
    platform.transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(Below({1, 5, 0}), "tile");
    // Half of 9 is 4.5, so z 4 lies within the box once the platform has slid.
    box.size = {1, 1, 9};
    platform.transform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(Below({2, 5, 4}), "tile");
    // The box now spans z 5.5 to 14.5, leaving 4 outside and taking in 14.
    box.center = {0, 0, 10};
    platform.transform().SetLocalPosition({1.5f, 0, 0});
    EXPECT_EQ(Below({1.5f, 5, 4}), "nothing");
    EXPECT_EQ(Below({1.5f, 5, 14}), "tile");
}

// A ray a hair off vertical takes the path that looks at every box, with the same
// arithmetic, so it is the reference for the rays straight down. A box reshaped along z
// counts once it is enabled again or moved.
TEST_F(PhysicsTest, RaysStraightDownMeetWhatALookAtEveryBoxMeetsWhileTheTrackChanges) {
    // The fixed seed repeats the same layout and changes on each run with the same standard
    // library.
    std::mt19937 random(7);
    auto draw = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    std::vector<GameObject*> platforms;
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 40; ++i) {
        GameObject& platform = scene.CreateObject("platform" + std::to_string(i));
        platform.transform().SetLocalPosition({0, draw(-1, 1), 2.0f * i});
        platforms.push_back(&platform);
        for (int k = 0; k < 3; ++k) {
            GameObject& tile = scene.CreateObject("tile" + std::to_string(k), &platform);
            tile.transform().SetLocalPosition({k - 1.0f, 0, 0});
            BoxCollider& box = tile.AddComponent<BoxCollider>();
            // Lengths of up to 3 on platforms 2 apart let neighbouring tiles overlap, so several
            // boxes can lie under one ray.
            box.size = {1, 0.5f, i % 7 == 0 ? 2.0f : draw(0.5f, 3)};
            boxes.push_back(&box);
        }
    }
    // The ground reaches from z -250 to 250 with its top at -19.5, 24.5 below the ray origins and
    // so within their length of 30. Rays that miss the tiles end here.
    Box("ground", {0, -20, 0}, {3, 1, 500});
    // An ASSERT in here leaves just this lambda, so later rounds still run after a failure; the
    // round number in the message tells them apart.
    auto expectSameAsEveryBox = [&](int round) {
        for (float z = -3; z < 84; z += 0.25f) {
            for (float x : {-1.2f, 0.0f, 0.9f}) {
                auto down = physics.Raycast({x, 5, z}, {0, -1, 0}, 30);
                // Over the full length of 30 this tilt shifts the ray by about 3e-12, too little
                // to matter at the sampled positions.
                auto scan = physics.Raycast({x, 5, z}, {1e-13f, -1, 0}, 30);
                ASSERT_EQ(down.has_value(), scan.has_value()) << round << " at " << x << ", " << z;
                if (down) {
                    ASSERT_EQ(down->collider, scan->collider) << round << " at " << x << ", " << z;
                    ASSERT_EQ(down->distance, scan->distance);
                }
            }
        }
    };
    expectSameAsEveryBox(0);
    for (int round = 1; round <= 12; ++round) {
        // Both picks are drawn in each round, though a round changes only one of them. Twelve
        // rounds use each kind of change three times.
        GameObject& platform = *platforms[random() % platforms.size()];
        BoxCollider& box = *boxes[random() % boxes.size()];
        switch (round % 4) {
        case 0:
            platform.transform().SetLocalPosition({0, draw(-1, 1), draw(0, 80)});
            break;
        case 1:
            box.center = {0, 0, draw(-3, 3)};
            box.SetEnabled(false);
            box.SetEnabled(true);
            break;
        case 2:
            box.size = {1, 0.5f, draw(0.5f, 9)};
            // The nudge by 0.01 is the move that makes the new length count.
            box.transform().SetLocalPosition(box.transform().localPosition() + glm::vec3(0.01f));
            break;
        default:
            // This toggles, so a box picked a second time comes back.
            box.gameObject().SetActive(!box.gameObject().activeSelf());
        }
        expectSameAsEveryBox(round);
    }
    scene.Destroy(*platforms[3]);
    Step();
    // The comparison casts rays and never reads platforms or boxes, so it can still run after one
    // of the platforms was destroyed.
    expectSameAsEveryBox(13);
}

// The cells run along z only so far; boxes far from the others, before and after them, are
// met wherever they lie, and so are the boxes among them, also once one far one moves near.
TEST_F(PhysicsTest, RaysDownMeetBoxesFarAlongTheTrackFromTheOthers) {
    // At 2.0e7 neighbouring floats lie 2 apart, so z + 3 is rounded to 20000004, still well clear
    // of the box.
    const std::vector<std::pair<std::string, float>> boxes = {
        {"near", 4}, {"ahead", 3.0e4f}, {"behind", -2.0e4f}, {"close", 10}, {"farAhead", 2.0e7f}};
    for (const auto& [name, z] : boxes) {
        Box(name, {0, 0, z});
    }
    for (const auto& [name, z] : boxes) {
        EXPECT_EQ(Below({0, 5, z}), name) << name;
        EXPECT_EQ(Below({0, 5, z + 3}), "nothing") << name;
    }
    BoxCollider& moved = Box("moved", {0, 0, 5.0e5f});
    EXPECT_EQ(Below({0, 5, 5.0e5f}), "moved");
    // At y 1 its top is at 1.5, above that of "near" at 0.5, so the ray meets the newcomer first.
    moved.transform().SetLocalPosition({0, 1, 4});
    EXPECT_EQ(Below({0, 5, 4}), "moved");
    EXPECT_EQ(Below({0, 5, 5.0e5f}), "nothing");
    EXPECT_EQ(Below({0, 5, 10}), "close");
}

TEST_F(PhysicsTest, TheBoxesOfACopyAreWhereTheCopyIs) {
    GameObject& original = scene.CreateObject("tile");
    original.AddComponent<BoxCollider>();
    EXPECT_EQ(Below({0, 5, 0}), "tile");
    GameObject& parent = scene.CreateObject("platform");
    parent.transform().SetLocalPosition({10, 0, 0});
    // The original's collider has already been met at x 0, so the copy must not keep that place:
    // under the new parent it belongs at x 10.
    scene.Instantiate(original, &parent);
    EXPECT_EQ(Below({10, 5, 0}), "tile(Clone)");
}

TEST_F(PhysicsTest, BoxesAreRotatedAndScaledWithTheirObject) {
    BoxCollider& box = Box("plank", {0, 0, 0}, {4, 0.2f, 1});
    EXPECT_EQ(Below({1.8f, 5, 0}), "plank");
    // The plank reaches 2 to each side along x. A quarter turn about y lays that length along z,
    // so x 1.8 misses and z 1.8 hits.
    box.gameObject().transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(Below({1.8f, 5, 0}), "nothing");
    EXPECT_EQ(Below({0, 5, 1.8f}), "plank");
    // Scaling acts on the object's own x axis, which now points along z: the reach drops from 2 to
    // 1, short of 1.8.
    box.gameObject().transform().SetLocalScale({0.5f, 1, 1});
    EXPECT_EQ(Below({0, 5, 1.8f}), "nothing");
}

class PhysicsContactTest : public PhysicsTest {
protected:
    // The ball: a collider with a Rigidbody; a diamond: a trigger.
    GameObject& Ball(glm::vec3 position) {
        // With half sizes of 0.25 here and 0.5 for a diamond, the two overlap along an axis while
        // their centres are less than 0.75 apart on it.
        BoxCollider& box = Box("ball", position, {0.5f, 0.5f, 0.5f});
        box.gameObject().AddComponent<Rigidbody>();
        box.gameObject().AddComponent<ContactProbe>(&log);
        return box.gameObject();
    }
    GameObject& Diamond(glm::vec3 position) {
        BoxCollider& box = Box("diamond", position);
        box.isTrigger = true;
        box.gameObject().AddComponent<ContactProbe>(&log);
        return box.gameObject();
    }
};

TEST_F(PhysicsContactTest, ATriggerContactIsReportedOnceToBothObjectsWhenItBegins) {
    GameObject& ball = Ball({0, 0, -3});
    Diamond({0, 0, 0});
    Step();
    EXPECT_EQ(log, Log{});
    // At 0.6 the boxes overlap, as the limit is 0.75. The next move, to 0.5, stays inside, so it
    // adds no report.
    ball.transform().SetLocalPosition({0, 0, -0.6f});
    Step();
    EXPECT_EQ(log, (Log{"ball<-diamond", "diamond<-ball"}));
    log.clear();
    ball.transform().SetLocalPosition({0, 0.2f, -0.5f});
    Step();
    Step();
    EXPECT_EQ(log, Log{});
    // One Step apart ends the contact; without it the return to the diamond would not count as a
    // new beginning.
    ball.transform().SetLocalPosition({0, 0, -3});
    Step();
    ball.transform().SetLocalPosition({0, 0, 0});
    Step();
    EXPECT_EQ(log, (Log{"ball<-diamond", "diamond<-ball"}));
}

// Diamonds lie all along the track; the ball meets the one it reaches, wherever it lies or
// has been moved to, and sliding sideways into the ball counts too.
TEST_F(PhysicsContactTest, ABodyMeetsTriggersAlongTheTrackWhereverTheyAreNow) {
    GameObject& ball = Ball({0, 0, 0});
    std::vector<GameObject*> diamonds;
    for (int i = 0; i < 30; ++i) {
        diamonds.push_back(&Diamond({0, 0, 2.0f + 3.0f * static_cast<float>(i)}));
        diamonds.back()->SetName("diamond" + std::to_string(i));
    }
    Step();
    EXPECT_EQ(log, Log{});
    // Diamond 10 lies at 2 + 3 * 10 = 32. The ball jumps there from 0, and the diamonds it passes
    // over are not reported.
    ball.transform().SetLocalPosition({0, 0, 32});
    Step();
    EXPECT_EQ(log, (Log{"ball<-diamond10", "diamond10<-ball"}));
    log.clear();
    // This one comes from z 77. Diamond 10 is still touched, but its contact is old and stays out
    // of the log.
    diamonds[25]->transform().SetLocalPosition({0, 0, 31.8f});
    Step();
    EXPECT_EQ(log, (Log{"ball<-diamond25", "diamond25<-ball"}));
    log.clear();
    GameObject& platform = scene.CreateObject("platform");
    platform.transform().SetLocalPosition({-3, 0, 51.5f});
    diamonds[3]->SetParent(&platform);
    diamonds[3]->transform().SetLocalPosition({0, 0, 0});
    // z 51.5 lies halfway between the diamonds at 50 and 53, 1.5 from each, so nothing but the one
    // on the platform can be met.
    ball.transform().SetLocalPosition({0, 0, 51.5f});
    Step();
    EXPECT_EQ(log, Log{});
    platform.transform().SetLocalPosition({-0.2f, 0, 51.5f});
    Step();
    EXPECT_EQ(log, (Log{"ball<-diamond3", "diamond3<-ball"}));
}

// Two triggers met in one step are reported in the order they were enabled, not by where they
// lie.
TEST_F(PhysicsContactTest, TriggersMetTogetherAreReportedInTheOrderTheyWereEnabled) {
    GameObject& ball = Ball({0, 0, 30});
    // The ball now spans z 27.5 to 32.5 and reaches both diamonds in the same Step.
    ball.GetComponent<BoxCollider>()->size = {1, 1, 5};
    Diamond({0, 0, 31.5f}).SetName("far");
    Diamond({0, 0, 28.5f}).SetName("near");
    Step();
    EXPECT_EQ(log, (Log{"ball<-far", "far<-ball", "ball<-near", "near<-ball"}));
}

TEST_F(PhysicsContactTest, WithoutARigidbodyOrATriggerNothingIsReported) {
    GameObject& lone = Box("lone", {0, 0, 0}).gameObject();
    lone.AddComponent<ContactProbe>(&log);
    Diamond({0, 0, 0.5f});
    GameObject& ball = Ball({0, 0, 0});
    // Overlapping is not enough: with its Rigidbody off, the ball counts as little as "lone",
    // which has none.
    ball.GetComponent<Rigidbody>()->SetEnabled(false);
    Step();
    EXPECT_EQ(log, Log{});
    // "solid" overlaps the ball too, but neither is a trigger, so once the Rigidbody is back only
    // the diamond is reported.
    BoxCollider& solid = Box("solid", {0, 0, 0});
    solid.gameObject().AddComponent<ContactProbe>(&log);
    ball.GetComponent<Rigidbody>()->SetEnabled(true);
    Step();
    EXPECT_EQ(log, (Log{"ball<-diamond", "diamond<-ball"}));
}

TEST_F(PhysicsContactTest, TwoBodiesMeetingATriggerHearOfEachOtherOnce) {
    GameObject& ball = Ball({0, 0, 0});
    GameObject& other = Ball({0.2f, 0, 0});
    other.SetName("other");
    // Both objects have a Rigidbody, so the pair could be found from either side; it must still
    // give one report to each.
    ball.GetComponent<BoxCollider>()->isTrigger = true;
    Step();
    EXPECT_EQ(log, (Log{"ball<-other", "other<-ball"}));
}

TEST_F(PhysicsContactTest, ATriggerCollectedOnContactLeavesThePhysicsUntilItIsBack) {
    GameObject& ball = Ball({0, 0, 0});
    // The probe was added before the collector, and the log shows the contact noted before the
    // diamond is switched off. The diamond's own probe then hears nothing.
    ball.AddComponent<Collector>();
    GameObject& diamond = Diamond({0, 0, 0});
    Step();
    EXPECT_EQ(log, Log{"ball<-diamond"});
    EXPECT_FALSE(diamond.activeSelf());
    // The ball's collider is the one left; the inactive diamond has gone from the count.
    EXPECT_EQ(physics.colliderCount(), 1u);
    Step();
    // The Step without the diamond ended the contact, so its return counts as a new one and it is
    // collected again.
    diamond.SetActive(true);
    Step();
    EXPECT_EQ(log, (Log{"ball<-diamond", "ball<-diamond"}));
}

TEST_F(PhysicsContactTest, DisabledComponentsOfATouchedObjectAreNotTold) {
    Ball({0, 0, 0});
    GameObject& diamond = Diamond({0, 0, 0});
    // Only the diamond's side falls silent; the ball is still told.
    diamond.GetComponent<ContactProbe>()->SetEnabled(false);
    Step();
    EXPECT_EQ(log, Log{"ball<-diamond"});
}
TEST_F(PhysicsTest, ACopyOfALiveColliderIsMetOnItsOwnOnceTheOriginalIsGone) {
    BoxCollider& original = Box("tile", {0, -2, 0});
    GameObject& copy = scene.Instantiate(original.gameObject());
    // The copy is moved away before the original goes, so the rays at x 0 and x 5 tell the two
    // apart.
    copy.transform().SetLocalPosition({5, -2, 0});
    scene.Destroy(original.gameObject());
    Step();
    EXPECT_EQ(physics.colliderCount(), 1u);
    EXPECT_EQ(Below({5, 0, 0}), "tile(Clone)");
    EXPECT_EQ(Below({0, 0, 0}), "nothing");
}

TEST_F(PhysicsTest, OfTwoEquallyNearBoxesTheEarlierEnabledIsMetWhateverLeftMeanwhile) {
    std::vector<BoxCollider*> others;
    for (int i = 0; i < 20; ++i) {
        others.push_back(&Box("other" + std::to_string(i), {10.0f + 3.0f * i, -2, 0}));
    }
    BoxCollider& first = Box("first", {0, -2, 0});
    Box("second", {0, -2, 0});
    // Taking out the 20 boxes enabled earlier must not disturb the order of those that stay:
    // "first", "second" and "late".
    for (BoxCollider* other : others) {
        other->SetEnabled(false);
    }
    Box("late", {-10, -2, 0});
    EXPECT_EQ(physics.colliderCount(), 3u);
    EXPECT_EQ(Below({0, 0, 0}), "first");
    // Enabling again puts the box at the end of the order, so "second" is now the earlier of the
    // two.
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(Below({0, 0, 0}), "second");
    for (BoxCollider* other : others) {
        other->SetEnabled(true);
    }
    EXPECT_EQ(physics.colliderCount(), 23u);
    EXPECT_EQ(Below({13, 0, 0}), "other1");
    EXPECT_EQ(Below({-10, 0, 0}), "late");
}

TEST_F(PhysicsContactTest, ABodysCollidersMeetTriggersWhicheverWasAddedFirst) {
    GameObject& ball = scene.CreateObject("ball");
    // The Rigidbody comes before the collider here, the reverse of the order in Ball.
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<ContactProbe>(&log);
    BoxCollider& box = ball.AddComponent<BoxCollider>();
    box.size = {0.5f, 0.5f, 0.5f};
    Diamond({0, 0, 0});
    Step();
    EXPECT_EQ(log, (Log{"ball<-diamond", "diamond<-ball"}));
    log.clear();
    // A Step with the collider off ends the contact, so enabling it again brings a second report.
    box.SetEnabled(false);
    Step();
    box.SetEnabled(true);
    Step();
    EXPECT_EQ(log, (Log{"ball<-diamond", "diamond<-ball"}));
}
} // namespace
