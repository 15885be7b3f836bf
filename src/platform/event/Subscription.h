#pragma once

#include "platform/event/Event.h"

#include <functional>
#include <utility>

// A handler's place on an event, removed when the subscription is reset or destroyed.
// Copies start empty, so a cloned component never holds its original's subscriptions.
class Subscription {
public:
    Subscription() = default;
    template <class... A>
    Subscription(Event<A...>& event, typename Event<A...>::Handler handler)
        : cancel_([&event, token = event.Subscribe(std::move(handler))] {
              event.Unsubscribe(token);
          }) {}
    Subscription(const Subscription&) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(const Subscription&) {
        Reset();
        return *this;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (cancel_) {
            std::exchange(cancel_, {})();
        }
    }
    bool active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};
