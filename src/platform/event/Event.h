#pragma once

#include "platform/event/Dispatch.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

using EventToken = std::uint64_t;

// A static multicast list. Raising iterates a snapshot, so a handler may subscribe or
// unsubscribe (itself or others) while the event is being raised. A handler that throws
// ends only its own call.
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
        std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) {
            Dispatch("event handler", [&] { e.handler(args...); });
        }
    }

    void Clear() { handlers_.clear(); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    EventToken lastToken_ = 0;
};
