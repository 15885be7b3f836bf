#pragma once

#include "platform/event/Event.h"
#include "platform/event/Subscription.h"

#include <type_traits>
#include <utility>

// What an owner shows of its event: others may subscribe, and only the owner raises. A
// sink is a view; it must not outlive the object it was taken from, the subscriptions it
// gives may.
template <class... Args> class EventSink {
public:
    using Handler = typename Event<Args...>::Handler;

    explicit EventSink(Event<Args...>& event) : event_(&event) {}

    [[nodiscard]] Subscription Subscribe(Handler handler) const {
        return Subscribe(0, std::move(handler));
    }

    // At a place among the event's handlers: lower places run first.
    template <class Place>
    requires std::is_enum_v<Place>
    [[nodiscard]] Subscription Subscribe(Place place, Handler handler) const {
        return Subscribe(static_cast<int>(place), std::move(handler));
    }

    [[nodiscard]] Subscription Subscribe(int place, Handler handler) const {
        const std::uint64_t token = event_->Add(place, std::move(handler));
        return Subscription(event_->state_, token, &Event<Args...>::Remove);
    }

private:
    Event<Args...>* event_;
};
