#include "platform/time/Scheduler.h"

#include "platform/scene/Component.h"

#include <algorithm>

void Scheduler::Post(Component& owner, std::string name, double due) {
    if (owner.isDestroyed()) {
        return;
    }
    calls_.insert({due, nextSeq_++, &owner, std::move(name)});
    ++owner.callsQueued_;
}

void Scheduler::Cancel(const Component& owner, std::string_view name) {
    if (owner.callsQueued_ > 0) {
        owner.callsQueued_ -= static_cast<std::uint32_t>(std::erase_if(
            calls_, [&](const Call& c) { return c.owner == &owner && c.name == name; }));
    }
}

bool Scheduler::IsPending(const Component& owner, std::string_view name) const {
    return owner.callsQueued_ > 0 && std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
               return c.owner == &owner && c.name == name;
           });
}

// Components are destroyed by the hundred with every track, so one without calls costs nothing.
void Scheduler::DropOwner(const Component& owner) {
    if (owner.callsQueued_ > 0) {
        std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner; });
        owner.callsQueued_ = 0;
    }
}

void Scheduler::RunDue(double now, const bool& held) {
    const std::uint64_t passStart = nextSeq_;
    while (!held) {
        auto it = std::find_if(calls_.begin(), calls_.end(),
                               [passStart](const Call& c) { return c.seq < passStart; });
        if (it == calls_.end() || it->due > now + 1e-9) {
            return;
        }
        auto node = calls_.extract(it);
        --node.value().owner->callsQueued_;
        node.value().owner->CallByName(node.value().name);
    }
}
