/*
 * Pins down how long a handler stays registered on an Event: until its Subscription is reset,
 * destroyed or overwritten, or the event itself is gone. The fixture's tests subscribe through
 * Listen, raise the event and read the sum in received, which tells how many handlers ran. The
 * last two tests build their own events, since there the event is destroyed or copied.
 */
#include "platform/event/Subscription.h"

#include "platform/event/EventSink.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {
class SubscriptionTest : public ::testing::Test {
protected:
    Subscription Listen() {
        return event.sink().Subscribe([this](int n) { received += n; });
    }

    Event<int> event;
    int received = 0;
};

TEST_F(SubscriptionTest, ResetAndDestructionBothUnsubscribe) {
    Subscription held = Listen();
    {
        Subscription scoped = Listen();
        event.Raise(1);
        EXPECT_EQ(received, 2);
    }
    // scoped left at the brace above, so held is the last one registered. The second Reset finds
    // nothing to remove and must change nothing.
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
    // assigned had a live handler of its own. The assignment drops it and takes none over, so
    // Raise(1) below adds 1 and not 2.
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
    // Two handlers are registered up to here. target's own is removed and the one that began in
    // first takes its place, which leaves a count of 1.
    target = std::move(moved);
    event.Raise(1);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(event.SubscriberCount(), 1u);
    target.Reset();
    EXPECT_FALSE(event.HasSubscribers());
}

TEST_F(SubscriptionTest, AHandlerMayResetItsOwnSubscriptionWhileRaised) {
    Subscription self;
    self = event.sink().Subscribe([&](int) {
        ++received;
        // This runs inside Raise, so the event must cope with losing a handler while calling it.
        // The second Raise then finds none.
        self.Reset();
    });
    event.Raise(0);
    event.Raise(0);
    EXPECT_EQ(received, 1);
}

// The owner of an event may go before the components listening to it.
TEST(SubscriptionOutliving, AnEventGoneFirstLeavesItsSubscriptionsNothingToRemove) {
    auto event = std::make_unique<Event<int>>();
    Subscription held = event->sink().Subscribe([](int) {});
    EXPECT_TRUE(held.active());
    event.reset();
    EXPECT_FALSE(held.active());
    held.Reset();
}

// A cloned owner copies its fields; the original's listeners must not hear the copy.
TEST(SubscriptionOutliving, ACopiedEventStartsWithNoSubscribers) {
    Event<int> original;
    int heard = 0;
    Subscription held = original.sink().Subscribe([&heard](int n) { heard += n; });
    Event<int> copy(original);
    Event<int> assigned;
    assigned = original;
    copy.Raise(1);
    assigned.Raise(1);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(copy.HasSubscribers());
    original.Raise(1);
    EXPECT_EQ(heard, 1);
}
} // namespace
