#include "platform/event/Event.h"

#include "platform/log/Debug.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {
using Log = std::vector<std::string>;

TEST(EventTest, RaisingWithNoSubscribersDoesNothing) {
    Event<int> event;
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise(1);
}

TEST(EventTest, EverySubscriptionIsDeliveredInOrderAndTwiceMeansTwice) {
    Event<int, std::string> event;
    Log log;
    auto handler = [&log](int n, std::string s) { log.push_back(s + std::to_string(n)); };
    event.Subscribe(handler);
    event.Subscribe(handler);
    event.Subscribe([&log](int n, std::string) { log.push_back("other" + std::to_string(n)); });
    event.Raise(3, "x");
    EXPECT_EQ(log, (Log{"x3", "x3", "other3"}));
    EXPECT_EQ(event.SubscriberCount(), 3u);
}

TEST(EventTest, UnsubscribeRemovesOnlyThatToken) {
    Event<> event;
    Log log;
    EventToken first = event.Subscribe([&log] { log.push_back("first"); });
    event.Subscribe([&log] { log.push_back("second"); });
    event.Unsubscribe(first);
    event.Unsubscribe(first);
    event.Unsubscribe(999);
    event.Raise();
    EXPECT_EQ(log, Log{"second"});
}

TEST(EventTest, AHandlerMayUnsubscribeItselfWhileTheEventIsRaised) {
    Event<> event;
    int calls = 0;
    EventToken self = 0;
    self = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(self);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, ChangesMadeDuringARaiseTakeEffectFromTheNextRaise) {
    Event<> event;
    Log log;
    EventToken later = 0;
    event.Subscribe([&] {
        log.push_back("first");
        event.Unsubscribe(later);
        event.Subscribe([&log] { log.push_back("added"); });
    });
    later = event.Subscribe([&log] { log.push_back("later"); });
    event.Raise();
    EXPECT_EQ(log, (Log{"first", "later"}));
    log.clear();
    event.Raise();
    EXPECT_EQ(log, (Log{"first", "added"}));
}

// Each depth raises from its own snapshot; a deeper one must leave the outer ones intact.
TEST(EventTest, AHandlerMayRaiseTheSameEventAgainAndTheOuterRaiseGoesOn) {
    Event<int> event;
    Log log;
    event.Subscribe([&](int depth) {
        log.push_back("a" + std::to_string(depth));
        if (depth < 3) {
            event.Raise(depth + 1);
        }
    });
    event.Subscribe([&](int depth) { log.push_back("b" + std::to_string(depth)); });
    event.Raise(1);
    EXPECT_EQ(log, (Log{"a1", "a2", "a3", "b3", "b2", "b1"}));
    log.clear();
    event.Raise(3);
    EXPECT_EQ(log, (Log{"a3", "b3"}));
}

TEST(EventTest, AThrowingHandlerEndsOnlyItsOwnCallAndIsLogged) {
    Log lines;
    Debug::Sink previous =
        Debug::SetSink([&lines](Debug::Level, const std::string& s) { lines.push_back(s); });
    Event<> event;
    int after = 0;
    event.Subscribe([] { throw std::runtime_error("bad handler"); });
    event.Subscribe([&after] { ++after; });
    event.Raise();
    Debug::SetSink(std::move(previous));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(lines, Log{"error: exception in event handler: bad handler"});
}
} // namespace
