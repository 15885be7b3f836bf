/*
 * Drives components through an engine one frame at a time and compares the callbacks they receive
 * with an exact expected sequence. Probe and similar small components write into a log owned by
 * the fixture, Step runs a frame, and Take returns what was logged and empties the log, so each
 * check sees only what happened since the previous one. Creation, activation, enabling, copying
 * and destruction are covered, along with operations called by name. Callbacks logged before a
 * Step were fired directly by the call that caused them; the others belong to the frame.
 */
#include "platform/scene/Component.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PrefsStore.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {
using Log = std::vector<std::string>;

// Writes every callback it receives into a shared log.
class Probe : public Cloneable<Probe> {
public:
    // The log is borrowed and must outlive the component, because OnDisable and OnDestroy can
    // still write to it while the engine is torn down.
    explicit Probe(Log* log) : log_(log) {}
    void Awake() override { log_->push_back("Awake"); }
    void OnEnable() override { log_->push_back("OnEnable"); }
    void Start() override { log_->push_back("Start"); }
    void Update() override { log_->push_back("Update"); }
    void LateUpdate() override { log_->push_back("LateUpdate"); }
    void OnDisable() override { log_->push_back("OnDisable"); }
    void OnDestroy() override { log_->push_back("OnDestroy"); }

private:
    Log* log_;
};

// Overrides no per-frame hook, so the scene never calls one for it.
class Quiet : public Cloneable<Quiet> {};

// Fails in each Update, to show how far an exception from one component reaches.
class Thrower : public Cloneable<Thrower> {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class ComponentTest : public ::testing::Test {
protected:
    // Everything logged since the last call.
    Log Take() { return std::exchange(log, {}); }
    void Step() { engine.Step(1.0f / 60.0f); }

    Log log; // outlives the engine, whose teardown still reports into it
    Engine engine{PrefsStore::InMemory()};
    Scene& scene = engine.scene();
};

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the next frame and
// comes just before the first Update, and the second Step shows that it is not repeated.
TEST_F(ComponentTest, AddedToAnActiveObjectAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject& object = scene.CreateObject("a");
    object.AddComponent<Probe>(&log);
    EXPECT_EQ(Take(), (Log{"Awake", "OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Log{"Start", "Update", "LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Log{"Update", "LateUpdate"}));
}

// The Step on the inactive object logs nothing, not even Awake. Activation then delivers Awake and
// OnEnable inside SetActive, and Start still waits for a frame.
TEST_F(ComponentTest, OnAnInactiveObjectNothingRunsUntilTheObjectIsActivated) {
    GameObject& object = scene.CreateObject("a");
    object.SetActive(false);
    object.AddComponent<Probe>(&log);
    Step();
    EXPECT_EQ(Take(), Log{});
    object.SetActive(true);
    EXPECT_EQ(Take(), (Log{"Awake", "OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Log{"Start", "Update", "LateUpdate"}));
}

// The object itself is never deactivated here; being placed under the template holder is what
// keeps its component asleep.
TEST_F(ComponentTest, UnderTheTemplateHolderAComponentNeverWakes) {
    GameObject& object = scene.CreateObject("t", &scene.templates());
    object.AddComponent<Probe>(&log);
    Step();
    EXPECT_EQ(Take(), Log{});
}

// Disabling the component before it ever woke logs no OnDisable, since there was no OnEnable to
// undo. Activating the object wakes it all the same, and the remaining callbacks follow once it is
// enabled.
TEST_F(ComponentTest, ADisabledComponentAwakesWithItsObjectButStartsOnlyOnceEnabled) {
    GameObject& object = scene.CreateObject("a");
    object.SetActive(false);
    Probe& probe = object.AddComponent<Probe>(&log);
    probe.SetEnabled(false);
    object.SetActive(true);
    Step();
    EXPECT_EQ(Take(), Log{"Awake"});
    EXPECT_FALSE(probe.isActiveAndEnabled());
    probe.SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Log{"OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(ComponentTest, EveryChangeOfEnabledOrActiveFiresOneCallbackAndStartRunsOnce) {
    GameObject& object = scene.CreateObject("a");
    Probe& probe = object.AddComponent<Probe>(&log);
    Step();
    Take();
    probe.SetEnabled(false);
    // Setting the state it already has must not fire a second OnDisable.
    probe.SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), Log{"OnDisable"});
    // These three calls fire OnEnable, OnDisable and OnEnable at once, before the Step. The frame
    // adds Update and LateUpdate but no Start, which already ran in the first frame.
    probe.SetEnabled(true);
    object.SetActive(false);
    object.SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Log{"OnEnable", "OnDisable", "OnEnable", "Update", "LateUpdate"}));
}

TEST_F(ComponentTest, DeactivatingAParentSilencesChildrenThatAreActiveThemselvesOnly) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& shown = scene.CreateObject("shown", &parent);
    GameObject& hidden = scene.CreateObject("hidden", &parent);
    hidden.SetActive(false);
    // The hidden child writes to a log of its own, so a callback wrongly sent to it cannot be
    // mistaken for one of the shown child's.
    Log hiddenLog;
    shown.AddComponent<Probe>(&log);
    hidden.AddComponent<Probe>(&hiddenLog);
    Take();
    parent.SetActive(false);
    EXPECT_EQ(Take(), Log{"OnDisable"});
    EXPECT_FALSE(shown.activeInHierarchy());
    EXPECT_TRUE(shown.activeSelf());
    // Reactivating the parent brings back only the child whose own flag is still set. The hidden
    // one has never been active with a component on it, so its log stays empty to the end.
    parent.SetActive(true);
    EXPECT_EQ(Take(), Log{"OnEnable"});
    EXPECT_FALSE(hidden.activeInHierarchy());
    EXPECT_EQ(hiddenLog, Log{});
}

TEST_F(ComponentTest, DisabledBeforeItsFirstFrameItNeverStartsUntilEnabledAgain) {
    GameObject& object = scene.CreateObject("a");
    Probe& probe = object.AddComponent<Probe>(&log);
    probe.SetEnabled(false);
    Step();
    Step();
    // Drops what was logged up to here. The check below still proves that Start had not run in the
    // two frames, because it runs once only and is found there.
    Take();
    probe.SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Log{"OnEnable", "Start", "Update", "LateUpdate"}));
}

// Overrides the callbacks of a lifetime, as an engine base class of components may.
class LifetimeLog : public Component {
public:
    // A plain Component without a clone of its own; a class derived through Cloneable, with this
    // as its base, supplies that. The log pointer is protected so that the derived class can write
    // to the same log.
    explicit LifetimeLog(Log* log) : log_(log) {}
    void Awake() override { log_->push_back("Awake"); }
    void OnEnable() override { log_->push_back("OnEnable"); }
    void OnDisable() override { log_->push_back("OnDisable"); }
    void OnDestroy() override { log_->push_back("OnDestroy"); }

protected:
    Log* log_;
};

// Overrides one per-frame callback itself and inherits the rest.
class LateOnly : public Cloneable<LateOnly, LifetimeLog> {
public:
    using Cloneable::Cloneable;
    void LateUpdate() override { log_->push_back("LateUpdate"); }
};

// The original sits under the template holder and stays silent, so all that is logged comes from
// the copy. Start and Update are absent because neither class overrides them.
TEST_F(ComponentTest, CallbacksABaseClassOverridesRunForItsDerivedClassAndForCopies) {
    GameObject& original = scene.CreateObject("o", &scene.templates());
    original.AddComponent<LateOnly>(&log);
    GameObject& copy = scene.Instantiate(original);
    EXPECT_EQ(Take(), (Log{"Awake", "OnEnable"}));
    Step();
    EXPECT_EQ(Take(), Log{"LateUpdate"});
    // Destruction of an object waits for the end of the frame, so the copy still gets one
    // LateUpdate before OnDisable and OnDestroy.
    scene.Destroy(copy);
    Step();
    EXPECT_EQ(Take(), (Log{"LateUpdate", "OnDisable", "OnDestroy"}));
}

// Adds a probe to its own object during its first Update.
class Spawner : public Cloneable<Spawner> {
public:
    explicit Spawner(Log* log) : log_(log) {}
    void Update() override {
        // Without the flag a further probe would be added in each frame.
        if (!spawned_) {
            spawned_ = true;
            gameObject().AddComponent<Probe>(log_);
        }
    }

private:
    Log* log_;
    bool spawned_ = false;
};

// The probe wakes inside the Spawner's Update, but in that frame it gets neither Start nor Update,
// and no LateUpdate either. The next frame gives it all three in the usual order.
TEST_F(ComponentTest, AddedDuringUpdateItStartsNextFrameBeforeItsFirstUpdate) {
    scene.CreateObject("a").AddComponent<Spawner>(&log);
    Step();
    EXPECT_EQ(Take(), (Log{"Awake", "OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Log{"Start", "Update", "LateUpdate"}));
}

TEST_F(ComponentTest, DestroyingTheObjectDisablesThenDestroysAndStopsEveryCallback) {
    GameObject& object = scene.CreateObject("a");
    Probe& probe = object.AddComponent<Probe>(&log);
    Step();
    Take();
    // Destroy on an object only marks it: the probe is not yet destroyed, and it goes through one
    // more Update and LateUpdate before the end of the frame tears it down. A component destroyed
    // on its own gets no such last Update.
    scene.Destroy(object);
    EXPECT_FALSE(probe.isDestroyed());
    Step();
    EXPECT_EQ(Take(), (Log{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    Step();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(ComponentTest, AThrowingUpdateEndsOnlyItsOwnCallAndIsLogged) {
    Log lines;
    // Collects the engine's log lines so that the text of the reported exception can be checked.
    engine.SetLogEcho([&lines](Debug::Level, const std::string& text) { lines.push_back(text); });
    GameObject& object = scene.CreateObject("a");
    object.AddComponent<Thrower>();
    // Added after the Thrower on the same object, so its full set of callbacks shows that the
    // exception did not stop the rest of the frame.
    object.AddComponent<Probe>(&log);
    object.AddComponent<Quiet>();
    Step();
    EXPECT_EQ(Take(), (Log{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
    EXPECT_EQ(lines, Log{"error: exception in Update: boom"});
}

// Registers two operations by name; counts its calls.
class Operator : public Cloneable<Operator> {
public:
    // Ties each name to a member function, which makes it reachable through CallByName. The
    // constructor does this, so the names are known as soon as the component exists.
    Operator() {
        Define("Ping", &Operator::Ping);
        Define("Fail", &Operator::Fail);
    }
    void Ping() { ++pings; }
    void Fail() { throw std::runtime_error("no"); }
    int pings = 0;
};

// The result of CallByName says whether the name was found, not whether the call succeeded: Fail
// throws and still gives true, with the exception logged. An unknown name gives false and a log
// line naming the object.
TEST_F(ComponentTest, CallByNameRunsTheRegisteredOperationAndReportsUnknownNames) {
    Log lines;
    engine.SetLogEcho([&lines](Debug::Level, const std::string& text) { lines.push_back(text); });
    Operator& op = scene.CreateObject("holder").AddComponent<Operator>();
    EXPECT_TRUE(op.HasOperation("Ping"));
    EXPECT_FALSE(op.HasOperation("Pong"));
    EXPECT_TRUE(op.CallByName("Ping"));
    EXPECT_FALSE(op.CallByName("Pong"));
    EXPECT_TRUE(op.CallByName("Fail"));
    EXPECT_EQ(op.pings, 1);
    EXPECT_EQ(lines,
              (Log{"error: no operation named Pong on holder", "error: exception in Fail: no"}));
}

// Calling by name on the copy must raise the copy's counter and leave the original's at 0. If the
// copied operations still pointed at the original, the counts would be the other way round.
TEST_F(ComponentTest, ACloneCarriesTheOperationsBoundToItself) {
    GameObject& original = scene.CreateObject("o");
    Operator& op = original.AddComponent<Operator>();
    Operator* copy = scene.Instantiate(original).GetComponent<Operator>();
    ASSERT_NE(copy, nullptr);
    copy->CallByName("Ping");
    EXPECT_EQ(copy->pings, 1);
    EXPECT_EQ(op.pings, 0);
}
// Learns one more operation after it was made, as a component may in its Awake.
class Learner : public Cloneable<Learner> {
public:
    Learner() { Define("Ping", &Learner::Ping); }
    // Gives the same method a second name, so calls through Pong are counted in pings as well.
    void Learn() { Define("Pong", &Learner::Ping); }
    void Ping() { ++pings; }
    int pings = 0;
};

// The template, a copy made earlier and a copy made afterwards must all remain without Pong. The
// counters at the end show that each call reached only the component it was made on.
TEST_F(ComponentTest, AnOperationLearntByACopyIsTheCopysAlone) {
    GameObject& original = scene.CreateObject("o", &scene.templates());
    Learner& learner = original.AddComponent<Learner>();
    Learner& first = *scene.Instantiate(original).GetComponent<Learner>();
    Learner& second = *scene.Instantiate(original).GetComponent<Learner>();

    first.Learn();

    EXPECT_TRUE(first.CallByName("Pong"));
    EXPECT_FALSE(learner.HasOperation("Pong"));
    EXPECT_FALSE(second.HasOperation("Pong"));
    EXPECT_FALSE(scene.Instantiate(original).GetComponent<Learner>()->HasOperation("Pong"));
    EXPECT_TRUE(second.CallByName("Ping"));
    EXPECT_EQ(first.pings, 1);
    EXPECT_EQ(second.pings, 1);
    EXPECT_EQ(learner.pings, 0);
}

// Counts the delayed calls it receives.
class Ticker : public Cloneable<Ticker> {
public:
    Ticker() { Define("Tick", &Ticker::Tick); }
    void Tick() { ++ticks; }
    int ticks = 0;
};

TEST_F(ComponentTest, ADestroyedComponentIsAbsentAtOnceAndGoesAtTheEndOfTheFrame) {
    GameObject& object = scene.CreateObject("a");
    Probe& probe = object.AddComponent<Probe>(&log);
    Ticker& ticker = object.AddComponent<Ticker>();
    Step();
    Take();
    // With no delay, the call would be due in the next frame, so it is still pending when the
    // ticker is destroyed.
    ticker.Invoke("Tick", 0.0f);

    // A component destroyed by itself disappears from lookups immediately and loses its pending
    // calls, but its OnDisable and OnDestroy wait for the end of the next Step. Its object stays
    // active with no components left.
    scene.Destroy(ticker);
    scene.Destroy(probe);

    EXPECT_EQ(object.GetComponent<Ticker>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(scene.FindAnyObjectOfType<Probe>(), nullptr);
    EXPECT_FALSE(ticker.IsInvoking("Tick")) << "a doomed component's calls are cancelled";
    EXPECT_EQ(Take(), Log{}) << "nothing is torn down before the end of the frame";
    Step();
    EXPECT_EQ(Take(), (Log{"OnDisable", "OnDestroy"})) << "no Update once doomed";
    EXPECT_EQ(object.components().size(), 0u);
    EXPECT_TRUE(object.activeInHierarchy());
}

// The component is marked twice, once directly and once through its object. Each closing callback
// must still appear only once.
TEST_F(ComponentTest, AComponentDoomedAndThenTornDownWithItsObjectGoesOnce) {
    GameObject& object = scene.CreateObject("a");
    Probe& probe = object.AddComponent<Probe>(&log);
    Take();

    scene.Destroy(probe);
    scene.Destroy(object);
    Step();

    EXPECT_EQ(Take(), (Log{"OnDisable", "OnDestroy"}));
}

// Writes its number into a shared log when it is destroyed.
class Numbered : public Cloneable<Numbered> {
public:
    Numbered(Log* log, int number) : log_(log), number_(number) {}
    // Logs when the memory is really released, which is later than or equal to OnDestroy and shows
    // the order in which the components are deleted.
    ~Numbered() override { log_->push_back(std::to_string(number_)); }
    int number() const { return number_; }

private:
    Log* log_;
    int number_;
};

// The cast is unchecked, so the object may hold nothing but Numbered components.
std::vector<int> NumbersOn(const GameObject& object) {
    std::vector<int> numbers;
    for (const auto& component : object.components()) {
        numbers.push_back(static_cast<const Numbered&>(*component).number());
    }
    return numbers;
}

TEST_F(ComponentTest, ComponentsKeepTheirOrderAsMoreArriveAndSomeLeaveAndGoFirstToLast) {
    GameObject& object = scene.CreateObject("a");
    std::vector<Numbered*> added;
    for (int n = 1; n <= 7; ++n) {
        added.push_back(&object.AddComponent<Numbered>(&log, n));
    }
    // Positions 0 and 4 hold the numbers 1 and 5. Removing the first and a middle one must leave
    // 2, 3, 4, 6, 7 in their old order, with the later 8 added at the end.
    scene.Destroy(*added[0]);
    scene.Destroy(*added[4]);
    Step();
    EXPECT_EQ(Take(), (Log{"1", "5"}));
    EXPECT_EQ(NumbersOn(object), (std::vector<int>{2, 3, 4, 6, 7}));
    object.AddComponent<Numbered>(&log, 8);
    // The copy must list its components in the same order. It stays in the scene when the original
    // is destroyed, so its own numbers are not among those checked below.
    EXPECT_EQ(NumbersOn(scene.Instantiate(object)), (std::vector<int>{2, 3, 4, 6, 7, 8}));
    scene.Destroy(object);
    Step();
    EXPECT_EQ(Take(), (Log{"2", "3", "4", "6", "7", "8"}));
}

TEST_F(ComponentTest, TheAnyLookupFindsHiddenAndDisabledComponentsButNoTemplates) {
    GameObject& kept = scene.CreateObject("kept", &scene.templates());
    kept.AddComponent<Quiet>();
    // The template is the only Quiet at this point, so a null result shows that even the wider
    // lookup passes over templates.
    EXPECT_EQ(scene.FindAnyObjectOfType<Quiet>(), nullptr);

    GameObject& hidden = scene.CreateObject("hidden");
    Quiet& quiet = hidden.AddComponent<Quiet>();
    hidden.SetActive(false);
    quiet.SetEnabled(false);

    // The component is now both disabled and on an inactive object, which hides it from the
    // ordinary lookup only.
    EXPECT_EQ(scene.FindObjectOfType<Quiet>(), nullptr);
    EXPECT_EQ(scene.FindAnyObjectOfType<Quiet>(), &quiet);
}

} // namespace
