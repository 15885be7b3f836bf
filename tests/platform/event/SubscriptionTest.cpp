/*
 * Checks the ownership rules of a subscription, an object that holds one handler on an event and
 * removes it when reset or destroyed. Copies start empty, while moves pass the handler on. The
 * fixture sums what its handlers receive, so raising 1 adds the number of live handlers.
 */
#include "platform/event/Subscription.h"

#include <gtest/gtest.h>
#include <utility>

namespace {
class SubscriptionTest : public ::testing::Test {
protected:
    // The handler captures the fixture, which outlives the subscriptions because the tests hold
    // them as locals.
    Subscription Listen() {
        return Subscription(event, [this](int n) { received += n; });
    }

    Event<int> event;
    int received = 0;
};

TEST_F(SubscriptionTest, ResetAndDestructionBothUnsubscribe) {
    Subscription held = Listen();
    {
        Subscription scoped = Listen();
        event.Raise(1);
        // Two live handlers add 1 each. The later raise leaves the sum at 2, as both are gone by
        // then.
        EXPECT_EQ(received, 2);
    }
    held.Reset();
    held.Reset();
    EXPECT_FALSE(held.active());
    event.Raise(1);
    EXPECT_EQ(received, 2);
    EXPECT_FALSE(event.HasSubscribers());
}

// A cloned component copies its fields; its original's handlers must not come with them.
TEST_F(SubscriptionTest, ACopyStartsEmptyAndLeavesTheOriginalSubscribed) {
    Subscription original = Listen();
    Subscription copy(original);
    Subscription assigned = Listen();
    // Drops the handler that assigned already had, so only the original adds to the sum.
    assigned = original;
    EXPECT_TRUE(original.active());
    EXPECT_FALSE(copy.active());
    EXPECT_FALSE(assigned.active());
    event.Raise(1);
    EXPECT_EQ(received, 1);
}

TEST_F(SubscriptionTest, AMoveHandsTheHandlerOverAndAMoveAssignmentDropsTheOldOne) {
    Subscription first = Listen();
    Subscription moved(std::move(first));
    Subscription target = Listen();
    // Three handlers were never live at once: first's passed through moved, and target's own is
    // removed here.
    target = std::move(moved);
    event.Raise(1);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(event.SubscriberCount(), 1u);
    target.Reset();
    EXPECT_FALSE(event.HasSubscribers());
}

TEST_F(SubscriptionTest, AHandlerMayResetItsOwnSubscriptionWhileRaised) {
    Subscription self;
    // Declared beforehand so that the handler can refer to it and reset it in mid-call.
    self = Subscription(event, [&](int) {
        ++received;
        self.Reset();
    });
    event.Raise(0);
    event.Raise(0);
    EXPECT_EQ(received, 1);
}
} // namespace
