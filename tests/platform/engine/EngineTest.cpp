/*
 * Drives the engine frame by frame with Step and checks what a frame runs, in which order, and
 * what it saves. Components write the callbacks they get to a log, which is compared as a whole,
 * so a missing, repeated or misplaced call shows. Suspension holds game callbacks back but not
 * services, destroys, saving or drawing. The rest covers the clock, the single current engine, the
 * way of debug lines through trace, echo and sink, and pausing. Logs, outputs and temporary
 * folders are declared before the engine, since its teardown can still write to them.
 */
#include "platform/engine/Engine.h"

#include "platform/log/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"
#include "platform/time/Time.h"
#include "support/RowName.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {
using Log = std::vector<std::string>;

// Notes every kind of callback a frame can bring.
class FrameProbe : public Cloneable<FrameProbe> {
public:
    // Define ties the name to the method, so that Invoke can find it by the string "Delayed".
    explicit FrameProbe(Log* log) : log_(log) { Define("Delayed", &FrameProbe::Delayed); }
    void Start() override { log_->push_back("Start"); }
    void Update() override { log_->push_back("Update"); }
    void LateUpdate() override { log_->push_back("LateUpdate"); }
    void OnTriggerEnter(BoxCollider&) override { log_->push_back("trigger contact"); }
    void OnDestroy() override { log_->push_back("destroy"); }
    void OnApplicationPause(bool paused) override {
        log_->push_back(paused ? "paused" : "resumed");
    }
    void Delayed() { log_->push_back("delayed call"); }

private:
    // Borrowed, and written to by OnDestroy even during the engine's teardown, so the log must
    // outlive the engine.
    Log* log_;
};

// Suspends the engine, as a tap that opens a video card does, the first time the chosen
// callback runs.
class Suspender : public Cloneable<Suspender> {
public:
    Suspender(Log* log, std::string when) : log_(log), when_(std::move(when)) {
        Define("Delayed", &Suspender::Delayed);
    }
    void Start() override { At("Start"); }
    void Update() override { At("Update"); }
    void LateUpdate() override { At("LateUpdate"); }
    void Delayed() { At("delayed call"); }

private:
    void At(const std::string& callback) {
        if (callback == when_) {
            // Emptied before suspending, so that the same callback in later frames no longer
            // matches and the engine can go on once resumed.
            when_.clear();
            log_->push_back("suspend");
            Engine::Current().SetSuspended(true);
        }
    }

    Log* log_;
    std::string when_;
};

// One step brings every stage into a single frame. The two boxes are left where they were created
// and so touch, and the short move ends within the 0.02 s.
TEST(EngineTest, OneFrameRunsItsCallbacksInTheFixedOrder) {
    Log log;
    Engine engine(PrefsStore::InMemory());
    Scene& scene = engine.scene();
    GameObject& ball = scene.CreateObject("ball");
    ball.AddComponent<BoxCollider>();
    ball.AddComponent<Rigidbody>();
    FrameProbe& probe = ball.AddComponent<FrameProbe>(&log);
    scene.CreateObject("diamond").AddComponent<BoxCollider>().isTrigger = true;
    // A delay of 0 does not mean at once: the call waits for its own stage, after the trigger
    // contacts and before LateUpdate.
    probe.Invoke("Delayed", 0.0f);
    engine.tweens().OnComplete(engine.tweens().MoveLocal(ball, {0, 0, 0.01f}, 1.0f, Ease::Linear),
                               [&log] { log.push_back("tween completion"); });
    // Asked for before the frame, the destroy still takes effect at its end, so the ball gets its
    // other callbacks first.
    scene.Destroy(ball);
    engine.Step(0.02f);
    EXPECT_EQ(log, (Log{"Start", "Update", "tween completion", "trigger contact", "delayed call",
                        "LateUpdate", "destroy"}));
}

// Every kind of game callback waiting for one frame of 0.02 s, the suspender's coming before
// those of the probe and of an object destroyed in that frame. It outlives the engine, whose
// teardown still writes to its logs.
struct HeldWork {
    // Creation order decides who is called first within a stage, so the suspender must be created
    // before the probes. The components and lambdas keep the addresses of the logs and of this
    // object, so it must not be moved or copied away afterwards.
    void Place(Engine& engine, const std::string& suspendAt) {
        Scene& scene = engine.scene();
        scene.CreateObject("suspender")
            .AddComponent<Suspender>(&log, suspendAt)
            .Invoke("Delayed", 0.0f);
        GameObject& later = scene.CreateObject("later");
        later.AddComponent<FrameProbe>(&log).Invoke("Delayed", 0.0f);
        engine.tweens().OnComplete(
            engine.tweens().MoveLocal(later, {0, 0, 0.01f}, 1.0f, Ease::Linear),
            [this] { log.push_back("tween completion"); });
        GameObject& debris = scene.CreateObject("debris");
        // A log of its own, so that the debris does not mix its callbacks into the sequence
        // expected of the other objects.
        debris.AddComponent<FrameProbe>(&debrisLog);
        scene.Destroy(debris);
        engine.SetPresenter([this] { log.push_back("drawn"); });
    }

    // Hands over the lines so far and leaves the log empty in its place, so the pointers held by
    // the components stay valid.
    Log Take() { return std::exchange(log, {}); }

    Log log;
    Log debrisLog;
};

// Writes the saved state, the key named after the callback, when the chosen one runs.
class Writer : public Cloneable<Writer> {
public:
    // The name serves both as the callback to wait for and as the key written, so a saved key
    // tells which callback wrote it. The value is 1 in each case.
    explicit Writer(std::string when) : when_(std::move(when)) {}
    void Update() override { At("Update"); }
    void OnDestroy() override { At("destroy"); }
    void OnApplicationPause(bool paused) override { At(paused ? "paused" : "resumed"); }

private:
    void At(const std::string& callback) {
        if (callback == when_) {
            PlayerPrefs::SetInt(when_, 1);
        }
    }

    std::string when_;
};

// A row names the callback that suspends and gives three logs: the frame in which it does so, the
// first frame after the suspension ends, and everything the destroyed object got.
struct Suspension {
    const char* at;
    Log suspendingFrame;
    Log frameAfter;
    Log debris;
};

void PrintTo(const Suspension& row, std::ostream* out) {
    *out << RowName("in", row.at);
}

class EngineSuspension : public ::testing::TestWithParam<Suspension> {};

TEST_P(EngineSuspension, HoldsTheGameCodeAfterItInThatFrameForTheFrameAfterItEnds) {
    const Suspension& row = GetParam();
    HeldWork work;
    Engine engine(PrefsStore::InMemory());
    work.Place(engine, row.at);

    // Three steps: the one that suspends, one wholly suspended, and one after the resume.
    engine.Step(0.02f);
    const Log suspendingFrame = work.Take();
    engine.Step(0.02f);
    const Log suspendedFrame = work.Take();
    engine.SetSuspended(false);
    engine.Step(0.02f);

    EXPECT_EQ(suspendingFrame, row.suspendingFrame);
    // Drawing goes on under suspension, while no game callback runs.
    EXPECT_EQ(suspendedFrame, Log{"drawn"});
    EXPECT_EQ(work.log, row.frameAfter);
    EXPECT_EQ(work.debrisLog, row.debris) << "the destroy asked for did not go through";
    // Of three steps two count: the frame that suspends adds its full 0.02 s, the suspended one
    // adds nothing. The expected value uses 0.02f because the steps are floats, and 0.02 as a
    // double is a slightly different number.
    EXPECT_DOUBLE_EQ(engine.clock().time(), 2.0 * 0.02f) << "game time ran on under the suspension";
}

// What the suspending frame did not reach comes in the frame after, in the usual order and without
// repeating one-time work. Suspended in Update, the probe has had Start, so it resumes with
// Update, tween completion, delayed call and LateUpdate. Suspended in the delayed call, it gets a
// new Update first and then the call held back. The debris never gets a callback in the later
// frame, which shows that its destroy went through in the suspending one.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, EngineSuspension,
    ::testing::Values(
        Suspension{"Start",
                   {"suspend", "drawn"},
                   {"Start", "Update", "tween completion", "delayed call", "LateUpdate", "drawn"},
                   {"destroy"}},
        Suspension{"Update",
                   {"Start", "suspend", "drawn"},
                   {"Update", "tween completion", "delayed call", "LateUpdate", "drawn"},
                   {"Start", "destroy"}},
        Suspension{"delayed call",
                   {"Start", "Update", "tween completion", "suspend", "drawn"},
                   {"Update", "delayed call", "LateUpdate", "drawn"},
                   {"Start", "Update", "destroy"}},
        Suspension{"LateUpdate",
                   {"Start", "Update", "tween completion", "delayed call", "suspend", "drawn"},
                   {"Update", "LateUpdate", "drawn"},
                   {"Start", "Update", "destroy"}}),
    ::testing::PrintToStringParamName());

// Whether a frame is held is settled when it begins. The ticker ends the suspension in the middle
// of the second frame, but that frame still only draws, so game code does not start halfway
// through its stages.
TEST(EngineTest, AFrameThatBeginsSuspendedStaysHeldWhenTheServicesResumeInIt) {
    HeldWork work;
    Engine engine(PrefsStore::InMemory());
    DesktopDevice device(engine, {});
    work.Place(engine, "Update");
    engine.Step(0.02f);
    // Drops the lines of the suspending frame, so the next Take shows the resuming frame alone.
    work.Take();
    // Tickers run in suspended frames too, which is what lets a service end the suspension from
    // inside one.
    device.services().AddTicker([&engine](float) { engine.SetSuspended(false); });

    engine.Step(0.02f);
    const Log resumingFrame = work.Take();
    engine.Step(0.02f);

    EXPECT_EQ(resumingFrame, Log{"drawn"});
    EXPECT_EQ(work.log, (Log{"Update", "tween completion", "delayed call", "LateUpdate", "drawn"}));
}

TEST(EngineTest, ThePresenterRunsAfterTheDestroysOfTheFrame) {
    Engine engine(PrefsStore::InMemory());
    GameObject& mark = engine.scene().CreateObject("mark");
    engine.scene().Destroy(mark);
    // Starts at 0, so a presenter that never ran would fail the check as well.
    std::size_t rootsSeen = 0;
    engine.SetPresenter([&] { rootsSeen = engine.scene().roots().size(); });
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(rootsSeen, 1u);
}

// The function either writes at once or sets up a write that happens during the next step.
struct FrameWrite {
    const char* where;
    std::function<void(Engine&, DesktopDevice&)> place;
};

void PrintTo(const FrameWrite& row, std::ostream* out) {
    *out << RowName("in", row.where);
}

class EngineCommit : public ::testing::TestWithParam<FrameWrite> {};

// What the screen shows of a frame is saved by then: its writes and those made since the
// frame before are committed before it is drawn, suspended or not.
TEST_P(EngineCommit, SavesTheWritesOfAFrameBeforeItIsDrawn) {
    const TempDir dir;
    Engine engine(PrefsStore::Open(dir.Path(), nullptr));
    DesktopDevice device(engine, {});
    // A frame goes by first, so the write placed next belongs to a later frame than the engine's
    // first.
    engine.Step(0.02f);
    GetParam().place(engine, device);
    bool savedWhenDrawn = false;
    // The state is read inside the presenter, because after Step returns it could no longer be
    // told whether the save came before or after the drawing.
    engine.SetPresenter([&] { savedWhenDrawn = engine.prefs().AllSaved(); });
    engine.Step(0.02f);
    EXPECT_TRUE(savedWhenDrawn);
    // With nothing written, AllSaved could hold without any commit, so the store must also contain
    // something.
    EXPECT_FALSE(engine.prefs().All().empty()) << "nothing was written";
}

// The writes reach the store by different ways: directly before the step, from Update, from
// OnDestroy during the frame's destroys, and from a ticker while game code is held. The commit
// must therefore come after all of these stages and must not depend on the game running.
INSTANTIATE_TEST_SUITE_P(
    Writes, EngineCommit,
    ::testing::Values(
        FrameWrite{"between frames",
                   [](Engine&, DesktopDevice&) { PlayerPrefs::SetInt("Diamonds", 1); }},
        FrameWrite{"Update",
                   [](Engine& engine, DesktopDevice&) {
                       engine.scene().CreateObject("w").AddComponent<Writer>("Update");
                   }},
        FrameWrite{"a destroy",
                   [](Engine& engine, DesktopDevice&) {
                       GameObject& gone = engine.scene().CreateObject("w");
                       gone.AddComponent<Writer>("destroy");
                       engine.scene().Destroy(gone);
                   }},
        FrameWrite{"a suspended frame",
                   [](Engine& engine, DesktopDevice& device) {
                       engine.SetSuspended(true);
                       device.services().AddTicker(
                           [](float) { PlayerPrefs::SetInt("Diamonds", 2); });
                   }}),
    ::testing::PrintToStringParamName());

// Going to the background saves at once, and so does the end of the engine, the teardown's
// own writes included; coming back waits for the next frame.
TEST(EngineTest, PauseAndTheEndSaveWithoutAFrame) {
    const TempDir dir;
    {
        Engine engine(PrefsStore::Open(dir.Path(), nullptr));
        engine.scene().CreateObject("a").AddComponent<Writer>("paused");
        engine.scene().CreateObject("b").AddComponent<Writer>("resumed");
        engine.scene().CreateObject("c").AddComponent<Writer>("destroy");
        PlayerPrefs::SetInt("Diamonds", 3);
        // The components are told first and the save follows, so the value written in the paused
        // callback is included.
        engine.ApplicationPause(true);
        EXPECT_TRUE(engine.prefs().AllSaved());
        engine.ApplicationPause(false);
        // The resumed callback has just written its key, and no frame has come to commit it.
        EXPECT_FALSE(engine.prefs().AllSaved());
    }
    // Opened again only after the block has ended the engine, since the resumed and destroy keys
    // are saved by that end. Reading from a new store shows what reached the disk.
    const auto saved = PrefsStore::Open(dir.Path(), nullptr);
    for (const char* key : {"Diamonds", "paused", "resumed", "destroy"}) {
        EXPECT_EQ(saved->FindInt(key), key == std::string("Diamonds") ? 3 : 1) << key;
    }
}

TEST(EngineTest, TheClockAdvancesOnlyByFrames) {
    Engine engine(PrefsStore::InMemory());
    EXPECT_EQ(Time::time(), 0.0);
    engine.Step(0.25f);
    engine.Step(0.5f);
    EXPECT_DOUBLE_EQ(Time::time(), 0.75);
    // The delta is that of the last step, while the time is the sum: 0.25 + 0.5 = 0.75.
    EXPECT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_EQ(Time::frameCount(), 2u);
}

TEST(EngineTest, OnlyOneEngineRunsAtATimeAndAnotherMayFollow) {
    {
        Engine engine(PrefsStore::InMemory());
        // The refused second engine must leave the first one current, which the next line checks.
        EXPECT_THROW(Engine second(PrefsStore::InMemory()), std::logic_error);
        EXPECT_EQ(&Engine::Current(), &engine);
    }
    EXPECT_FALSE(Engine::HasCurrent());
    EXPECT_THROW(Engine::Current(), std::logic_error);
    Engine next(PrefsStore::InMemory());
    EXPECT_TRUE(Engine::HasCurrent());
}

// A command's log sits under the engine: each line reaches it, with its level, after the trace.
TEST(EngineTest, WithoutAnEchoDebugLinesGoOnToTheSinkThatWasThereBefore) {
    std::vector<std::pair<Debug::Level, std::string>> below;
    // Installed before the engine is built, because the engine passes lines on to the sink it
    // finds in place. The level is kept here since the trace lines do not show it.
    const Debug::ScopedSink sink(
        [&below](Debug::Level level, const std::string& s) { below.emplace_back(level, s); });
    std::ostringstream out;
    {
        Engine engine(PrefsStore::InMemory());
        engine.trace().SetOutput(&out);
        Debug::Log("GDPR Accept");
        Debug::LogWarning("no audio output device; the game runs silent");
    }

    // No step has run, so both lines carry the time 0.0.
    EXPECT_EQ(out.str(), "{\"t\":0.0,\"ev\":\"log\",\"text\":\"GDPR Accept\"}\n"
                         "{\"t\":0.0,\"ev\":\"log\",\"text\":\"no audio output device; the "
                         "game runs silent\"}\n");
    const std::vector<std::pair<Debug::Level, std::string>> expected = {
        {Debug::Level::Info, "GDPR Accept"},
        {Debug::Level::Warning, "no audio output device; the game runs silent"}};
    EXPECT_EQ(below, expected);
}

TEST(EngineTest, DebugLinesGoToTheTraceAndTheEchoWhileItRunsAndBackAfter) {
    Log before;
    Debug::Sink previous =
        Debug::SetSink([&before](Debug::Level, const std::string& s) { before.push_back(s); });
    std::ostringstream out;
    Log echoed;
    {
        Engine engine(PrefsStore::InMemory());
        engine.trace().SetOutput(&out);
        // An echo takes the place of the sink below: "hello" reaches the trace and the echo, but
        // not before.
        engine.SetLogEcho([&echoed](Debug::Level, const std::string& s) { echoed.push_back(s); });
        engine.Step(0.5f);
        Debug::Log("hello");
    }
    // Logged after the engine has gone, this line shows that the earlier sink is back in place.
    Debug::Log("after");
    Debug::SetSink(std::move(previous));
    EXPECT_EQ(out.str(), "{\"t\":0.5,\"ev\":\"log\",\"text\":\"hello\"}\n");
    EXPECT_EQ(echoed, Log{"hello"});
    EXPECT_EQ(before, Log{"after"});
}

TEST(EngineTest, PauseReachesOnlyRunningComponents) {
    Log live;
    Log off;
    Engine engine(PrefsStore::InMemory());
    engine.scene().CreateObject("a").AddComponent<FrameProbe>(&live);
    // Disabled before any frame, this probe must hear neither the pause nor the resume. Its log is
    // separate, so a stray call could not be taken for one of the live probe's.
    engine.scene().CreateObject("b").AddComponent<FrameProbe>(&off).SetEnabled(false);
    engine.ApplicationPause(true);
    engine.ApplicationPause(false);
    EXPECT_EQ(live, (Log{"paused", "resumed"}));
    EXPECT_EQ(off, Log{});
}
} // namespace
