/*
 * Exercises Event: handlers subscribe through its sink, Raise calls them in order, and the
 * Subscription handed back keeps its handler attached until it is reset. A raise works on the
 * handlers present when it began, which lets a handler subscribe, unsubscribe or raise again in
 * the middle of one. Places sort the handlers, and the raiser can slot in steps of its own.
 */
#include "platform/event/Event.h"

#include "platform/event/EventSink.h"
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
    // Subscribing the same callable twice makes two independent entries, so "x3" is expected
    // twice.
    auto handler = [&log](int n, std::string s) { log.push_back(s + std::to_string(n)); };
    Subscription a = event.sink().Subscribe(handler);
    Subscription b = event.sink().Subscribe(handler);
    Subscription c = event.sink().Subscribe(
        [&log](int n, std::string) { log.push_back("other" + std::to_string(n)); });
    event.Raise(3, "x");
    EXPECT_EQ(log, (Log{"x3", "x3", "other3"}));
    EXPECT_EQ(event.SubscriberCount(), 3u);
}

TEST(EventTest, ResettingASubscriptionRemovesOnlyThatHandler) {
    Event<> event;
    Log log;
    Subscription first = event.sink().Subscribe([&log] { log.push_back("first"); });
    Subscription second = event.sink().Subscribe([&log] { log.push_back("second"); });
    first.Reset();
    // A second Reset finds nothing to remove and must not touch the other handler.
    first.Reset();
    event.Raise();
    EXPECT_EQ(log, Log{"second"});
}

TEST(EventTest, ChangesMadeDuringARaiseTakeEffectFromTheNextRaise) {
    Event<> event;
    Log log;
    // Declared before the first handler, which captures both by reference.
    Subscription later;
    Subscription added;
    Subscription first = event.sink().Subscribe([&] {
        log.push_back("first");
        later.Reset();
        // In the second raise this replaces the subscription made in the first. The old handler is
        // in that raise's snapshot and still runs, the new one has to wait, so "added" appears
        // once.
        added = event.sink().Subscribe([&log] { log.push_back("added"); });
    });
    later = event.sink().Subscribe([&log] { log.push_back("later"); });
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
    // From 1 the calls nest to depth 3 before b runs at all: a1, a2, a3, then b3, b2, b1 as the
    // raises unwind.
    Subscription a = event.sink().Subscribe([&](int depth) {
        log.push_back("a" + std::to_string(depth));
        if (depth < 3) {
            event.Raise(depth + 1);
        }
    });
    Subscription b =
        event.sink().Subscribe([&](int depth) { log.push_back("b" + std::to_string(depth)); });
    event.Raise(1);
    EXPECT_EQ(log, (Log{"a1", "a2", "a3", "b3", "b2", "b1"}));
    log.clear();
    // A fresh raise after the nested ones shows that no depth was left behind.
    event.Raise(3);
    EXPECT_EQ(log, (Log{"a3", "b3"}));
}

TEST(EventTest, AThrowingHandlerEndsOnlyItsOwnCallAndIsLogged) {
    Log lines;
    Debug::Sink previous =
        Debug::SetSink([&lines](Debug::Level, const std::string& s) { lines.push_back(s); });
    Event<> event;
    int after = 0;
    // Subscribed ahead of the good handler, so the count of 1 shows that the raise went on past
    // the exception.
    Subscription bad = event.sink().Subscribe([] { throw std::runtime_error("bad handler"); });
    Subscription good = event.sink().Subscribe([&after] { ++after; });
    event.Raise();
    Debug::SetSink(std::move(previous));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(lines, Log{"error: exception in event handler: bad handler"});
}

enum class Stage { First, Middle, Last };

TEST(EventTest, HandlersRunByPlaceAndThoseOfOnePlaceInTheOrderTheySubscribed) {
    Event<> event;
    Log log;
    // Builds handlers that hold the text by pointer, which is fine for string literals since they
    // live as long as the program.
    auto note = [&log](const char* text) { return [&log, text] { log.push_back(text); }; };
    // Subscribed out of order on purpose: place decides first, and the order of subscribing only
    // settles the two in the middle.
    Subscription last = event.sink().Subscribe(Stage::Last, note("last"));
    Subscription middle1 = event.sink().Subscribe(Stage::Middle, note("middle 1"));
    Subscription first = event.sink().Subscribe(Stage::First, note("first"));
    Subscription middle2 = event.sink().Subscribe(Stage::Middle, note("middle 2"));
    event.Raise();
    EXPECT_EQ(log, (Log{"first", "middle 1", "middle 2", "last"}));
}

// The raiser's own steps keep their places among the handlers, subscribed or not.
TEST(EventTest, TheRaisersOwnStepsRunBeforeTheHandlersOfTheirPlace) {
    Event<int> event;
    Log log;
    Subscription first = event.sink().Subscribe(
        Stage::First, [&log](int n) { log.push_back("first " + std::to_string(n)); });
    Subscription last = event.sink().Subscribe(
        Stage::Last, [&log](int n) { log.push_back("last " + std::to_string(n)); });
    // The steps take no argument; the 7 goes to the handlers. At Stage::Last the raiser's step
    // comes before the subscribed handler.
    event.Raise({{static_cast<int>(Stage::Middle), [&log] { log.push_back("own middle"); }},
                 {static_cast<int>(Stage::Last), [&log] { log.push_back("own last"); }}},
                7);
    EXPECT_EQ(log, (Log{"first 7", "own middle", "own last", "last 7"}));

    log.clear();
    first.Reset();
    last.Reset();
    // With no handler left the step must still run, so a raise cannot return early just because
    // nobody subscribes.
    event.Raise({{static_cast<int>(Stage::First), [&log] { log.push_back("own alone"); }}}, 7);
    EXPECT_EQ(log, Log{"own alone"});
}
} // namespace
