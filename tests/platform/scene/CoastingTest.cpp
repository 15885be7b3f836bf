#include "platform/scene/Coasting.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PrefsStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace {
using TimeLog = std::vector<std::string>;

std::string At(const char* what, double time) {
    return std::string(what) + " " + std::to_string(time);
}

// Notes the time of each Update it runs and of each it makes up, and coasts after each Update.
class Drifter : public Cloneable<Drifter> {
public:
    explicit Drifter(TimeLog* log) : log_(log) {}
    void Update() override {
        log_->push_back(At("U", gameObject().scene().time()));
        Coast();
    }
    void MakeUpUpdates(std::span<const double> times) override {
        for (double time : times) {
            log_->push_back(At("M", time));
        }
    }
    void Need() { CatchUp(); }

private:
    TimeLog* log_;
};

// Runs its action, once, from inside its Update in the frame it is armed for.
class Nudger : public Cloneable<Nudger> {
public:
    void Update() override {
        if (action && --framesLeft == 0) {
            std::exchange(action, nullptr)();
        }
    }
    std::function<void()> action;
    int framesLeft = 0;
};

struct CoastCase {
    const char* name;
    // Before the first frame: what nudgers placed before and after the drifter in the update
    // order do in their frames.
    std::function<void(Engine&, Drifter&, Nudger& before, Nudger& after)> arrange;
    // Between frames, after the frame of that number.
    std::function<void(int frame, Engine&, Drifter&)> between;
    int frames;
    TimeLog expected;
};

void PrintTo(const CoastCase& c, std::ostream* out) {
    *out << c.name;
}

class CoastingScene : public ::testing::Test {
protected:
    TimeLog log; // outlives the engine, whose teardown may still make up
    Engine engine{PrefsStore::InMemory()};
    Scene& scene = engine.scene();
};

class CoastingTest : public CoastingScene, public ::testing::WithParamInterface<CoastCase> {};

// Each frame whose update walk passed the drifter's place is seen once, in order, as its own
// Update or made up; a frame whose walk was held before its place is not seen at all.
TEST_P(CoastingTest, EveryFrameThatPassedItsPlaceIsMadeUpOnceInOrder) {
    Nudger& before = scene.CreateObject("before").AddComponent<Nudger>();
    Drifter& drifter = scene.CreateObject("drifter").AddComponent<Drifter>(&log);
    Nudger& after = scene.CreateObject("after").AddComponent<Nudger>();
    GetParam().arrange(engine, drifter, before, after);
    for (int frame = 1; frame <= GetParam().frames; ++frame) {
        engine.Step(0.25f);
        GetParam().between(frame, engine, drifter);
    }
    EXPECT_EQ(log, GetParam().expected);
}

void On(Nudger& nudger, int frame, std::function<void()> action) {
    nudger.framesLeft = frame;
    nudger.action = std::move(action);
}

void Nothing(Engine&, Drifter&, Nudger&, Nudger&) {}
void NothingBetween(int, Engine&, Drifter&) {}

// Needed after that frame.
std::function<void(int, Engine&, Drifter&)> NeedAfter(int frame) {
    return [frame](int now, Engine&, Drifter& d) {
        if (now == frame) {
            d.Need();
        }
    };
}

// Held from the nudger's Update in frame 3, the whole of frame 4, then needed after frame 6.
std::function<void(Engine&, Drifter&, Nudger&, Nudger&)> HoldFromFrame3(bool fromBefore) {
    return [fromBefore](Engine& e, Drifter&, Nudger& before, Nudger& after) {
        On(fromBefore ? before : after, 3, [&e] { e.SetSuspended(true); });
    };
}

void ResumeAfter4AndNeedAfter6(int frame, Engine& e, Drifter& d) {
    if (frame == 4) {
        e.SetSuspended(false);
    }
    if (frame == 6) {
        d.Need();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoastingTest,
    ::testing::Values(
        CoastCase{"neededBetweenFrames",
                  Nothing,
                  NeedAfter(3),
                  5,
                  {At("U", 0.25), At("M", 0.5), At("M", 0.75), At("U", 1.0)}},
        CoastCase{
            "neededBeforeItsPlaceInTheWalk",
            [](Engine&, Drifter& d, Nudger& before, Nudger&) { On(before, 4, [&d] { d.Need(); }); },
            NothingBetween,
            5,
            {At("U", 0.25), At("M", 0.5), At("M", 0.75), At("U", 1.0)}},
        CoastCase{
            "neededAfterItsPlaceInTheWalk",
            [](Engine&, Drifter& d, Nudger&, Nudger& after) { On(after, 4, [&d] { d.Need(); }); },
            NothingBetween,
            5,
            {At("U", 0.25), At("M", 0.5), At("M", 0.75), At("M", 1.0), At("U", 1.25)}},
        CoastCase{"heldBeforeItsPlace",
                  HoldFromFrame3(true),
                  ResumeAfter4AndNeedAfter6,
                  6,
                  {At("U", 0.25), At("M", 0.5), At("M", 1.0), At("M", 1.25)}},
        CoastCase{"heldAfterItsPlace",
                  HoldFromFrame3(false),
                  ResumeAfter4AndNeedAfter6,
                  6,
                  {At("U", 0.25), At("M", 0.5), At("M", 0.75), At("M", 1.0), At("M", 1.25)}},
        CoastCase{"outOfPlayAndBack",
                  [](Engine&, Drifter& d, Nudger& before, Nudger&) {
                      On(before, 3, [&d] { d.gameObject().SetActive(false); });
                  },
                  [](int frame, Engine&, Drifter& d) {
                      if (frame == 4) {
                          d.gameObject().SetActive(true);
                      }
                  },
                  6,
                  {At("U", 0.25), At("M", 0.5), At("U", 1.25)}},
        CoastCase{"destroyed",
                  [](Engine&, Drifter& d, Nudger& before, Nudger&) {
                      On(before, 3, [&d] { d.gameObject().scene().Destroy(d); });
                  },
                  NothingBetween,
                  5,
                  {At("U", 0.25), At("M", 0.5)}}),
    ::testing::PrintToStringParamName());

// The scene keeps only so many frames for a coaster: it has the coaster make them up on the
// way, and none is lost.
TEST_F(CoastingScene, ALongCoastIsMadeUpOnTheWayWithNoFrameLost) {
    Drifter& drifter = scene.CreateObject("drifter").AddComponent<Drifter>(&log);
    const int frames = static_cast<int>(Coasting::kKeptWalks) * 2 + 5;
    TimeLog expected;
    for (int i = 1; i <= frames; ++i) {
        engine.Step(0.25f);
        expected.push_back(At(i == 1 ? "U" : "M", 0.25 * i));
    }
    drifter.Need();
    EXPECT_EQ(log, expected);
}
} // namespace
