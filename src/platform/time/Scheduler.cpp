#include "platform/time/Scheduler.h"

#include "platform/scene/Component.h"

#include <algorithm>

void Scheduler::Post(Component& owner, std::string name, double due) {
    if (owner.isDestroyed()) {
        return;
    }
    calls_.insert({due, nextSeq_++, &owner, std::move(name)});
}

void Scheduler::Cancel(const Component& owner, std::string_view name) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner && c.name == name; });
}

bool Scheduler::IsPending(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner == &owner && c.name == name; });
}

void Scheduler::DropOwner(const Component& owner) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner; });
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
        node.value().owner->CallByName(node.value().name);
    }
}
