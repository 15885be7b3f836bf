#pragma once

#include "platform/event/Dispatch.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

using EventToken = std::uint64_t;

// A static multicast list. Raising iterates a snapshot, so a handler may subscribe or
// unsubscribe (itself or others) while the event is being raised. A handler that throws
// ends only its own call. Each nesting depth of raising keeps its snapshot's storage, so an
// event raised every hop allocates nothing once it has been raised.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        EventToken token = ++lastToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }

    void Unsubscribe(EventToken token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }

    bool HasSubscribers() const { return !handlers_.empty(); }
    std::size_t SubscriberCount() const { return handlers_.size(); }

    void Raise(Args... args) const {
        if (handlers_.empty()) {
            return;
        }
        if (depth_ == snapshots_.size()) {
            snapshots_.emplace_back();
        }
        std::vector<Entry>& snapshot = snapshots_[depth_];
        snapshot.assign(handlers_.begin(), handlers_.end());
        ++depth_;
        for (const Entry& e : snapshot) {
            Dispatch("event handler", [&] { e.handler(args...); });
        }
        --depth_;
        snapshot.clear();
    }

    void Clear() { handlers_.clear(); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    EventToken lastToken_ = 0;
    // A deque, so a deeper raise adding its snapshot leaves the outer ones in place.
    mutable std::deque<std::vector<Entry>> snapshots_;
    mutable std::size_t depth_ = 0;
};
