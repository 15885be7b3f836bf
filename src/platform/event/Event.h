#pragma once

#include "platform/event/Dispatch.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

template <class... Args> class EventSink;

// A multicast list owned by its raiser, as a private member: others reach it through the
// owner's EventSink, which lets them subscribe and nothing else, and hold the Subscription
// they get. Handlers run in the order of their places, those of one place in the order they
// subscribed. Raising iterates a snapshot, so a handler may subscribe or unsubscribe (itself
// or others) while the event is being raised. A handler that throws ends only its own call.
// Each nesting depth of raising keeps its snapshot's storage, so an event raised every hop
// allocates nothing once it has been raised.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    // One of the raiser's own steps in the middle of a raise: it runs before the handlers
    // placed at `place` or later, whether or not any are subscribed.
    struct Step {
        int place;
        std::function<void()> run;
    };

    Event() = default;
    // A copy starts with no subscribers: a cloned component raises an event of its own.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    // Subscriptions that outlive the event are left with nothing to cancel.
    ~Event() = default;

    EventSink<Args...> sink() { return EventSink<Args...>(*this); }

    bool HasSubscribers() const { return !state_->handlers.empty(); }
    std::size_t SubscriberCount() const { return state_->handlers.size(); }

    void Raise(Args... args) const { Raise({}, args...); }

    // Raises with the raiser's own steps among the handlers, as one pass.
    void Raise(std::initializer_list<Step> steps, Args... args) const {
        const std::shared_ptr<State> state = state_;
        if (state->handlers.empty() && steps.size() == 0) {
            return;
        }
        if (state->depth == state->snapshots.size()) {
            state->snapshots.emplace_back();
        }
        std::vector<Entry>& snapshot = state->snapshots[state->depth];
        snapshot.assign(state->handlers.begin(), state->handlers.end());
        ++state->depth;
        const Step* step = steps.begin();
        for (const Entry& e : snapshot) {
            for (; step != steps.end() && step->place <= e.place; ++step) {
                Dispatch("event step", step->run);
            }
            Dispatch("event handler", [&] { e.handler(args...); });
        }
        for (; step != steps.end(); ++step) {
            Dispatch("event step", step->run);
        }
        --state->depth;
        snapshot.clear();
    }

private:
    friend class EventSink<Args...>;

    struct Entry {
        std::uint64_t token;
        int place;
        Handler handler;
    };
    struct State {
        std::vector<Entry> handlers;
        std::uint64_t lastToken = 0;
        // A deque, so a deeper raise adding its snapshot leaves the outer ones in place.
        std::deque<std::vector<Entry>> snapshots;
        std::size_t depth = 0;
    };

    std::uint64_t Add(int place, Handler handler) {
        const std::uint64_t token = ++state_->lastToken;
        auto at = std::upper_bound(state_->handlers.begin(), state_->handlers.end(), place,
                                   [](int p, const Entry& e) { return p < e.place; });
        state_->handlers.insert(at, Entry{token, place, std::move(handler)});
        return token;
    }

    static void Remove(void* state, std::uint64_t token) {
        std::erase_if(static_cast<State*>(state)->handlers,
                      [token](const Entry& e) { return e.token == token; });
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};
