/*
 * Checks when and in what order delayed calls run. A Caller posts its operations by name with
 * Invoke, Steps advances the engine frame by frame, and each operation that notes itself adds its
 * label, name and frame number to one shared log. Comparing the whole log catches missing, extra,
 * late and misordered calls at once. Frames count from 1, so a call run by the first step ends in
 * "@1".
 */
#include "platform/time/Scheduler.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PrefsStore.h"
#include "support/RowName.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {
using Log = std::vector<std::string>;

// Operations that note their own name and the frame they ran in.
class Caller : public Cloneable<Caller> {
public:
    // Invoke finds an operation by the string given here, not by the method's C++ name. The log is
    // borrowed and must outlive the component.
    Caller(Log* log, std::string label) : log_(log), label_(std::move(label)) {
        Define("A", &Caller::A);
        Define("B", &Caller::B);
        Define("Again", &Caller::Again);
        Define("Fail", &Caller::Fail);
    }
    void A() { Note("A"); }
    void B() { Note("B"); }
    void Again() {
        Note("Again");
        Invoke("A", 0.0f);
    }
    void Fail() { throw std::runtime_error("failed"); }

private:
    // For label "x" and operation "A" in the first frame the entry is "xA@1".
    void Note(const std::string& what) {
        log_->push_back(label_ + what + "@" +
                        std::to_string(Engine::Current().clock().frameCount()));
    }

    Log* log_;
    std::string label_;
};

class SchedulerTest : public ::testing::Test {
protected:
    Caller& MakeCaller(const std::string& label) {
        return scene.CreateObject(label).AddComponent<Caller>(&log, label);
    }
    void Steps(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(dt);
        }
    }

    Log log; // outlives the engine, whose teardown still reports into it
    Engine engine{PrefsStore::InMemory()};
    // Bound to the engine's own scene, so it has to be declared after engine.
    Scene& scene = engine.scene();
};

TEST_F(SchedulerTest, DueCallsRunInDueTimeOrderNotPostOrder) {
    Caller& x = MakeCaller("x");
    Caller& y = MakeCaller("y");
    x.Invoke("B", 0.05f);
    y.Invoke("A", 0.03f);
    x.Invoke("A", 0.01f);
    // One step of 0.1 s passes all three due times, so only sorting by 0.01, 0.03 and 0.05 gives
    // the expected order.
    Steps(1, 0.1f);
    EXPECT_EQ(log, (Log{"xA@1", "yA@1", "xB@1"}));
}

TEST_F(SchedulerTest, TiesRunInTheOrderPostedAcrossComponents) {
    Caller& x = MakeCaller("x");
    Caller& y = MakeCaller("y");
    y.Invoke("B", 0.5f);
    x.Invoke("A", 0.5f);
    y.Invoke("A", 0.5f);
    x.Invoke("B", 0.5f);
    Steps(30);
    // The posts alternate between components, so running them grouped by component would give a
    // different log.
    EXPECT_EQ(log, (Log{"yB@30", "xA@30", "yA@30", "xB@30"}));
}

TEST_F(SchedulerTest, TheSameNameTwiceSchedulesTwoCalls) {
    Caller& x = MakeCaller("x");
    x.Invoke("A", 0.0f);
    x.Invoke("A", 0.02f);
    Steps(3);
    EXPECT_EQ(log, (Log{"xA@1", "xA@2"}));
}

struct DueCase {
    float delay;
    float dt;
    int frame; // the frame in which the call runs
};

// Supplies the test name suffix through PrintToStringParamName, so each row needs its own delay
// and frame rate pair.
void PrintTo(const DueCase& r, std::ostream* out) {
    *out << RowName(r.delay, "s_at", 1.0f / r.dt, "fps");
}

class SchedulerDueTest : public SchedulerTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(SchedulerDueTest, ACallRunsInTheFirstFrameWhoseTimeReachesItsDueTime) {
    MakeCaller("x").Invoke("A", GetParam().delay);
    // Two frames past the expected one, so that a late or repeated call shows up in the log.
    Steps(GetParam().frame + 2, GetParam().dt);
    EXPECT_EQ(log, Log{"xA@" + std::to_string(GetParam().frame)});
}

// 0.3 s in steps of 0.25 s is not reached at 0.25 but at 0.5, hence frame 2. Where the delay is a
// whole number of steps, as with 1 s in sevenths, rounding in the summed time must not push the
// call one frame later.
INSTANTIATE_TEST_SUITE_P(Delays, SchedulerDueTest,
                         ::testing::Values(DueCase{0.0f, 1.0f / 60, 1},
                                           DueCase{0.02f, 1.0f / 60, 2},
                                           DueCase{0.05f, 1.0f / 60, 3},
                                           DueCase{1.0f, 1.0f / 60, 60}, DueCase{1.0f, 0.1f, 10},
                                           DueCase{1.0f, 1.0f / 7, 7}, DueCase{0.3f, 0.25f, 2}),
                         ::testing::PrintToStringParamName());

TEST_F(SchedulerTest, CancelInvokeDropsEveryPendingCallOfThatNameOnThatComponentOnly) {
    Caller& x = MakeCaller("x");
    Caller& y = MakeCaller("y");
    x.Invoke("A", 0.1f);
    x.Invoke("A", 0.2f);
    x.Invoke("B", 0.1f);
    y.Invoke("A", 0.1f);
    EXPECT_TRUE(x.IsInvoking("A"));
    x.CancelInvoke("A");
    EXPECT_FALSE(x.IsInvoking("A"));
    EXPECT_TRUE(x.IsInvoking("B"));
    EXPECT_TRUE(y.IsInvoking("A"));
    // Twenty frames last about 0.33 s, past the 0.2 s call, so a cancelled call that survived
    // would be seen.
    Steps(20);
    EXPECT_EQ(log, (Log{"xB@6", "yA@6"}));
    EXPECT_FALSE(x.IsInvoking("B"));
}

TEST_F(SchedulerTest, CallsOfADestroyedComponentAreDropped) {
    Caller& x = MakeCaller("x");
    Caller& y = MakeCaller("y");
    x.Invoke("A", 0.1f);
    y.Invoke("A", 0.1f);
    scene.Destroy(x.gameObject());
    Steps(1);
    // The call was due in frame 6, yet it must be gone after the first step rather than linger
    // until then.
    EXPECT_EQ(engine.scheduler().pendingCount(), 1u);
    Steps(10);
    EXPECT_EQ(log, Log{"yA@6"});
}

// What ran and what was cancelled before leaves the calls posted since to be dropped.
TEST_F(SchedulerTest, CallsPostedAfterOthersRanOrWereCancelledAreDroppedWithTheirComponent) {
    Caller& x = MakeCaller("x");
    x.Invoke("A", 0.1f);
    x.Invoke("B", 0.1f);
    x.Invoke("A", 0.5f);
    x.CancelInvoke("A");
    // Cancelling again with nothing left under that name must do no harm to the pending B.
    x.CancelInvoke("A");
    Steps(10);
    EXPECT_EQ(log, Log{"xB@6"});
    x.Invoke("A", 0.2f);
    x.Invoke("Again", 0.3f);
    EXPECT_TRUE(x.IsInvoking("A"));
    scene.Destroy(x.gameObject());
    // The new calls would fall due about 12 and 18 frames from here, well within these 30.
    Steps(30);
    EXPECT_EQ(log, Log{"xB@6"});
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}

TEST_F(SchedulerTest, ACallPostedFromInsideACallWithNoDelayRunsNextFrame) {
    MakeCaller("x").Invoke("Again", 0.0f);
    Steps(3);
    // A call with no delay posted while calls are running waits for the next frame, so an
    // operation that reposts itself cannot hold up a frame forever.
    EXPECT_EQ(log, (Log{"xAgain@1", "xA@2"}));
}

TEST_F(SchedulerTest, AFailingCallIsLoggedAndTheNextOneStillRuns) {
    Log lines;
    engine.SetLogEcho([&lines](Debug::Level, const std::string& text) { lines.push_back(text); });
    Caller& x = MakeCaller("x");
    x.Invoke("Fail", 0.0f);
    x.Invoke("Missing", 0.0f);
    x.Invoke("A", 0.0f);
    Steps(1);
    EXPECT_EQ(log, Log{"xA@1"});
    // The error for Missing comes after the one from Fail, which can only arise during the step,
    // so an unknown name is reported when its call runs and not when it is posted.
    EXPECT_EQ(lines,
              (Log{"error: exception in Fail: failed", "error: no operation named Missing on x"}));
}
} // namespace
