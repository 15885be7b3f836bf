/*
 * Checks how a tree of transforms turns local position, rotation and scale into world values, and
 * how it reports changes to a watcher. Each test builds a small tree in a fresh in-memory engine,
 * sets local values and compares what is read back with hand-worked numbers or with a matrix built
 * directly in glm. Many tests read a value, change something and read again, because a read may
 * leave computed state behind that the change must replace. The watcher tests depend on that order
 * too: a read of the world position is what makes the next change worth reporting again.
 */
#include "platform/scene/Transform.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TransformWatcher.h"
#include "platform/storage/PrefsStore.h"
#include "support/RowName.h"

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {
// Turns by 90 degrees leave tiny remainders where the exact answer is 0, since the float cosine of
// half pi is not quite zero. World points are therefore compared within this margin, while the
// local matrix tests use exact equality.
constexpr float kTolerance = 1e-5f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// The fourth component is 1 so that the matrix's translation applies to the point; with 0 only its
// turn and scale would.
glm::vec3 Apply(const glm::mat4& m, glm::vec3 point) {
    return glm::vec3(m * glm::vec4(point, 1.0f));
}

class TransformTest : public ::testing::Test {
protected:
    // Must stay declared before scene, which is bound to a part of this engine while the fixture
    // is being built.
    Engine engine{PrefsStore::InMemory()};
    Scene& scene = engine.scene();
};

struct EulerCase {
    glm::vec3 degrees;
    glm::vec3 point;
    glm::vec3 expected;
};

// GoogleTest prints the row through this when a case fails. The point and the expected result are
// left out, as the angles already identify the row.
std::ostream& operator<<(std::ostream& out, const EulerCase& c) {
    return out << "euler (" << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z << ")";
}

class TransformEulerTest : public TransformTest, public ::testing::WithParamInterface<EulerCase> {};

// Each two-axis case gives a different answer in any other order, so it pins Z, then X, then Y.
TEST_P(TransformEulerTest, RotatesAPointByZThenXThenY) {
    GameObject& node = scene.CreateObject("node");
    node.transform().SetLocalEulerAngles(GetParam().degrees);
    // The node has no parent, so its world matrix holds nothing but its own turn.
    ExpectNear(Apply(node.transform().localToWorld(), GetParam().point), GetParam().expected);
}

// Take angles (90, 0, 90) and point (1, 0, 0): the Z turn gives (0, 1, 0), then the X turn gives
// (0, 0, 1). With X first the point would stay put and Z would then leave it at (0, 1, 0), so the
// row would fail.
INSTANTIATE_TEST_SUITE_P(Orders, TransformEulerTest,
                         ::testing::Values(EulerCase{{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                           EulerCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                                           EulerCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                                           EulerCase{{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
                                           EulerCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
                                           EulerCase{{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
                                           EulerCase{{0, 180, 0}, {1, 2, 3}, {-1, 2, -3}}),
                         [](const auto& row) {
                             // GoogleTest needs unique row names, and these are made from the
                             // angles alone, so a new row needs angles of its own.
                             const auto& p = row.param;
                             return RowName(p.degrees.x, p.degrees.y, p.degrees.z);
                         });

TEST_F(TransformTest, WorldPositionGoesThroughEveryParentsScaleRotationAndPosition) {
    GameObject& root = scene.CreateObject("root");
    GameObject& mid = scene.CreateObject("mid", &root);
    GameObject& leaf = scene.CreateObject("leaf", &mid);
    root.transform().SetLocalPosition({1, 2, 3});
    root.transform().SetLocalEulerAngles({0, 90, 0});
    root.transform().SetLocalScale({2, 2, 2});
    mid.transform().SetLocalPosition({1, 0, 0});
    leaf.transform().SetLocalPosition({0, 1, 0.5f});
    // Root's scale makes the local (1, 0, 0) into (2, 0, 0), its 90 degree Y turn makes that (0,
    // 0, -2), and adding (1, 2, 3) gives (1, 2, 1).
    ExpectNear(mid.transform().position(), {1, 2, 1});
    // In root's space the leaf is at (1, 1, 0.5). Scaled that is (2, 2, 1), turned it is (1, 2,
    // -2), and moved by root's position it is (2, 4, 1).
    ExpectNear(leaf.transform().position(), {2, 4, 1});
    ExpectNear(leaf.transform().lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, MovingAnAncestorMovesEveryDescendantAlreadyComputed) {
    GameObject& root = scene.CreateObject("root");
    GameObject& mid = scene.CreateObject("mid", &root);
    GameObject& leaf = scene.CreateObject("leaf", &mid);
    leaf.transform().SetLocalPosition({0, 0, 1});
    // This read makes the leaf's world position computed before any ancestor moves, which is the
    // state the rest of the test is about.
    ExpectNear(leaf.transform().position(), {0, 0, 1});
    root.transform().SetLocalPosition({5, 0, 0});
    // Only root is read here, so root is up to date while the leaf has not been read since the
    // move. The change to mid that follows must still reach the leaf.
    ExpectNear(root.transform().position(), {5, 0, 0});
    mid.transform().SetLocalScale({1, 1, 3});
    // The leaf's local z of 1 is stretched by mid's z scale to 3, and x comes from root's move.
    ExpectNear(leaf.transform().position(), {5, 0, 3});
    root.transform().SetLocalEulerAngles({0, 0, 90});
    root.transform().SetLocalPosition({0, 0, 0});
    // A turn about z leaves a point on the z axis alone, so once root is back at the origin only
    // the stretched z of 3 remains.
    ExpectNear(leaf.transform().position(), {0, 0, 3});
}

TEST_F(TransformTest, SetPositionUnderATransformedParentLandsOnTheWorldPoint) {
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetLocalPosition({1, 1, 1});
    parent.transform().SetLocalEulerAngles({30, 45, 60});
    parent.transform().SetLocalScale({2, 0.5f, 1});
    GameObject& child = scene.CreateObject("child", &parent);
    // The given world point has to be taken back through the parent's move, turn and uneven scale
    // to find the local position. Each scale factor is non-zero, so that way back exists.
    child.transform().SetPosition({3, -2, 7});
    ExpectNear(child.transform().position(), {3, -2, 7});
}

TEST_F(TransformTest, ReparentingKeepsTheLocalPositionUnlessTheWorldPositionMustStay) {
    GameObject& from = scene.CreateObject("from");
    GameObject& to = scene.CreateObject("to");
    from.transform().SetLocalPosition({1, 0, 0});
    to.transform().SetLocalPosition({0, 10, 0});
    GameObject& kept = scene.CreateObject("kept", &from);
    GameObject& stays = scene.CreateObject("stays", &from);
    kept.transform().SetLocalPosition({0, 0, 2});
    stays.transform().SetLocalPosition({0, 0, 2});
    // Reading kept first means its world position was already computed under the old parent, and
    // the reparenting must not leave that answer in place.
    ExpectNear(kept.transform().position(), {1, 0, 2});

    kept.SetParent(&to);
    // With true the world position is held and the local one is worked out anew: (1, 0, 2) less
    // the new parent's (0, 10, 0) is (1, -10, 2). Without it, kept carries its local (0, 0, 2)
    // over and lands at (0, 10, 2).
    stays.SetParent(&to, true);
    ExpectNear(kept.transform().position(), {0, 10, 2});
    ExpectNear(stays.transform().position(), {1, 0, 2});
    ExpectNear(stays.transform().localPosition(), {1, -10, 2});
}

TEST_F(TransformTest, ACloneOfAComputedTreeFollowsItsNewParent) {
    GameObject& original = scene.CreateObject("original");
    GameObject& part = scene.CreateObject("part", &original);
    part.transform().SetLocalPosition({0, 1, 0});
    // Computes the world position before cloning. If the clone kept that result it would stay at
    // (0, 1, 0) instead of adding the holder's z of 4.
    ExpectNear(part.transform().position(), {0, 1, 0});
    GameObject& holder = scene.CreateObject("holder");
    holder.transform().SetLocalPosition({0, 0, 4});
    GameObject& copy = scene.Instantiate(original, &holder);
    ExpectNear(copy.GetChild(0)->transform().position(), {0, 1, 4});
}
struct MatrixCase {
    glm::vec3 position;
    glm::vec3 degrees;
    glm::vec3 scale;
};

// Leaves out the position, so rows that differ only in position would print alike.
std::ostream& operator<<(std::ostream& out, const MatrixCase& c) {
    return out << "euler (" << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z
               << ") scale (" << c.scale.x << ", " << c.scale.y << ", " << c.scale.z << ")";
}

class TransformMatrixTest : public TransformTest,
                            public ::testing::WithParamInterface<MatrixCase> {};

// Turns by 0 and scales by 1 are skipped; the matrix must still be the full product, bit for bit.
TEST_P(TransformMatrixTest, TheLocalMatrixIsTheFullProduct) {
    const MatrixCase& c = GetParam();
    GameObject& node = scene.CreateObject("node");
    node.transform().SetLocalPosition(c.position);
    node.transform().SetLocalEulerAngles(c.degrees);
    node.transform().SetLocalScale(c.scale);
    // Each glm call multiplies on the right, so the step written last acts on a point first:
    // scale, then Z, X and Y turns, then the move.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), c.position);
    m = glm::rotate(m, glm::radians(c.degrees.y), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(c.degrees.x), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(c.degrees.z), glm::vec3(0, 0, 1));
    m = glm::scale(m, c.scale);
    // Compares the floats with no tolerance, so a shortcut that rounds differently in even one
    // element fails.
    EXPECT_EQ(node.transform().LocalMatrix(), m);
}

// The rows go from no turn and no scale, through scale alone and a turn about one axis at a time,
// to all three turns with scale, so different combinations of steps can be skipped.
INSTANTIATE_TEST_SUITE_P(Skips, TransformMatrixTest,
                         ::testing::Values(MatrixCase{{1, -0.5f, 8}, {0, 0, 0}, {1, 1, 1}},
                                           MatrixCase{{1, -0.5f, 8}, {0, 0, 0}, {0.5f, 2, 1}},
                                           MatrixCase{{0, 0, 2}, {0, 35, 0}, {1, 1, 1}},
                                           MatrixCase{{0, 0, 2}, {-20, 0, 0}, {1, 1, 1}},
                                           MatrixCase{{0, 0, 2}, {0, 0, 90}, {1.06f, 1.06f, 1}},
                                           MatrixCase{{3, 1, -2}, {10, 20, 30}, {2, 2, 2}}),
                         [](const auto& row) {
                             const auto& p = row.param;
                             // The z scale and the position are not part of the name, so rows
                             // differing only in those would clash.
                             return RowName(p.degrees.x, p.degrees.y, p.degrees.z, "scale",
                                            p.scale.x, p.scale.y);
                         });

// Builds the expected matrix from nothing on each call, so it cannot carry over anything from an
// earlier read. The order of the steps must match the transform's, since results are compared
// exactly.
glm::mat4 FullProduct(glm::vec3 position, glm::vec3 degrees, glm::vec3 scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(degrees.y), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(degrees.x), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(degrees.z), glm::vec3(0, 0, 1));
    return glm::scale(m, scale);
}

// The turn and scale part of the matrix is kept between reads: each change after a read must
// still show in the next, and a copy must start from what it copied.
TEST_F(TransformTest, TheLocalMatrixFollowsEveryChangeMadeAfterItWasRead) {
    GameObject& node = scene.CreateObject("node");
    glm::vec3 position{1, -0.5f, 8};
    glm::vec3 degrees{0, 0, 0};
    glm::vec3 scale{1, 1, 1};
    // Each step alters one of the three locals, captured by reference, and the changes add up:
    // after the fifth, the angles are (10, 20, 30) with scale (0.5, 2, 1). The last two return
    // scale to 1 and angles to 0, so a kept turn or scale must also be dropped again.
    const std::vector<std::function<void()>> changes = {
        [&] { position = {2, 0, 3}; },   [&] { degrees = {0, 35, 0}; },
        [&] { position = {-1, 4, 2}; },  [&] { scale = {0.5f, 2, 1}; },
        [&] { degrees = {10, 20, 30}; }, [&] { scale = {1, 1, 1}; },
        [&] { degrees = {0, 0, 0}; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        // All three setters run each round although one value is new, so setting an unchanged
        // value must not hide the change made beside it.
        node.transform().SetLocalPosition(position);
        node.transform().SetLocalEulerAngles(degrees);
        node.transform().SetLocalScale(scale);
        EXPECT_EQ(node.transform().LocalMatrix(), FullProduct(position, degrees, scale))
            << "after change " << i;
        // Copied straight after the read above, when the node's matrix has just been worked out.
        GameObject& copy = scene.Instantiate(node);
        EXPECT_EQ(copy.transform().LocalMatrix(), FullProduct(position, degrees, scale))
            << "copy after change " << i;
    }
}

// Counts the calls it gets, and separately those flagged as possibly moving the node along z, so
// acrossZs can never exceed heard.
class CountingWatcher : public TransformWatcher {
public:
    void WorldChanged(Transform&, bool acrossZ) override {
        ++heard;
        acrossZs += acrossZ ? 1 : 0;
    }
    int heard = 0;
    int acrossZs = 0;
};

// An index of world positions relies on hearing of every change that could move its node.
TEST_F(TransformTest, AWatcherHearsOnceOfEachChangeUntilTheWorldIsComputedAgain) {
    GameObject& platform = scene.CreateObject("platform");
    GameObject& tile = scene.CreateObject("tile", &platform);
    CountingWatcher watcher;
    tile.transform().SetWatcher(&watcher);
    // The result is dropped on purpose: computing the world is what lets the next change be
    // reported.
    tile.transform().position();
    platform.transform().SetLocalPosition({0, 0, 2});
    // No read came between the two moves, so the watcher already knows its position is out of date
    // and is not told twice.
    platform.transform().SetLocalPosition({0, 0, 4});
    EXPECT_EQ(watcher.heard, 1);
    tile.transform().position();
    // Platform already has this position and tile already has this scale, so neither call changes
    // anything and the count stays at 1.
    platform.transform().SetLocalPosition({0, 0, 4});
    tile.transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(watcher.heard, 1);
    // Losing the parent moves the tile from z 4 to the origin, so it counts as a change even
    // though no local value was set.
    tile.SetParent(nullptr);
    EXPECT_EQ(watcher.heard, 2);
    ExpectNear(tile.transform().position(), {0, 0, 0});
    // The watcher is a local and is destroyed before the fixture's engine, so the transform must
    // let go of its pointer first.
    tile.transform().SetWatcher(nullptr);
}

struct SlideCase {
    const char* name;
    glm::vec3 parentDegrees;
    glm::vec3 slide;
    bool acrossZ;
};

// The printed name also becomes the test's name through PrintToStringParamName, so it must hold no
// spaces or punctuation.
void PrintTo(const SlideCase& c, std::ostream* out) {
    *out << c.name;
}

class TransformSlideTest : public TransformTest, public ::testing::WithParamInterface<SlideCase> {};

// An index along z may skip a move that keeps every z below the node where it was, and must
// hear of any other: under a turned parent a sideways slide is a move along z.
TEST_P(TransformSlideTest, AWatcherHearsWhetherAMoveMayShiftItsNodeAlongZ) {
    GameObject& track = scene.CreateObject("track");
    track.transform().SetLocalEulerAngles(GetParam().parentDegrees);
    GameObject& platform = scene.CreateObject("platform", &track);
    platform.transform().SetLocalPosition({1, -0.5f, 8});
    GameObject& tile = scene.CreateObject("tile", &platform);
    CountingWatcher watcher;
    tile.transform().SetWatcher(&watcher);
    // Serves two ends: it records the z to compare with, and it computes the world so that the
    // slide is reported.
    const float zBefore = tile.transform().position().z;
    // The slide is added in the track's space, so the track's turn decides which world axis it
    // follows.
    platform.transform().SetLocalPosition(platform.transform().localPosition() + GetParam().slide);
    EXPECT_EQ(watcher.heard, 1);
    EXPECT_EQ(watcher.acrossZs, GetParam().acrossZ ? 1 : 0);
    if (!GetParam().acrossZ) {
        // Exact on purpose: a watcher told that z did not change may go on using the old value, so
        // even a rounding difference would matter.
        EXPECT_EQ(tile.transform().position().z, zBefore);
    }
    tile.transform().SetWatcher(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Slides, TransformSlideTest,
    ::testing::Values(SlideCase{"sideways", {0, 0, 0}, {2.5f, 0, 0}, false},
                      SlideCase{"downAndSideways", {0, 0, 0}, {-0.3f, -0.1f, 0}, false},
                      SlideCase{"alongTheTrack", {0, 0, 0}, {0, 0, 2}, true},
                      SlideCase{"sidewaysUnderATurnedTrack", {0, 30, 0}, {2.5f, 0, 0}, true},
                      SlideCase{"downUnderATiltedTrack", {-20, 0, 0}, {0, -0.1f, 0}, true},
                      SlideCase{"sidewaysUnderARolledTrack", {0, 0, 90}, {2.5f, 0, 0}, false},
                      SlideCase{"sidewaysToInfinity", {0, 0, 0}, {INFINITY, 0, 0}, true}),
    ::testing::PrintToStringParamName());

TEST_F(TransformTest, AMoveAlongZAfterASidewaysOneIsHeardBeforeTheWorldIsComputedAgain) {
    GameObject& platform = scene.CreateObject("platform");
    GameObject& tile = scene.CreateObject("tile", &platform);
    CountingWatcher watcher;
    tile.transform().SetWatcher(&watcher);
    tile.transform().position();
    platform.transform().SetLocalPosition({1, 0, 0});
    platform.transform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(watcher.heard, 1);
    EXPECT_EQ(watcher.acrossZs, 0);
    // The one notice so far said z was unchanged, so this move must be reported even without a
    // read in between. The sideways move after it adds nothing new, leaving two notices, one of
    // them across z.
    platform.transform().SetLocalPosition({2, 0, 3});
    platform.transform().SetLocalPosition({1, 0, 3});
    EXPECT_EQ(watcher.heard, 2);
    EXPECT_EQ(watcher.acrossZs, 1);
    ExpectNear(tile.transform().position(), {1, 0, 3});
    tile.transform().SetWatcher(nullptr);
}
} // namespace
