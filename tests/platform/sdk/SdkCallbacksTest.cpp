/*
 * Checks that notifications bound to a component are queued when called and run later from one
 * drain, in call order. Two tests drain an SdkCallbacks by hand with Run. The last goes through a
 * device and its engine, to show that destroying a component cancels its calls without anyone
 * naming it to the queue.
 */
#include "platform/sdk/SdkCallbacks.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/storage/PrefsStore.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
class Asker : public Cloneable<Asker> {};

class SdkCallbacksTest : public ::testing::Test {
protected:
    // The returned function can be called many times, and each call that gets through leaves the
    // name and its argument in seen_, as in "b1".
    std::function<void(int)> BindFor(Asker& asker, const std::string& name) {
        return callbacks_.Bind<int>(
            asker, [this, name](int n) { seen_.push_back(name + std::to_string(n)); });
    }

    Engine engine_{PrefsStore::InMemory()};
    SdkCallbacks callbacks_;
    std::vector<std::string> seen_;
};

TEST_F(SdkCallbacksTest, CallsWaitForTheDrainAndRunInTheOrderMade) {
    Asker& a = engine_.scene().CreateObject("a").AddComponent<Asker>();
    Asker& b = engine_.scene().CreateObject("b").AddComponent<Asker>();
    auto toA = BindFor(a, "a");
    auto toB = BindFor(b, "b");

    // The calls alternate between owners, so a queue kept per component would give a different
    // order from the one expected.
    toB(1);
    toA(2);
    toB(3);
    EXPECT_TRUE(seen_.empty()) << "a notification ran off the main thread's drain point";
    callbacks_.Run();

    EXPECT_EQ(seen_, (std::vector<std::string>{"b1", "a2", "b3"}));
}

TEST_F(SdkCallbacksTest, ACallbackDiesWithTheComponentThatAsked) {
    Asker& gone = engine_.scene().CreateObject("gone").AddComponent<Asker>();
    Asker& kept = engine_.scene().CreateObject("kept").AddComponent<Asker>();
    auto toGone = BindFor(gone, "gone");
    auto toKept = BindFor(kept, "kept");
    // One call is queued before the drop and one is made after it; neither may run, and neither
    // may stay in the pending count.
    toGone(1);
    toKept(1);

    callbacks_.DropOwner(gone);
    toGone(2);
    callbacks_.Run();

    EXPECT_EQ(seen_, (std::vector<std::string>{"kept1"}));
    EXPECT_EQ(callbacks_.pendingCount(), 0u);
}
TEST_F(SdkCallbacksTest, TheEngineDropsThemAsSoonAsTheComponentIsDestroyed) {
    DesktopDevice device(engine_, {});
    Asker& asker = engine_.scene().CreateObject("asker").AddComponent<Asker>();
    int runs = 0;
    auto notify = device.services().callbacks().Bind<>(asker, [&runs] { ++runs; });
    notify();

    // The notifier outlives its component here, so calling it afterwards must be harmless.
    engine_.scene().Destroy(asker);
    notify();
    engine_.Step(0.1f);

    EXPECT_EQ(runs, 0);
}

} // namespace
