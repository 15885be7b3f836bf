/*
 * Runs a real engine frame by frame and checks how a scene copies, wakes, updates, finds and
 * destroys its objects. The test components append a line to a shared Log from their callbacks, so
 * comparing the whole log checks both which callbacks ran and in what order. Destroys are queued
 * until the end of a frame, so a test asks for them, steps the engine and only then looks at the
 * result. Many tests clear the log after building their objects, to leave out what the set-up
 * itself reported. The log must outlive the engine, whose teardown still calls OnDestroy.
 */
#include "platform/scene/Scene.h"

#include "platform/engine/Engine.h"
#include "platform/scene/CloneMap.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PrefsStore.h"
#include "support/RowName.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {
using Log = std::vector<std::string>;

// Points at another object; after Instantiate it must point into its own copy when the
// target was part of the copied tree.
class Pointer : public Cloneable<Pointer> {
public:
    // Runs on the copy, whose target still holds the address taken over from the source. Map turns
    // it into the matching copied object, or gives it back unchanged when it lies outside the
    // copied tree.
    void RemapReferences(const CloneMap& map) override { target = map.Map(target); }
    GameObject* target = nullptr;
    int value = 0;
};

class Waker : public Cloneable<Waker> {
public:
    // The log is borrowed, not owned. An instantiated copy carries the same pointer and so reports
    // into the same log.
    explicit Waker(Log* log) : log_(log) {}
    void Awake() override { log_->push_back("Awake " + gameObject().name()); }
    void OnDestroy() override { log_->push_back("OnDestroy " + gameObject().name()); }

private:
    Log* log_;
};

// On its own destruction destroys another object, as a component cleaning up after itself
// may do.
class Cascade : public Cloneable<Cascade> {
public:
    explicit Cascade(GameObject* victim) : victim_(victim) {}
    // The victim is held by plain pointer and dereferenced here, so it must still exist when this
    // object is destroyed.
    void OnDestroy() override { gameObject().scene().Destroy(*victim_); }

private:
    GameObject* victim_;
};

class SceneTest : public ::testing::Test {
protected:
    void Step(float dt = 1.0f / 60.0f) { engine.Step(dt); }
    // Compares addresses and not names, since several objects may share a name.
    bool IsRoot(const GameObject& object) const {
        for (const auto& root : scene.roots()) {
            if (root.get() == &object) {
                return true;
            }
        }
        return false;
    }

    Log log; // outlives the engine, whose teardown still reports into it
    Engine engine{PrefsStore::InMemory()};
    Scene& scene = engine.scene();
};

TEST_F(SceneTest, InstantiateDeepCopiesAndNamesOnlyTheCopyCloned) {
    GameObject& original = scene.CreateObject("Platform", &scene.templates());
    original.SetTag("Moving");
    original.transform().SetLocalPosition({1, 2, 3});
    original.transform().SetLocalScale({2, 1, 1});
    GameObject& tile = scene.CreateObject("tile", &original);
    tile.SetTag("Base");
    tile.SetActive(false);
    tile.AddComponent<Pointer>().value = 7;

    // No parent is given, so the copy becomes a root. That takes it out of the template holder and
    // makes it active in the hierarchy.
    GameObject& copy = scene.Instantiate(original);
    EXPECT_EQ(copy.name(), "Platform(Clone)");
    EXPECT_EQ(copy.tag(), "Moving");
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy.transform().localScale(), glm::vec3(2, 1, 1));
    EXPECT_TRUE(IsRoot(copy));
    EXPECT_TRUE(copy.activeInHierarchy());
    ASSERT_EQ(copy.childCount(), 1u);
    GameObject& tileCopy = *copy.GetChild(0);
    EXPECT_NE(&tileCopy, &tile);
    // The suffix goes to the root of the copied tree only; children keep their names, so lookups
    // by name still work inside a copy.
    EXPECT_EQ(tileCopy.name(), "tile");
    EXPECT_EQ(tileCopy.tag(), "Base");
    EXPECT_FALSE(tileCopy.activeSelf());
    ASSERT_NE(tileCopy.GetComponent<Pointer>(), nullptr);
    EXPECT_EQ(tileCopy.GetComponent<Pointer>()->value, 7);
    // The copied component must belong to the copied object, not to the one it was copied from.
    EXPECT_EQ(&tileCopy.GetComponent<Pointer>()->gameObject(), &tileCopy);
    EXPECT_EQ(original.name(), "Platform");
    EXPECT_EQ(original.childCount(), 1u);
}

TEST_F(SceneTest, ACopyTakesTheNameAndTagTheOriginalHasNowAndKeepsItsOwnAfter) {
    GameObject& original = scene.CreateObject("Dot", &scene.templates());
    original.SetTag("Base");
    // Taken before the rename and retag below, so its tag stays "Base" while the later copy starts
    // out as "Pad(Clone)".
    GameObject& first = scene.Instantiate(original);
    original.SetName("Pad");
    original.SetTag("Jumper");
    GameObject& second = scene.Instantiate(original);

    // Changes made to a copy must not reach its source or the other copy; the checks on all three
    // objects below would show it.
    first.SetName("Mark");
    second.SetTag("Spike");

    EXPECT_EQ(first.name(), "Mark");
    EXPECT_EQ(first.tag(), "Base");
    EXPECT_EQ(second.name(), "Pad(Clone)");
    EXPECT_TRUE(second.CompareTag("Spike"));
    EXPECT_EQ(original.name(), "Pad");
    EXPECT_EQ(original.tag(), "Jumper");
    // The suffix is added to whatever name the source has, so a copy of a copy carries it twice.
    EXPECT_EQ(scene.Instantiate(second).name(), "Pad(Clone)(Clone)");
}

TEST_F(SceneTest, InstantiateUnderAParentKeepsTheLocalTransform) {
    GameObject& original = scene.CreateObject("Diamond");
    original.transform().SetLocalPosition({0, 1, 0});
    GameObject& parent = scene.CreateObject("platform");
    parent.transform().SetLocalPosition({0, 0, 10});
    GameObject& copy = scene.Instantiate(original, &parent);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(parent.GetChild(0), &copy);
    // The local position (0, 1, 0) is kept and the parent's (0, 0, 10) is added on top, which
    // gives (0, 1, 10).
    EXPECT_EQ(copy.transform().position(), glm::vec3(0, 1, 10));
}

TEST_F(SceneTest, RemapReferencesPointsInsideTheCopyAndLeavesOutsideReferencesAlone) {
    GameObject& outside = scene.CreateObject("outside");
    GameObject& original = scene.CreateObject("ball");
    GameObject& model = scene.CreateObject("model", &original);
    // One reference leads into the tree and one out of it, so a single Instantiate covers both
    // outcomes of the remapping.
    original.AddComponent<Pointer>().target = &model;
    model.AddComponent<Pointer>().target = &outside;

    GameObject& copy = scene.Instantiate(original);
    EXPECT_EQ(copy.GetComponent<Pointer>()->target, copy.GetChild(0));
    EXPECT_EQ(copy.GetChild(0)->GetComponent<Pointer>()->target, &outside);
    // Remapping works on the copy alone; the source still points at its own child.
    EXPECT_EQ(original.GetComponent<Pointer>()->target, &model);
}

class SceneRemapTest : public SceneTest, public ::testing::WithParamInterface<int> {};

// Each child points at the one after it, the last one out of the tree.
TEST_P(SceneRemapTest, EveryReferenceIntoATreeOfAnySizeFindsItsCopy) {
    GameObject& outside = scene.CreateObject("outside");
    GameObject& original = scene.CreateObject("row");
    std::vector<Pointer*> pointers;
    for (int i = 0; i < GetParam(); ++i) {
        GameObject& child = scene.CreateObject("child" + std::to_string(i), &original);
        if (!pointers.empty()) {
            pointers.back()->target = &child;
        }
        pointers.push_back(&child.AddComponent<Pointer>());
    }
    // Needs at least one child, so the parameter must be 1 or more.
    pointers.back()->target = &outside;

    GameObject& copy = scene.Instantiate(original);
    // Stops one short, as the last child points outside. With a size of 1 the loop does not run
    // and only the outward reference is checked.
    for (int i = 0; i + 1 < GetParam(); ++i) {
        EXPECT_EQ(copy.GetChild(i)->GetComponent<Pointer>()->target, copy.GetChild(i + 1)) << i;
    }
    EXPECT_EQ(copy.GetChild(GetParam() - 1)->GetComponent<Pointer>()->target, &outside);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SceneRemapTest, ::testing::Values(1, 5, 15, 16, 17, 40),
                         [](const auto& row) { return RowName(row.param, "children"); });

TEST_F(SceneTest, ACopyOfATemplateWakesWhileTheTemplateStaysAsleep) {
    GameObject& original = scene.CreateObject("Splash", &scene.templates());
    // Adding a component under the template holder does not call Awake, so the log stays empty
    // until a copy is made.
    original.AddComponent<Waker>(&log);
    scene.Instantiate(original);
    EXPECT_EQ(log, Log{"Awake Splash(Clone)"});
    // Find passes over the template because it is not active in the hierarchy.
    EXPECT_EQ(scene.Find("Splash"), nullptr);
    EXPECT_NE(scene.Find("Splash(Clone)"), nullptr);
}

TEST_F(SceneTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheSubtree) {
    GameObject& platform = scene.CreateObject("platform");
    scene.CreateObject("tile", &platform).AddComponent<Waker>(&log);
    // Drops the Awake line written when the component was added to an active object.
    log.clear();
    scene.Destroy(platform);
    // Between the request and the end of the frame the object is still found and its children are
    // intact.
    EXPECT_EQ(scene.Find("platform"), &platform);
    EXPECT_EQ(platform.childCount(), 1u);
    Step();
    EXPECT_EQ(scene.Find("platform"), nullptr);
    EXPECT_EQ(scene.Find("tile"), nullptr);
    // Only the parent was asked to go, yet the child's component gets its OnDestroy too.
    EXPECT_EQ(log, Log{"OnDestroy tile"});
}

TEST_F(SceneTest, DestroyingAChildShiftsTheIndicesOfItsLaterSiblings) {
    GameObject& platform = scene.CreateObject("platform");
    GameObject& first = scene.CreateObject("first", &platform);
    GameObject& second = scene.CreateObject("second", &platform);
    scene.Destroy(first);
    // The indices hold until the frame ends; only then does "second" move from 1 to 0.
    EXPECT_EQ(platform.GetChild(0), &first);
    Step();
    ASSERT_EQ(platform.childCount(), 1u);
    EXPECT_EQ(platform.GetChild(0), &second);
}

// Notes, as it is destroyed, the siblings its object still has.
class SiblingWatcher : public Cloneable<SiblingWatcher> {
public:
    explicit SiblingWatcher(Log* log) : log_(log) {}
    void OnDestroy() override {
        // The parent is dereferenced unchecked, so this component belongs only on an object that
        // has one.
        const GameObject& parent = *gameObject().parent();
        std::string names;
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            names += parent.GetChild(i)->name();
        }
        log_->push_back(gameObject().name() + " sees " + names);
    }

private:
    Log* log_;
};

// A whole track leaves its holder in one frame; each platform going sees the ones gone before
// it already gone, and the ones after it, by index, where they are.
TEST_F(SceneTest, SiblingsDestroyedInOneFrameAreGoneForTheOnesDestroyedAfterThem) {
    GameObject& holder = scene.CreateObject("holder");
    std::vector<GameObject*> platforms;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        platforms.push_back(&scene.CreateObject(name, &holder));
        platforms.back()->AddComponent<SiblingWatcher>(&log);
    }
    // Deliberately not in sibling order, so the log shows that destroys follow the order of the
    // requests.
    for (GameObject* platform : {platforms[1], platforms[3], platforms[0]}) {
        scene.Destroy(*platform);
    }
    Step();
    // An object is still among its siblings during its own OnDestroy and gone for the next one: b
    // sees all five, d sees them without b, a sees them without b and d. The outer parentheses
    // keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(log, (Log{"b sees abcde", "d sees acde", "a sees ace"}));
    EXPECT_EQ(holder.childCount(), 2u);
    EXPECT_EQ(holder.Find("e"), platforms[4]);
    // After c and e the new child gets index 2, so the departed siblings leave no gaps behind.
    scene.CreateObject("f", &holder);
    EXPECT_EQ(holder.GetChild(2)->name(), "f");
}

// Logs its per-frame callbacks under its object's name.
class Ticking : public Cloneable<Ticking> {
public:
    explicit Ticking(Log* log) : log_(log) {}
    void Update() override { log_->push_back("U " + gameObject().name()); }
    void LateUpdate() override { log_->push_back("L " + gameObject().name()); }

private:
    Log* log_;
};

// Can leave the update phase when it has nothing to do, as an idle emitter does.
class Napper : public Cloneable<Napper> {
public:
    explicit Napper(Log* log) : log_(log) {}
    void Update() override { log_->push_back("U " + gameObject().name()); }
    // Separate from enabling: the component stays enabled and only its Update is held back.
    void Nap(bool napping) { SetUpdating(!napping); }

private:
    Log* log_;
};

TEST_F(SceneTest, AComponentThatLeftTheUpdatePhaseComesBackAtItsOldPlace) {
    Napper& a = scene.CreateObject("a").AddComponent<Napper>(&log);
    Napper& b = scene.CreateObject("b").AddComponent<Napper>(&log);
    scene.CreateObject("c").AddComponent<Napper>(&log);
    Step();
    b.Nap(true);
    Step();
    // Switching the object off and on must not end the nap, so the third frame still logs only a
    // and c.
    b.gameObject().SetActive(false);
    b.gameObject().SetActive(true);
    Step();
    b.Nap(false);
    a.Nap(true);
    Step();
    // Frame by frame: a b c, then a c while b naps, a c again after the toggle, and b c once b is
    // back and a naps. b runs ahead of c, at its old place and not at the end.
    EXPECT_EQ(log, (Log{"U a", "U b", "U c", "U a", "U c", "U a", "U c", "U b", "U c"}));
}

// Leaves the late-update phase alone; its Update goes on.
class LateNapper : public Cloneable<LateNapper> {
public:
    explicit LateNapper(Log* log) : log_(log) {}
    void Update() override { log_->push_back("U " + gameObject().name()); }
    void LateUpdate() override { log_->push_back("L " + gameObject().name()); }
    // Only the late phase is left, so the "U" line goes on appearing during a nap.
    void Nap(bool napping) { SetLateUpdating(!napping); }

private:
    Log* log_;
};

TEST_F(SceneTest, AComponentThatLeftTheLateUpdatePhaseComesBackAtItsOldPlace) {
    LateNapper& a = scene.CreateObject("a").AddComponent<LateNapper>(&log);
    LateNapper& b = scene.CreateObject("b").AddComponent<LateNapper>(&log);
    scene.CreateObject("c").AddComponent<LateNapper>(&log);
    Step();
    log.clear();
    b.Nap(true);
    Step();
    // As with Update, reactivating the object must not bring a napping component back into the
    // late phase.
    b.gameObject().SetActive(false);
    b.gameObject().SetActive(true);
    Step();
    b.Nap(false);
    a.Nap(true);
    Step();
    // Three frames, each with all of a, b and c in Update. The late phase runs a c in the first
    // two and b c in the last.
    EXPECT_EQ(log, (Log{"U a", "U b", "U c", "L a", "L c", "U a", "U b", "U c", "L a", "L c", "U a",
                        "U b", "U c", "L b", "L c"}));
}

TEST_F(SceneTest, UpdatesKeepTheirOrderWhileComponentsComeAndGoAnywhereInTheList) {
    std::vector<GameObject*> objects;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        objects.push_back(&scene.CreateObject(name));
        objects.back()->AddComponent<Ticking>(&log);
    }
    Step();
    scene.Destroy(*objects[1]);
    scene.Destroy(*objects[3]);
    // The destroys happen at the end of this frame, so its log is thrown away and the following
    // frame is the one compared.
    Step();
    log.clear();
    Step();
    // Every Update runs before the first LateUpdate, and both phases keep the order of adding.
    EXPECT_EQ(log, (Log{"U a", "U c", "U e", "L a", "L c", "L e"}));

    // The last component leaves in the same frame in which a new one joins; then the first one
    // leaves. What remains is c followed by f.
    scene.Destroy(*objects[4]);
    scene.CreateObject("f").AddComponent<Ticking>(&log);
    Step();
    scene.Destroy(*objects[0]);
    Step();
    log.clear();
    Step();
    EXPECT_EQ(log, (Log{"U c", "U f", "L c", "L f"}));
}

// Logs like Ticking and runs its action, once, from inside its next Update.
class Acting : public Cloneable<Acting> {
public:
    explicit Acting(Log* log) : log_(log) {}
    void Update() override {
        log_->push_back("U " + gameObject().name());
        if (act) {
            // The action is emptied before it is called, so it runs once, and an action that sets
            // a new one would not have it wiped afterwards.
            std::exchange(act, nullptr)();
        }
    }
    void LateUpdate() override { log_->push_back("L " + gameObject().name()); }

    std::function<void()> act;

private:
    Log* log_;
};

// Four components a, b, c, d added in that order; arrange may step frames before the one
// that is logged.
struct ToggleCase {
    const char* name;
    // Gets the step as a callback because Step is a protected member of the fixture, out of reach
    // for the lambdas in the table.
    std::function<void(const std::vector<Acting*>& c, const std::function<void()>& step)> arrange;
    Log expected;
};

// The name alone is printed, as it also serves as the test's name and so must be unique and a
// valid identifier part.
void PrintTo(const ToggleCase& r, std::ostream* out) {
    *out << r.name;
}

class SceneToggleTest : public SceneTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SceneToggleTest, EnabledComponentsRunInTheOrderTheyWereAdded) {
    std::vector<Acting*> c;
    for (const char* name : {"a", "b", "c", "d"}) {
        c.push_back(&scene.CreateObject(name).AddComponent<Acting>(&log));
    }
    // Lets all four run one full frame first, so each case starts from components that are already
    // being updated.
    Step();
    GetParam().arrange(c, [this] { Step(); });
    // Actions set by arrange have not run yet; they fire inside the one frame that is logged next.
    log.clear();
    Step();
    EXPECT_EQ(log, GetParam().expected);
}

// A full frame with nobody missing, which is also what a case expects when a toggle should leave
// no trace.
const Log kAll{"U a", "U b", "U c", "U d", "L a", "L b", "L c", "L d"};

INSTANTIATE_TEST_SUITE_P(
    Toggles, SceneToggleTest,
    ::testing::Values(ToggleCase{"disabled_ahead_in_the_frame",
                                 [](const auto& c, const auto&) {
                                     // Runs in the middle of a's Update, before c's turn, so c is
                                     // missing from both phases of this same frame. The captured c
                                     // refers to the test body's vector, which is still alive when
                                     // the action runs.
                                     c[0]->act = [&c] { c[2]->SetEnabled(false); };
                                 },
                                 {"U a", "U b", "U d", "L a", "L b", "L d"}},
                      ToggleCase{"enabled_ahead_in_the_frame",
                                 [](const auto& c, const auto& step) {
                                     c[2]->SetEnabled(false);
                                     step();
                                     // c's turn is still to come when a switches it on, so it runs
                                     // in both phases of the frame.
                                     c[0]->act = [&c] { c[2]->SetEnabled(true); };
                                 },
                                 kAll},
                      ToggleCase{"enabled_behind_the_walk_waits_for_late_update",
                                 [](const auto& c, const auto& step) {
                                     c[0]->SetEnabled(false);
                                     step();
                                     // d is last, so a's turn in Update has passed and there is no
                                     // "U a". The late phase starts afterwards and has a in front
                                     // again.
                                     c[3]->act = [&c] { c[0]->SetEnabled(true); };
                                 },
                                 {"U b", "U c", "U d", "L a", "L b", "L c", "L d"}},
                      ToggleCase{"back_behind_the_walk_runs_nothing_twice",
                                 [](const auto& c, const auto& step) {
                                     c[1]->SetEnabled(false);
                                     step();
                                     // b belongs before c, where the walk already is. Bringing it
                                     // back there must neither run c a second time nor skip d.
                                     c[2]->act = [&c] { c[1]->SetEnabled(true); };
                                 },
                                 {"U a", "U c", "U d", "L a", "L b", "L c", "L d"}},
                      ToggleCase{"re_enabled_frames_later_runs_at_its_old_place",
                                 [](const auto& c, const auto& step) {
                                     c[1]->SetEnabled(false);
                                     step();
                                     step();
                                     c[1]->SetEnabled(true);
                                 },
                                 kAll},
                      ToggleCase{"off_and_on_again_within_the_frame",
                                 [](const auto& c, const auto&) {
                                     // Off and on within one callback must cost c neither its turn
                                     // nor its place, and must not give it two turns.
                                     c[0]->act = [&c] {
                                         c[2]->SetEnabled(false);
                                         c[2]->SetEnabled(true);
                                     };
                                 },
                                 kAll},
                      ToggleCase{"object_deactivated_ahead_in_the_frame",
                                 [](const auto& c, const auto&) {
                                     // Deactivating the object stops its component as directly as
                                     // disabling the component would.
                                     c[1]->act = [&c] { c[3]->gameObject().SetActive(false); };
                                 },
                                 {"U a", "U b", "U c", "L a", "L b", "L c"}},
                      ToggleCase{"object_reactivated_frames_later_runs_at_its_old_place",
                                 [](const auto& c, const auto& step) {
                                     // The same return to the old place as for a re-enabled
                                     // component, but switched through the object.
                                     c[0]->gameObject().SetActive(false);
                                     step();
                                     c[0]->gameObject().SetActive(true);
                                 },
                                 kAll}),
    ::testing::PrintToStringParamName());

// Siblings that leave in the given order, from a parent of six children: the first alone,
// then two more join, then the rest leave in one frame.
struct LeaveCase {
    const char* name;
    std::vector<int> order;
};

void PrintTo(const LeaveCase& r, std::ostream* out) {
    *out << r.name;
}

class SceneLeaveTest : public SceneTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SceneLeaveTest, SiblingsLeftBehindKeepTheirOrder) {
    GameObject& parent = scene.CreateObject("parent");
    std::vector<GameObject*> children;
    for (int i = 0; i < 6; ++i) {
        children.push_back(&scene.CreateObject("c" + std::to_string(i), &parent));
    }
    const std::vector<int>& order = GetParam().order;
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i) {
        // Works out the survivors from the row itself: for {4, 0, 2} that is c1, c3, c5, followed
        // by the two late arrivals n0 and n1.
        if (std::find(order.begin(), order.end(), i) == order.end()) {
            expected.push_back("c" + std::to_string(i));
        }
    }
    expected.insert(expected.end(), {"n0", "n1"});

    // Takes the first entry unchecked, so a row's order must not be empty.
    scene.Destroy(*children[static_cast<std::size_t>(order.front())]);
    Step();
    // These join after one sibling has already left, and must still go to the end and not into its
    // place.
    scene.CreateObject("n0", &parent);
    scene.CreateObject("n1", &parent);
    // Starts at 1 because the first child is already destroyed and its pointer no longer valid.
    for (std::size_t i = 1; i < order.size(); ++i) {
        scene.Destroy(*children[static_cast<std::size_t>(order[i])]);
    }
    Step();

    std::vector<std::string> names;
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        names.push_back(parent.GetChild(i)->name());
    }
    EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, SceneLeaveTest,
                         ::testing::Values(LeaveCase{"last_first", {5, 4, 3, 2}},
                                           LeaveCase{"first_last", {0, 1, 2, 3}},
                                           LeaveCase{"from_the_middle_out", {2, 3, 1, 4}},
                                           LeaveCase{"every_other", {4, 0, 2}}),
                         ::testing::PrintToStringParamName());

struct DelayCase {
    float delay;
    float dt;
    int framesAlive; // frames after which the object still exists
};

// The frame rate is part of the name because two rows share the delay of 1 second and would
// otherwise get the same name.
void PrintTo(const DelayCase& r, std::ostream* out) {
    *out << RowName(r.delay, "s_at", 1.0f / r.dt, "fps");
}

class SceneDelayTest : public SceneTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SceneDelayTest, ADelayedDestroyTakesEffectAtTheFirstFrameEndPastTheDelay) {
    GameObject& mark = scene.CreateObject("mark");
    mark.AddComponent<Waker>(&log);
    log.clear();
    scene.Destroy(mark, GetParam().delay);
    for (int i = 0; i < GetParam().framesAlive; ++i) {
        Step(GetParam().dt);
    }
    // Nothing may have happened up to here; the one further step below must then destroy the
    // object, which pins the exact frame.
    EXPECT_EQ(log, Log{});
    Step(GetParam().dt);
    EXPECT_EQ(log, Log{"OnDestroy mark"});
}

// A delay of 0.3 with frames of 0.25 outlasts the first frame (0.25) and ends with the second
// (0.5), hence 1 frame alive. A delay of 1 with frames of 0.1 is due at the end of the tenth,
// hence 9. A negative delay acts like zero.
INSTANTIATE_TEST_SUITE_P(Delays, SceneDelayTest,
                         ::testing::Values(DelayCase{0.0f, 1.0f / 60, 0},
                                           DelayCase{-1.0f, 1.0f / 60, 0},
                                           DelayCase{0.05f, 1.0f / 60, 2},
                                           DelayCase{1.0f, 1.0f / 60, 59}, DelayCase{1.0f, 0.1f, 9},
                                           DelayCase{0.3f, 0.25f, 1}),
                         ::testing::PrintToStringParamName());

TEST_F(SceneTest, DestroyingTwiceDestroysOnceAtTheEarlierTime) {
    GameObject& mark = scene.CreateObject("mark");
    mark.AddComponent<Waker>(&log);
    log.clear();
    scene.Destroy(mark, 5.0f);
    scene.Destroy(mark);
    // Two short frames come nowhere near the 5 seconds, so the single line must stem from the
    // second request. The extra frame shows that it does not happen again.
    Step();
    Step();
    EXPECT_EQ(log, Log{"OnDestroy mark"});
}

// Notes the frame it is destroyed in; may then ask for another object's destroy later.
class Timed : public Cloneable<Timed> {
public:
    // Keeps a pointer to the frame counter and not its value, as the number is wanted at the
    // moment of destruction.
    Timed(Log* log, const int* frame) : log_(log), frame_(frame) {}
    void OnDestroy() override {
        log_->push_back(gameObject().name() + " " + std::to_string(*frame_));
        if (next != nullptr) {
            gameObject().scene().Destroy(*next, nextDelay);
        }
    }
    GameObject* next = nullptr;
    float nextDelay = 0.0f;

private:
    Log* log_;
    const int* frame_;
};

// Each goes in the frame its time comes, however the times lie in the order they were asked
// for, and one asked for while another is destroyed counts from then.
TEST_F(SceneTest, DelayedDestroysEachHappenInTheFrameTheirTimeComes) {
    // A local of the test body, while the engine belongs to the fixture and ends later. Every
    // Timed object must therefore be gone before the body returns, or its OnDestroy would read a
    // dead counter.
    int frame = 0;
    auto make = [&](const char* name) -> Timed& {
        return scene.CreateObject(name).AddComponent<Timed>(&log, &frame);
    };
    Timed& a = make("a");
    Timed& b = make("b");
    Timed& c = make("c");
    Timed& d = make("d");
    // d is not scheduled up front; b asks for it while being destroyed in frame 1.
    b.next = &d.gameObject();
    b.nextDelay = 0.5f;
    scene.Destroy(a.gameObject(), 1.0f);
    scene.Destroy(b.gameObject(), 0.25f);
    scene.Destroy(c.gameObject(), 0.75f);
    // Counts in the outer variable, from 1, so the callbacks see the number of the frame being
    // stepped.
    for (frame = 1; frame <= 6; ++frame) {
        Step(0.25f);
    }
    // With frames of 0.25, b is due in frame 1, c at 0.75 in frame 3 and a at 1.0 in frame 4. d
    // was asked for at 0.25 with 0.5 to go, so it also falls in frame 3, after c.
    EXPECT_EQ(log, (Log{"b 1", "c 3", "d 3", "a 4"}));
}

TEST_F(SceneTest, ADelayedDestroyOfAChildIsDroppedWhenItsParentGoesFirst) {
    GameObject& platform = scene.CreateObject("platform");
    GameObject& tile = scene.CreateObject("tile", &platform);
    tile.AddComponent<Waker>(&log);
    log.clear();
    scene.Destroy(tile, 0.5f);
    scene.Destroy(platform);
    // Sixty frames make one second, well past the tile's own 0.5, so a request left over from it
    // would have come due by now.
    for (int i = 0; i < 60; ++i) {
        Step();
    }
    EXPECT_EQ(log, Log{"OnDestroy tile"});
}

TEST_F(SceneTest, ADestroyRequestedWhileDestroyingRunsInTheSameFrame) {
    GameObject& platform = scene.CreateObject("platform");
    GameObject& tile = scene.CreateObject("tile", &platform);
    tile.AddComponent<Cascade>(&platform);
    GameObject& other = scene.CreateObject("other");
    // Sets up a chain: other destroys tile, whose own OnDestroy then destroys platform, its
    // parent. One step has to carry out all three.
    other.AddComponent<Cascade>(&tile);
    scene.Destroy(other);
    Step();
    EXPECT_EQ(scene.Find("platform"), nullptr);
    // The one root left is the template holder.
    EXPECT_EQ(scene.roots().size(), 1u);
}

TEST_F(SceneTest, DestroyingAnAncestorFromADescendantsOnDestroyIsHarmless) {
    GameObject& platform = scene.CreateObject("platform");
    // The child asks for the destruction of the very parent whose destruction is already taking it
    // down.
    scene.CreateObject("tile", &platform).AddComponent<Cascade>(&platform);
    GameObject& kept = scene.CreateObject("kept");
    scene.Destroy(platform);
    Step();
    // A second frame, in case the repeated request was kept and would act on an object that is
    // gone.
    Step();
    // The template holder and "kept".
    ASSERT_EQ(scene.roots().size(), 2u);
    EXPECT_EQ(scene.roots().back().get(), &kept);
}

TEST_F(SceneTest, TheTemplateHolderCannotBeDestroyed) {
    scene.Destroy(scene.templates());
    Step();
    EXPECT_TRUE(IsRoot(scene.templates()));
}

TEST_F(SceneTest, FindReturnsTheFirstActiveObjectOfThatNameAnywhere) {
    GameObject& hidden = scene.CreateObject("Label");
    hidden.SetActive(false);
    GameObject& hud = scene.CreateObject("HUD");
    GameObject& panel = scene.CreateObject("Panel", &hud);
    GameObject& deep = scene.CreateObject("Label", &panel);
    // The inactive "Label" was created first but is passed over, and the search goes down to the
    // one two levels deep.
    EXPECT_EQ(scene.Find("Label"), &deep);
    hidden.SetActive(true);
    // Once active, the earlier root is found ahead of the deeper object.
    EXPECT_EQ(scene.Find("Label"), &hidden);
    EXPECT_EQ(scene.Find("Nothing"), nullptr);
}

TEST_F(SceneTest, FindObjectOfTypeSkipsDisabledAndInactiveComponents) {
    GameObject& off = scene.CreateObject("off");
    // Covers a disabled component on an active object; the next object has it the other way round,
    // an enabled component on an inactive object.
    off.AddComponent<Pointer>().SetEnabled(false);
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.AddComponent<Pointer>();
    hidden.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Pointer>(), nullptr);
    Pointer& live = scene.CreateObject("live").AddComponent<Pointer>();
    EXPECT_EQ(scene.FindObjectOfType<Pointer>(), &live);
}

// Leaves something behind when it goes, as an effect spawning its remains would; enough
// of it that the scene's list of roots must grow while the scene is ending.
class Leaver : public Cloneable<Leaver> {
public:
    explicit Leaver(Log* log) : log_(log) {}
    void OnDestroy() override {
        log_->push_back("OnDestroy " + gameObject().name());
        for (int i = 0; i < 8; ++i) {
            // The new components wake at once even though the scene is ending, so each of them
            // writes an Awake line between the lines of the two leavers.
            gameObject().scene().CreateObject("remains").AddComponent<Waker>(log_);
        }
    }

private:
    Log* log_;
};

TEST(SceneTeardownTest, ObjectsCreatedWhileTheSceneEndsDoNotDisturbIt) {
    Log log;
    {
        // The inner scope ends the engine while the log outside it is still alive to be compared.
        Engine engine(PrefsStore::InMemory());
        engine.scene().CreateObject("a").AddComponent<Leaver>(&log);
        engine.scene().CreateObject("b").AddComponent<Leaver>(&log);
        log.clear();
    }
    const Log remains(8, "Awake remains");
    Log expected{"OnDestroy a"};
    expected.insert(expected.end(), remains.begin(), remains.end());
    expected.push_back("OnDestroy b");
    expected.insert(expected.end(), remains.begin(), remains.end());
    // The leftovers of both leavers, 2 times 8, go only after a and b are done. The full log has 1
    // + 8 + 1 + 8 + 16 = 34 lines.
    expected.insert(expected.end(), 16, "OnDestroy remains");
    EXPECT_EQ(log, expected) << "both ends ran and every leftover was torn down in its turn";
}

TEST(SceneTeardownTest, EndingTheEngineDestroysEveryAwakeComponent) {
    Log log;
    {
        Engine engine(PrefsStore::InMemory());
        engine.scene().CreateObject("a").AddComponent<Waker>(&log);
        // This one sits under the template holder and never woke, so it gets no OnDestroy either
        // and the log holds only the line for "a".
        engine.scene().CreateObject("t", &engine.scene().templates()).AddComponent<Waker>(&log);
        log.clear();
    }
    EXPECT_EQ(log, Log{"OnDestroy a"});
}
} // namespace
