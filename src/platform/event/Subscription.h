#pragma once

#include <cstdint>
#include <memory>
#include <utility>

template <class... Args> class EventSink;

// A handler's place on an event, removed when the subscription is reset or destroyed. It
// holds the event weakly: one that is gone first leaves it with nothing to remove. Copies
// start empty, so a cloned component never holds its original's subscriptions.
class Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) {}
    Subscription(Subscription&& other) noexcept
        : event_(std::move(other.event_)), token_(other.token_),
          remove_(std::exchange(other.remove_, nullptr)) {}
    Subscription& operator=(const Subscription&) {
        Reset();
        return *this;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            event_ = std::move(other.event_);
            token_ = other.token_;
            remove_ = std::exchange(other.remove_, nullptr);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (remove_ == nullptr) {
            return;
        }
        const std::shared_ptr<void> event = std::exchange(event_, {}).lock();
        void (*remove)(void*, std::uint64_t) = std::exchange(remove_, nullptr);
        if (event) {
            remove(event.get(), token_);
        }
    }
    // Subscribed, and the event is still there.
    bool active() const { return remove_ != nullptr && !event_.expired(); }

private:
    template <class... Args> friend class EventSink;

    Subscription(std::weak_ptr<void> event, std::uint64_t token,
                 void (*remove)(void*, std::uint64_t))
        : event_(std::move(event)), token_(token), remove_(remove) {}

    std::weak_ptr<void> event_;
    std::uint64_t token_ = 0;
    void (*remove_)(void*, std::uint64_t) = nullptr;
};
